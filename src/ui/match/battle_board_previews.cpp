// The reading aids: the enlarged card preview with its detail panel, the hover inspector of board
// tokens and the effects panel that lists a minion's active effects.
#include "core/card_visual_theme.h"
#include "models/active_effect.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"

#include <algorithm>

namespace {

using R = MatchRecords;

// The zoom is both the inspector's scale and a factor in the preview's layout: card width and
// height are multiplied by it below, so a new value moves the detail panel and the screen limits
// too.
constexpr qreal ZOOM_PC = 1.85;
constexpr qreal ZOOM_PHONE = 2.05;
// This scale and INSPECTOR_AT form the inspector's resting state: a hover applies them, and
// closing the enlarged preview puts them back.
constexpr qreal INSPECTOR_SCALE = 1.22;
const QPointF INSPECTOR_AT{22, 300};
const QPointF EFFECTS_WITHOUT_TOKEN{290, 320};
const QColor EFFECT_TITLE_DEFAULT{0xFF, 0xE0, 0x82};
const QColor EFFECT_TEXT{0xEA, 0xE0, 0xCD};
const QColor NO_EFFECTS_TEXT{0x9D, 0x96, 0x8B};

// Tries the keys in order and returns the first that gives a uid, so a record without "uid" is
// still recognised by "id" or "card_id". An empty result means the record names nothing; the long
// press handlers let such a release close whatever is open.
QString preview_uid(const QJsonObject& card) {
    for (const char16_t* key : {u"uid", u"id", u"card_id"}) {
        if (const QString uid = R::uid(card, key); !uid.isEmpty()) {
            return uid;
        }
    }
    return {};
}

// Each word capitalised, underscores read as spaces.
QString capitalised(const QString& tribe) {
    // Works on a copy because replace() changes the string in place. Empty parts are dropped, so
    // "MORTO__VIVO" becomes "Morto Vivo", and an empty tribe stays empty, which the callers test
    // for.
    QStringList words = QString(tribe).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words) {
        word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(u' ');
}

// One small side is enough to replace the whole size: 1280 by 200 gives the fallback screen, not
// 1280 by the fallback's height.
QSizeF screen_or_reference(const QSizeF& size) {
    return size.width() <= 200 || size.height() <= 200 ? BattleBoard::FALLBACK_SCREEN : size;
}

// std::clamp is undefined when the upper limit lies below the lower one, which happens here when a
// panel is larger than the screen. Raising the upper limit makes the lower one win: clamped(500,
// 28, -40) gives 28, so the panel's left or top edge stays visible.
qreal clamped(qreal value, qreal low, qreal high) {
    return std::clamp(value, low, std::max(low, high));
}

} // namespace

