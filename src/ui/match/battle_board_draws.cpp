// The draw pass of the match screen: cards drawn from a deck fly from its pile into the hand (the
// viewer's flipping from back to face on the way, the opponent's staying a small back), cards
// conjured into a hand appear in place with a green burst. It also flashes the target of each
// card the showcase starts.
#include "models/match_records.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/time/tween.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/match/battle_board.h"

#include <QLineF>
#include <QVector4D>

namespace {

using R = MatchRecords;

constexpr qreal PLACED_DISTANCE = 4.0;
const QSizeF CARRIER_SIZE(180, 250);
// Half of CARRIER_SIZE, so the two change together: it turns a centre point into the carrier's
// top-left position and is also its pivot.
const QPointF CARRIER_HALF(90, 125);
const QSizeF ENEMY_BACK_SIZE(44, 62);
const QPointF PLAYER_DECK_OFFSET(38, -8);
// The fallbacks are screen points like the positions they replace, so they too go through
// _to_vfx_layer.
const QPointF PLAYER_DECK_FALLBACK(88, 780);
const QPointF HAND_ORIGIN_FALLBACK(0, 845);
const QPointF ENEMY_DECK_FALLBACK(180, 32);
const QPointF ENEMY_SLOT_FALLBACK(960, 42);
constexpr int Z_PLAYER_FLIGHT = 42;
constexpr int Z_ENEMY_FLIGHT = 41;
const QColor BACK_FILL(0x1a, 0x14, 0x24);
const QColor GOLD(0xE8, 0xC2, 0x5A);

// Takes null. An element 4 units or less from the global origin counts as not laid out yet: (3, 2)
// is about 3.6 away and fails, (3, 3) about 4.2 and passes. Callers then use a fallback point.
bool is_placed(const Element* element) {
    return element && QLineF(QPointF(0, 0), element->global_position()).length() > PLACED_DISTANCE;
}

QPointF screen_centre(const Element* element) {
    return element->global_transform().map(element->rect().center());
}

StyleBoxFlat card_back_box(int border, int radius) {
    StyleBoxFlat box;
    box.bg_color = BACK_FILL;
    box.border_color = GOLD;
    box.set_border_width_all(border);
    box.set_corner_radius_all(radius);
    return box;
}

Label* centred_glyph(const QString& text, qreal font_size, const QSizeF& size, Element* parent) {
    auto* label = new Label(text, font_size, parent);
    label->set_colour(GOLD);
    label->set_alignment(Qt::AlignCenter);
    label->set_pointer_mode(PointerMode::Ignore);
    label->set_rect(QRectF(QPointF(0, 0), size));
    return label;
}

// A deck label's flash: a warm tint and back to white.
void flash_label(Label* label, const QVector4D& tint, double back_seconds) {
    if (!label) {
        return;
    }
    Tween::create(label, "deck_flash")
        ->property(label, "modulate", tint, 0.1)
        .property(label, "modulate", QVector4D(1, 1, 1, 1), back_seconds);
}

// The scale components apart, so each can take its own easing.
qreal scale_x(Element* e) {
    return e->scale().x();
}
qreal scale_y(Element* e) {
    return e->scale().y();
}
// Rereads the other component at each step, so tweens on x and y can run in parallel without
// overwriting each other.
void set_scale_x(Element* e, qreal v) {
    e->set_scale(QPointF(v, e->scale().y()));
}
void set_scale_y(Element* e, qreal v) {
    e->set_scale(QPointF(e->scale().x(), v));
}

} // namespace

// Effects are children of the layer and are positioned in its local space. With the layer shifted
// by (100, 0), screen x 300 becomes local x 200. Without a layer the point comes back unchanged.
QPointF BattleBoard::_to_vfx_layer(const QPointF& screen_point) const {
    return _vfx_layer ? _vfx_layer->global_transform().inverted().map(screen_point) : screen_point;
}

QSet<QString> BattleBoard::_necro_aberration_uids(const QJsonObject& snapshot) const {
    if (!_player_hero_power_btn || !_player_hero_power_btn->has_necro_power()) {
        return {};
    }
    return CardDrawPlan::necro_constructions(snapshot);
}

