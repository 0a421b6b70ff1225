// The viewer's hand: one card face per hand card, made anew for a card a snapshot changes (the
// dragged face and the faces of cards left as they were stay), laid out as a shallow fan, and on the phone
// expanded, focused and hit-tested where the cards are drawn.
#include "models/hero_display_text.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/tween.h"
#include "ui/board/card/card_ui.h"
#include "ui/match/battle_board.h"

#include <QHash>
#include <QSet>
#include <QVector4D>
#include <QtMath>
#include <array>
#include <cmath>

namespace {

using R = MatchRecords;

// The card id a face must have held before a rebuild for its change into one of GOLD_IDS to flash.
const QString LOOTED_GOLD = QStringLiteral("token_ouro_saqueado");
// The first slot is a filler that the search in _rebuild_player_hand skips, so a match has index 1
// to 3, and that index is the number handed to gold_badge_at. Keep the order in step with that
// function.
const std::array<QString, 4> GOLD_IDS{QString(), QStringLiteral("token_ouro_esmeralda"),
                                      QStringLiteral("token_ouro_polvora"),
                                      QStringLiteral("token_ouro_misterios")};
constexpr double GOLD_FLASH_SHARE = 0.6;
constexpr double GOLD_FLASH_SECONDS = 0.45;
constexpr double LAYOUT_SECONDS = 0.16;
constexpr qreal EXPANDED_SCALE = 1.4;
constexpr qreal FOCUS_LIFT = 34;
constexpr int FOCUS_Z = 40;
const QColor HINT_PLAYABLE{0x8E, 0xF0, 0xB8};
const QColor HINT_BLOCKED{0xFF, 0xB3, 0x8A};

QString hand_uid(const CardUI* card) {
    return R::uid(card->card_data, u"uid");
}

} // namespace

// Works out the fan from the card count and the container width alone. Folded, cards sit 152 apart
// until 1280 / count is less, so 5 cards keep 152 and 10 cards close up to 128. Expanded, the step
// is at most 195 and otherwise makes the whole fan exactly fill the container less 120, but never
// less than 400. The max(1, ...) keeps a hand of one card from dividing by zero.
BattleBoard::HandFan BattleBoard::hand_fan(int count, qreal container_width, bool expanded) {
    HandFan fan;
    fan.scale = expanded ? EXPANDED_SCALE : 1.0;
    const qreal w = CardUI::WIDTH * fan.scale;
    fan.spacing = expanded
                      ? std::min(195.0, (std::max(400.0, container_width - 120) - w) / std::max(1, count - 1))
                      : std::min(152.0, 1280.0 / std::max(1, count));
    fan.width = (count - 1) * fan.spacing + w;
    // A container narrower than 400 is not used for centring; the fan is then centred on the
    // fallback screen width.
    fan.first_x = container_width < 400
                      ? (FALLBACK_SCREEN.width() - fan.width) / 2
                      : (container_width - fan.width) / 2 + (expanded ? (w - CardUI::WIDTH) / 2 : 0);
    return fan;
}