void BattleBoard::_show_enlarged_card_preview(const QJsonObject& card, Element* source, BoardMinion* token) {
    // Leaves before any state changes, so an empty record keeps a preview that is already open and
    // its uid.
    if (card.isEmpty() || !_hover_inspector) {
        return;
    }
    const QSizeF screen = screen_or_reference(size());
    const qreal W = screen.width();
    const qreal H = screen.height();
    const QString uid = preview_uid(card);
    // While the flag is set, the hover handler leaves the shared inspector alone. The uid lets a
    // later release be matched with the card that is shown.
    _long_press_active = true;
    _long_press_uid = uid;
    if (_lp_hint_lbl) {
        _lp_hint_lbl->hide();
    }
    const bool phone = _large_android_cards();
    auto* hand_card = qobject_cast<CardUI*>(source);
    // A pressed hand card takes the hand's focus and the hand is laid out anew, before the card's
    // centre is read for placing the preview. A card that already has the focus needs no new
    // layout, and during a drag the hand is left as it is.
    if (phone && hand_card && _hand_card_uis.contains(hand_card) && uid != _hand_focus_uid &&
        !_dragging_card) {
        _hand_focus_uid = uid;
        _layout_player_hand(true);
    }
    const qreal zoom = phone ? ZOOM_PHONE : ZOOM_PC;
    // With the pivot in the top left corner the card grows right and down from its position. The
    // placement below counts on this when it takes width times zoom as the space the card covers.
    _hover_inspector->set_pivot(QPointF(0, 0));
    _hover_inspector->set_scale(QPointF(zoom, zoom));
    _hover_inspector->set_z_index(Z_ZOOMED_CARD);
    _hover_inspector->setup(card, false);
    _hover_inspector->show();

    // These sizes stand in when there is no detail panel, so the placement below still has numbers
    // to work with.
    qreal detail_w = 360;
    qreal detail_h = 180;
    if (_long_press_detail_panel) {
        _lp_title_lbl->set_text(Json::get_string(card, u"name", QStringLiteral("Carta")));
        // The parts are joined to a line such as "Custo 3 · Lacaio 2/4 · Fera". A card without a
        // type reads as a minion, and a type not listed here adds no part of its own.
        QStringList parts{QStringLiteral("Custo %1").arg(Json::get_int(card, u"cost"))};
        const QString type = Json::get_string(card, u"card_type", QStringLiteral("MINION"));
        if (type == u"MINION") {
            parts << QStringLiteral("Lacaio %1/%2")
                         .arg(Json::get_int(card, u"attack"))
                         .arg(Json::get_int(card, u"health", 1));
        } else if (type == u"SPELL") {
            parts << QStringLiteral("Feitiço");
        } else if (type == u"WEAPON") {
            parts << QStringLiteral("Arma");
        }
        if (const QString tribe = capitalised(Json::get_string(card, u"tribe")); !tribe.isEmpty()) {
            parts << tribe;
        }
        _lp_sub_lbl->set_text(parts.join(QStringLiteral(" · ")));
        const QString description = Json::get_string(card, u"description");
        // Only the description is markup, escaped by the formatter; the other lines are plain.
        _lp_desc_lbl->set_text(CardVisualTheme::format_description_bbcode(
            description.isEmpty() ? QStringLiteral("Sem texto especial.") : description,
            Json::get_string(card, u"hero_class", QStringLiteral("NEUTRO"))));
        // The panel is filled, shown and fitted before it is measured, because its size depends on
        // the texts just set.
        _long_press_detail_panel->show();
        _fit_long_press_panel();
        detail_w = std::max<qreal>(360, _long_press_detail_panel->minimum_size().width());
        detail_h = std::max(_long_press_detail_panel->minimum_size().height(),
                            _long_press_detail_panel->size().height());
    }
    const qreal pair_w = CardUI::WIDTH * zoom + 16 + detail_w;
    const QPointF from = source ? source->to_global(source->rect().center()) : QPointF(W / 2, 0.8 * H);
    // A source in the left half puts the pair right of the middle, one in the right half puts it
    // left, so the source tends to stay uncovered. With W 1600 and pair_w 700, the first starts at
    // 800 and the second at 100, both within 28 to 872.
    const qreal card_x =
        from.x() < W / 2 ? clamped(W / 2, 28, W - pair_w - 28) : clamped(W / 2 - pair_w, 28, W - pair_w - 28);
    // A source low on the screen, such as a hand card, gets the card near the top. Otherwise it is
    // centred, 252 being its unscaled height: with H 1080 and zoom 1.85, 540 - 233.1 gives 306.9.
    const qreal card_y = from.y() > 0.56 * H ? 92 : clamped(H / 2 - 126 * zoom, 88, H - 252 * zoom - 32);
    _hover_inspector->set_position(card_x, card_y);
    // Clamped apart from the card: on a narrow screen the detail panel slides back over the card
    // instead of leaving the screen.
    const qreal detail_x = clamped(card_x + CardUI::WIDTH * zoom + 16, 28, W - detail_w - 24);
    if (_long_press_detail_panel) {
        _long_press_detail_panel->set_position(detail_x, card_y);
    }
    // Without a token, an effects panel left by an earlier hover would describe another minion, so
    // it is hidden.
    if (!token || !_board_effects_tooltip) {
        if (_board_effects_tooltip) {
            _board_effects_tooltip->hide();
        }
        return;
    }
    // The call fills the panel and places it beside the token. The position is then overwritten to
    // stack it under the detail panel, which needs the height of the new rows.
    _update_board_effects_tooltip(card, token);
    const qreal effects_h = _board_effects_tooltip->minimum_size().height();
    _board_effects_tooltip->set_position(detail_x, clamped(card_y + detail_h + 12, 64, H - effects_h - 24));
}

void BattleBoard::_hide_card_preview() {
    _long_press_active = false;
    _long_press_uid.clear();
    if (_lp_hint_lbl) {
        _lp_hint_lbl->hide();
    }
    // The focus is cleared before the layout so that the hand is laid out without a raised card.
    if (!_hand_focus_uid.isEmpty()) {
        _hand_focus_uid.clear();
        if (!_dragging_card) {
            _layout_player_hand(true);
        }
    }
    _hovered_board_uid.clear();
    for (Element* part : std::initializer_list<Element*>{_board_effects_tooltip, _long_press_detail_panel}) {
        if (part) {
            part->hide();
        }
    }
    // The hover display uses the same element, so zoom, place and z index go back to their resting
    // values here.
    if (_hover_inspector) {
        _hover_inspector->hide();
        _hover_inspector->set_pivot(QPointF(0, 0));
        _hover_inspector->set_scale(QPointF(INSPECTOR_SCALE, INSPECTOR_SCALE));
        _hover_inspector->set_position(INSPECTOR_AT);
        _hover_inspector->set_z_index(Z_INSPECTOR);
    }
}

void BattleBoard::_on_card_long_pressed(CardUI* card, bool active) {
    if (!card) {
        return;
    }
    const QString uid = preview_uid(card->card_data);
    if (active) {
        if (_hand_card_uis.contains(card)) {
            _set_android_hand_expanded(true);
        }
        _show_enlarged_card_preview(card->card_data, card);
    } else if ((_long_press_active && _long_press_uid == uid) || uid.isEmpty()) {
        _hide_card_preview();
    }
}