// Compares _draw_baseline with the current _state through CardDrawPlan and starts one effect per
// planned entry. The baseline is read here but not advanced.
void BattleBoard::_process_card_draw_events(const Sides& sides) {
    (void)sides;
    if (!is_in_scene() || !_vfx_layer) {
        return;
    }
    QStringList uids;
    for (const CardUI* card : std::as_const(_hand_card_uis)) {
        // A null card adds an empty uid instead of being skipped, so index i means the same card
        // in uids, plan.player and _hand_card_uis.
        uids << (card ? R::uid(card->card_data, u"uid") : QString());
    }
    const CardDrawPlan plan =
        CardDrawPlan::plan(_draw_baseline, _state, uids, _necro_aberration_uids(_state));

    // The viewer's side.
    const QPointF deck =
        _to_vfx_layer(is_placed(_player_deck_lbl) ? _player_deck_lbl->global_position() + PLAYER_DECK_OFFSET
                                                  : PLAYER_DECK_FALLBACK);
    const QPointF hand_origin =
        is_placed(_player_hand_container) ? _player_hand_container->global_position() : HAND_ORIGIN_FALLBACK;
    for (qsizetype i = 0; i < plan.player.size() && i < _hand_card_uis.size(); ++i) {
        CardUI* card = _hand_card_uis[i];
        const CardDrawPlan::HandEntry& entry = plan.player[i];
        if (!card || entry.kind == CardDrawPlan::Entry::None) {
            continue;
        }
        // Centre of the card's place in the hand. With the fallback origin (0, 845) and a card at
        // (200, 0) it is (290, 970) before mapping.
        const QPointF slot = _to_vfx_layer(hand_origin + card->position() + CARRIER_HALF);
        if (entry.kind == CardDrawPlan::Entry::Flight) {
            _spawn_player_draw_flight(card, deck, slot, entry.delay);
        } else {
            card->play_conjure_appear(entry.delay);
            _spawn_conjure_burst_vfx(slot, entry.delay);
        }
    }
    if (plan.player_flights > 0) {
        flash_label(_player_deck_lbl, QVector4D(1.6f, 1.4f, 0.85f, 1.0f), 0.24);
    }

    // The opponent's side: at most one effect per card back, aimed from the end of the row.
    const int wanted = plan.enemy_draws > 0 ? plan.enemy_draws : plan.enemy_conjures;
    if (wanted > 0) {
        const QPointF enemy_deck =
            _to_vfx_layer(is_placed(_enemy_deck_lbl) ? screen_centre(_enemy_deck_lbl) : ENEMY_DECK_FALLBACK);
        const int backs = _enemy_hand_row ? _enemy_hand_row->child_count() : 0;
        const int count = std::min(wanted, backs);
        for (int j = 0; j < count; ++j) {
            // Counts back from the end of the row: with 5 backs, j = 0 takes child 4 and j = 1
            // child 3.
            const Element* back = _enemy_hand_row->child_at(backs - 1 - j);
            QPointF target = ENEMY_SLOT_FALLBACK;
            if (is_placed(back)) {
                target = screen_centre(back);
            } else if (is_placed(_enemy_hand_row)) {
                // The back has no position yet, so the point is estimated from the row: at a width
                // of 400 the x offsets are 220, 246, 272.
                target = _enemy_hand_row->global_position() +
                         QPointF(_enemy_hand_row->size().width() * 0.55 + 26.0 * j, 32);
            }
            target = _to_vfx_layer(target);
            if (plan.enemy_draws > 0) {
                _spawn_enemy_draw_flight(enemy_deck, target, CardDrawPlan::ENEMY_FLIGHT_STAGGER * j);
            } else {
                _spawn_conjure_burst_vfx(target, CardDrawPlan::CONJURE_STAGGER * j);
            }
        }
    }
    // Stands outside the block above, so the pile flashes even when the row holds no back to aim
    // at.
    if (plan.enemy_draws > 0) {
        flash_label(_enemy_deck_lbl, QVector4D(1.5f, 1.35f, 0.9f, 1.0f), 0.22);
    }
}