// Matches the old faces to the new hand by uid. It first notes what the old faces show, then picks
// those that may stay, removes the other children, and finally refills _hand_card_uis in the order
// of the snapshot before laying it out.
void BattleBoard::_rebuild_player_hand(const QList<QJsonObject>& hand) {
    QSet<QString> looted;
    // A face whose card a snapshot leaves as it was stays, with its pose, glow and press.
    QHash<QString, CardUI*> unchanged;
    // Must run before setup() and the removals below, which replace the old card data. The dragged
    // face counts for the looted set but not for the unchanged ones, because it is kept by a rule
    // of its own.
    for (CardUI* card : std::as_const(_hand_card_uis)) {
        if (!card) {
            continue;
        }
        if (R::card_id(card->card_data) == LOOTED_GOLD) {
            looted.insert(hand_uid(card));
        }
        if (card != _dragging_card) {
            unchanged.insert(hand_uid(card), card);
        }
    }
    QSet<QString> uids;
    for (const QJsonObject& entry : hand) {
        uids.insert(R::uid(entry, u"uid"));
    }
    // The dragged face survives changed card data as long as its uid is still in hand. Once the
    // uid is gone, the face is removed like the others and the drag pointer is cleared.
    CardUI* kept = _dragging_card && uids.contains(hand_uid(_dragging_card)) ? _dragging_card : nullptr;
    QHash<QString, CardUI*> staying;
    QSet<const Element*> stays;
    for (const QJsonObject& entry : hand) {
        const QString uid = R::uid(entry, u"uid");
        const auto it = unchanged.constFind(uid);
        // The whole record is compared, so a difference in any field gives the card a new face.
        if (it != unchanged.cend() && it.value()->card_data == entry) {
            staying.insert(uid, it.value());
            stays.insert(it.value());
            unchanged.erase(it); // one face per uid
        }
    }
    // Held as a copy, because remove_child changes the container's own list during the loop.
    const std::vector<Element*> children = _player_hand_container->children();
    for (Element* child : children) {
        if (child != kept && !stays.contains(child)) {
            _player_hand_container->remove_child(child);
            child->queue_free();
        }
    }
    if (!kept) {
        _dragging_card = nullptr;
    }
    _hand_card_uis.clear();
    for (const QJsonObject& entry : hand) {
        const QString uid = R::uid(entry, u"uid");
        CardUI* card = kept && hand_uid(kept) == uid ? kept : nullptr;
        if (card) {
            kept = nullptr; // one face per uid
            card->setup(entry, true);
        } else {
            // take() also removes the entry, so a second card with the same uid finds nothing here
            // and gets a new face.
            card = staying.take(uid);
        }
        if (!card) {
            card = new CardUI();
            connect(card, &CardUI::card_clicked, this, &BattleBoard::_on_hand_card_clicked);
            connect(card, &CardUI::card_drag_started, this, &BattleBoard::_on_hand_card_drag_started);
            connect(card, &CardUI::card_drag_ended, this, &BattleBoard::_on_hand_card_drag_ended);
            connect(card, &CardUI::card_long_pressed, this, &BattleBoard::_on_card_long_pressed);
            _player_hand_container->add_child(card);
            card->setup(entry, true);
        }
        _hand_card_uis.append(card);
        const auto gold = std::find(GOLD_IDS.begin() + 1, GOLD_IDS.end(), R::card_id(entry));
        if (gold != GOLD_IDS.end() && looted.contains(uid)) {
            // A looted gold turned into a specialised one under the same uid flashes its colour.
            const QColor colour =
                HeroDisplayText::gold_badge_at(int(std::distance(GOLD_IDS.begin(), gold))).colour;
            const auto toward = [&](qreal channel) {
                return float(1.0 + (channel - 1.0) * GOLD_FLASH_SHARE);
            };
            // The tint is set at once and then fades back to plain white, so the face is left with
            // its normal colours.
            card->set_modulate(
                QVector4D(toward(colour.redF()), toward(colour.greenF()), toward(colour.blueF()), 1.0f));
            Tween::create(card, "gold_flash")
                ->property(card, "modulate", QVector4D(1, 1, 1, 1), GOLD_FLASH_SECONDS);
        }
    }
    if (hand.isEmpty()) {
        _android_hand_expanded = false;
    }
    // Without animation, so faces that stayed jump straight to their places in the new fan.
    _layout_player_hand(false);
}