void BattleBoard::_on_board_token_long_pressed(const QJsonObject& record, bool active, BoardMinion* token) {
    const QString uid = preview_uid(record);
    if (active) {
        if (!record.isEmpty()) {
            // The token goes in twice: as the source that decides the side, and as the minion
            // whose effects are listed.
            _show_enlarged_card_preview(record, token, token);
        }
    } else if ((_long_press_active && _long_press_uid == uid) || uid.isEmpty()) {
        _hide_card_preview();
    }
}

void BattleBoard::_on_board_token_hovered(const QJsonObject& record, bool hovered, BoardMinion* token) {
    if (_long_press_active) {
        return;
    }
    const QString uid = R::uid(record, u"uid");
    if (hovered && !record.isEmpty()) {
        _hovered_board_uid = uid;
        _hover_inspector->set_pivot(QPointF(0, 0));
        _hover_inspector->set_scale(QPointF(INSPECTOR_SCALE, INSPECTOR_SCALE));
        _hover_inspector->set_position(INSPECTOR_AT);
        _hover_inspector->setup(record, false);
        _hover_inspector->show();
        // The token registered under the uid takes precedence; the one passed in serves when none
        // is registered.
        _update_board_effects_tooltip(record, _board_tokens.value(uid, token));
        return;
    }
    // When the pointer enters token B before A reports its leave, the remembered uid is already
    // B's, so A's leave does not hide B's display.
    if (!hovered && (uid.isEmpty() || uid == _hovered_board_uid)) {
        _hovered_board_uid.clear();
        _hover_inspector->hide();
        _board_effects_tooltip->hide();
    }
}

void BattleBoard::_update_board_effects_tooltip(const QJsonObject& card, BoardMinion* token) {
    if (!_board_effects_tooltip) {
        return;
    }
    _tooltip_title_lbl->set_text(QStringLiteral("%1 (%2/%3)")
                                     .arg(Json::get_string(card, u"name", R::CARD_NAME_TOKEN))
                                     .arg(Json::get_int(card, u"attack"))
                                     .arg(Json::get_int(card, u"health", 1)));
    const QList<ActiveEffect> effects = BoardMinion::get_active_effects(card);
    const QString tribe = capitalised(Json::get_string(card, u"tribe"));
    _tooltip_subtitle_lbl->set_text(
        tribe.isEmpty() ? QStringLiteral("%1 efeito(s) ativo(s) em campo").arg(effects.size())
                        : QStringLiteral("Tribo: %1 · %2 efeito(s) ativo(s)").arg(tribe).arg(effects.size()));
    // The rows are detached at once so that they no longer count in the panel's minimum size,
    // which is read below; queue_free leaves their deletion for later. The list is a copy, so
    // removing children does not disturb the loop.
    const std::vector<Element*> rows = _tooltip_effects_vbox->children();
    for (Element* row : rows) {
        _tooltip_effects_vbox->remove_child(row);
        row->queue_free();
    }
    // The fixed width gives the wrapping a line length, and with it the row its height. Labels
    // ignore the pointer so that the panel's text does not take the hover.
    const auto line = [this](const QString& text, qreal size, const QColor& colour, Element* parent) {
        auto* made = new Label(text, _readable(size), parent);
        made->set_colour(colour);
        made->set_autowrap(true);
        made->set_custom_minimum_size(QSizeF(268, 0));
        made->set_pointer_mode(PointerMode::Ignore);
        return made;
    };
    if (effects.isEmpty()) {
        line(QStringLiteral("Sem efeitos especiais aplicados no momento."), 12, NO_EFFECTS_TEXT,
             _tooltip_effects_vbox);
    }
    for (const ActiveEffect& effect : effects) {
        BoxContainer* row = BoxContainer::column(_tooltip_effects_vbox, 1);
        row->set_pointer_mode(PointerMode::Ignore);
        line(QStringLiteral("◆ ") + effect.title, 12,
             effect.color.isValid() ? effect.color : EFFECT_TITLE_DEFAULT, row);
        line(effect.desc, 11, EFFECT_TEXT, row);
    }
    // Setting the size to the new minimum also shrinks the panel after a minion with a longer
    // list.
    _board_effects_tooltip->set_size(_board_effects_tooltip->minimum_size());
    _board_effects_tooltip->show();
    const QSizeF screen = screen_or_reference(size());
    const QSizeF panel = _board_effects_tooltip->minimum_size();
    if (!token) {
        _board_effects_tooltip->set_position(EFFECTS_WITHOUT_TOKEN);
        return;
    }
    // The mapped rectangle is the token as drawn, with its scale and its parents' transforms
    // included.
    const QRectF drawn = token->global_transform().mapRect(token->rect());
    qreal x = drawn.right() + 14;
    // Flips to the left when the right side lacks room. On a screen 1600 wide, a token from 1400
    // to 1500 and a panel of 300 would end at 1814, past 1584, so x becomes 1086.
    if (x + panel.width() > screen.width() - 16) {
        x = std::max<qreal>(16, drawn.left() - 14 - panel.width());
    }
    _board_effects_tooltip->set_position(
        x, clamped(drawn.top() - 10, 64, screen.height() - panel.height() - 24));
}