// The real card waits in the hand at opacity 0 while a temporary carrier, holding a back and a
// second CardUI with the same data, makes the trip. The tween's last callback makes the real card
// visible again, so every change to the chain must still reach it.
void BattleBoard::_spawn_player_draw_flight(CardUI* card, const QPointF& from, const QPointF& to,
                                            double delay) {
    if (!card || !_vfx_layer) {
        return;
    }
    // Becomes null if the hand card is destroyed during the flight; the landing callback tests it.
    QPointer<CardUI> real(card);
    card->set_opacity(0.0);

    auto* carrier = new Control(_vfx_layer);
    carrier->set_pointer_mode(PointerMode::Ignore);
    carrier->set_size(CARRIER_SIZE);
    carrier->set_pivot(CARRIER_HALF);
    carrier->set_position(from - CARRIER_HALF);
    carrier->set_scale(0.32);
    carrier->set_rotation(-0.24);
    carrier->set_z_index(Z_PLAYER_FLIGHT);

    StyleBoxFlat back_box = card_back_box(4, 12);
    back_box.shadow_color = QColor::fromRgbF(0, 0, 0, 0.65f);
    back_box.shadow_size = 10;
    auto* back = new Panel(back_box, carrier);
    back->set_pointer_mode(PointerMode::Ignore);
    back->set_rect(QRectF(QPointF(0, 0), CARRIER_SIZE));
    centred_glyph(QStringLiteral("✦ ◆ ✦"), 28, CARRIER_SIZE, back);

    auto* face = new CardUI(carrier);
    face->setup(QJsonObject(card->card_data), false);
    face->set_pointer_mode(PointerMode::Ignore);
    face->hide();

    // Turning point of the arc, 125 above the higher end because y grows downwards. From (126,
    // 772) to (960, 970) it is about (426, 647).
    const QPointF apex(from.x() + 0.36 * (to.x() - from.x()), std::min(from.y(), to.y()) - 125.0);
    const qreal landing_rotation = card->base_hand_rot;
    // Steps run one after another, and parallel() joins a property to the step before it: 0.14
    // rise, 0.08 fold and 0.22 landing make 0.44 seconds after the delay.
    Tween& tween = *Tween::create(carrier);
    if (delay > 0) {
        // Hidden while it waits, so that staggered cards do not lie visibly on the pile.
        carrier->hide();
        tween.interval(delay).callback([carrier] { carrier->show(); });
    }
    tween.property(carrier, "position", apex - CARRIER_HALF, 0.14)
        .ease(Easing::QuadOut)
        .parallel()
        .property(carrier, "scale", QPointF(0.68, 0.68), 0.14)
        .parallel()
        .property(carrier, "rotation", -0.05, 0.14);
    // First half of the flip: the width shrinks to 0.02 while the height grows from 0.68 to 0.78.
    // The sides are swapped when the card is edge-on, and the landing step widens it again.
    tween.value(carrier, &scale_x, &set_scale_x, 0.02, 0.08)
        .ease(Easing::QuadIn)
        .parallel()
        .value(carrier, &scale_y, &set_scale_y, 0.78, 0.08);
    tween.callback([back, face] {
        back->hide();
        face->show();
    });
    tween.property(carrier, "position", to - CARRIER_HALF, 0.22)
        .ease(Easing::CubicOut)
        .parallel()
        .property(carrier, "scale", QPointF(1, 1), 0.22)
        .ease(Easing::BackOut)
        .parallel()
        .property(carrier, "rotation", landing_rotation, 0.22);
    // The real card appears 6 percent above its base scale and settles in 0.1 seconds. The carrier
    // is freed even if that card is gone.
    tween.callback([carrier, real] {
        if (real) {
            real->set_opacity(1.0);
            real->set_scale(real->base_display_scale * 1.06);
            Tween::create(real, "draw_arrival")
                ->property(real, "scale", real->base_display_scale, 0.1)
                .ease(Easing::QuadOut);
        }
        carrier->queue_free();
    });
}

// Unlike the viewer's flight this one hides nothing in the hand and has no face to flip to; the
// back travels for 0.32 seconds and is freed.
void BattleBoard::_spawn_enemy_draw_flight(const QPointF& from, const QPointF& to, double delay) {
    if (!_vfx_layer) {
        return;
    }
    auto* back = new Panel(card_back_box(2, 6), _vfx_layer);
    back->set_pointer_mode(PointerMode::Ignore);
    back->set_size(ENEMY_BACK_SIZE);
    const QPointF half(ENEMY_BACK_SIZE.width() / 2, ENEMY_BACK_SIZE.height() / 2);
    back->set_pivot(half);
    back->set_position(from - half);
    back->set_scale(0.55);
    back->set_z_index(Z_ENEMY_FLIGHT);
    centred_glyph(QStringLiteral("◆"), 18, ENEMY_BACK_SIZE, back);

    // Lowest point of the path, 46 below the lower end. From (180, 32) to (960, 42) it is (531,
    // 88).
    const QPointF dip(from.x() + 0.45 * (to.x() - from.x()), std::max(from.y(), to.y()) + 46.0);
    Tween& tween = *Tween::create(back);
    if (delay > 0) {
        back->hide();
        tween.interval(delay).callback([back] { back->show(); });
    }
    tween.property(back, "position", dip - half, 0.14)
        .ease(Easing::QuadOut)
        .parallel()
        .property(back, "scale", QPointF(1.08, 1.08), 0.14);
    tween.property(back, "position", to - half, 0.18)
        .ease(Easing::CubicOut)
        .parallel()
        .property(back, "scale", QPointF(1, 1), 0.18);
    tween.callback([back] { back->queue_free(); });
}

void BattleBoard::_on_card_showcase_started(const QString& card_id, const QString& target_uid, bool is_ally) {
    (void)card_id;
    if (target_uid.isEmpty() || !_vfx_layer) {
        return;
    }
    const QPointF centre = _get_shot_target_center(target_uid);
    // A null point, (0, 0), means that no position was found for the target.
    if (centre.isNull()) {
        return;
    }
    _spawn_shot_impact_vfx(_to_vfx_layer(centre), 0, QStringLiteral("SHOWCASE"),
                           QColor(is_ally ? "#FFF3B0" : "#FFD0C4"), QColor(is_ally ? "#5CE6FF" : "#FF6B6B"));
}