// Computes each card's resting pose, stores it on the card, and then applies it directly or
// through one parallel tween. The previous layout tween is killed first, or two of them would
// write the same properties.
void BattleBoard::_layout_player_hand(bool animate) {
    if (_hand_layout_tween) {
        _hand_layout_tween->kill();
    }
    _hand_layout_tween = nullptr;
    const int n = int(_hand_card_uis.size());
    if (n == 0) {
        return;
    }
    const bool phone = _large_android_cards();
    const bool expanded = phone && _android_hand_expanded;
    const HandFan fan = hand_fan(n, _player_hand_container->size().width(), expanded);
    qreal base_y = -14;
    if (expanded) {
        base_y = -112;
        if (_player_hand_container->is_in_scene() && tree()) {
            const qreal screen_h = tree()->size().height();
            // Raises the expanded fan where needed so that its lowest card ends 12 above the
            // bottom of the screen. The term (n - 1) * 2.5 is the drop of the outermost cards:
            // with 5 cards, 4 * 2.5 = 10, the same as |k| * 5 for k = 2.
            base_y = std::min(base_y, screen_h - _player_hand_container->global_position().y() -
                                          CardUI::HEIGHT * fan.scale - 12 - (n - 1) * 2.5);
        }
    }
    Tween* tween = animate ? Tween::create(this, "hand_layout") : nullptr;
    if (tween) {
        tween->set_parallel(true);
        _hand_layout_tween = tween;
    }
    CardUI* focused = nullptr;
    for (int i = 0; i < n; ++i) {
        CardUI* card = _hand_card_uis[i];
        // Signed distance from the middle of the fan. Five cards give -2 to 2, so the outer ones
        // turn 4.6 degrees outward and hang 10 lower than the middle one.
        const qreal k = i - (n - 1) / 2.0;
        QPointF pos(fan.first_x + i * fan.spacing, base_y + std::abs(k) * 5);
        const bool is_focused = expanded && !_hand_focus_uid.isEmpty() && hand_uid(card) == _hand_focus_uid;
        if (is_focused) {
            pos.ry() -= FOCUS_LIFT;
            focused = card;
        }
        const qreal rot = qDegreesToRadians(k * 2.3);
        // Moving each card to the end in turn leaves the children in hand order, left to right.
        if (phone) {
            _player_hand_container->move_child(card, int(_player_hand_container->children().size()) - 1);
        }
        // Stored before the hovered and dragged cards leave the loop, so they too know their new
        // resting pose.
        card->base_display_scale = QPointF(fan.scale, fan.scale);
        card->base_hand_pos = pos;
        card->base_hand_rot = rot;
        card->base_hand_z = 10 + i + (is_focused ? FOCUS_Z : 0);
        if (card->is_hovered() && card->interactive_in_hand && !animate && !card->is_dragging) {
            card->_on_hover(true); // still under the pointer: lifted from its place, wherever that is now
            continue;
        }
        card->_kill_hover_tween();
        // A dragged face keeps its position and rotation; only its scale follows the fan, 5%
        // larger than a resting card.
        if (card->is_dragging) {
            card->set_scale(QPointF(fan.scale, fan.scale) * 1.05);
            continue;
        }
        card->set_z_index(card->base_hand_z);
        if (tween) {
            tween->property(card, "position", pos, LAYOUT_SECONDS).ease(Easing::QuadOut);
            tween->property(card, "rotation", rot, LAYOUT_SECONDS).ease(Easing::QuadOut);
            tween->property(card, "scale", card->base_display_scale, LAYOUT_SECONDS).ease(Easing::QuadOut);
        } else {
            card->set_position(pos);
            card->set_rotation(rot);
            card->set_scale(card->base_display_scale);
        }
    }
    // Has to wait until the loop is done, since each later card would otherwise be moved in behind
    // it and end up last.
    if (focused) {
        _player_hand_container->move_child(focused, int(_player_hand_container->children().size()) - 1);
    }
}

// Tests in the element's own coordinates, so a turned or scaled card is hit by its drawn shape and
// not by an upright box. Null and hidden elements never match.
bool BattleBoard::_card_control_contains(const Element* element, const QPointF& point) const {
    if (!element || !element->is_visible_in_tree()) {
        return false;
    }
    return element->rect().contains(element->to_local(point));
}

bool BattleBoard::_hand_contains_point(const QPointF& point) const {
    return std::any_of(_hand_card_uis.cbegin(), _hand_card_uis.cend(),
                       [&](const CardUI* card) { return _card_control_contains(card, point); });
}

// Does nothing off the phone layout or when the state is unchanged. Folding the hand also drops
// the focus and the preview that came with it.
void BattleBoard::_set_android_hand_expanded(bool expanded) {
    if (!_large_android_cards() || expanded == _android_hand_expanded) {
        return;
    }
    _android_hand_expanded = expanded;
    if (!expanded && !_hand_focus_uid.isEmpty()) {
        _hand_focus_uid.clear();
        _hide_card_preview();
    }
    _layout_player_hand(true);
}

void BattleBoard::_focus_hand_card(CardUI* card) {
    if (!card) {
        return;
    }
    // The fields are written directly because _set_android_hand_expanded returns early when the
    // hand is already open, and moving the focus between two cards still needs a new layout.
    _hand_focus_uid = hand_uid(card);
    _android_hand_expanded = true;
    _layout_player_hand(true);
    _show_enlarged_card_preview(card->card_data, card);
    if (!_lp_hint_lbl) {
        return;
    }
    const bool playable =
        Json::get_bool(card->card_data, u"is_playable") || Json::get_bool(card->card_data, u"can_prepare");
    if (playable) {
        _lp_hint_lbl->set_text(QStringLiteral("Toque de novo na carta para jogar, ou arraste para o campo."));
        _lp_hint_lbl->set_colour(HINT_PLAYABLE);
    } else {
        const QString reason = Json::get_string(card->card_data, u"play_block_reason");
        _lp_hint_lbl->set_text(reason.isEmpty()
                                   ? QStringLiteral("Ainda não dá para jogar esta carta (Mana ou turno).")
                                   : reason);
        _lp_hint_lbl->set_colour(HINT_BLOCKED);
    }
    _lp_hint_lbl->show();
    // Comes after the text is set and the label shown, since both can change the panel's minimum
    // size.
    _fit_long_press_panel();
}

void BattleBoard::_fit_long_press_panel() {
    if (!_long_press_detail_panel) {
        return;
    }
    _long_press_detail_panel->set_size(_long_press_detail_panel->minimum_size());
}
