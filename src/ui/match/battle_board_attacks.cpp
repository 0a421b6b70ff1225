// The match screen's attacks and the effects of its events: the striker copy's collision, the own
// attack shown at once, the hero-power reactions, the strike hiding of tokens, the point resolvers
// and the generic walk that turns hits into curved shots and special events into bursts.
#include "core/game_session.h"
#include "models/combat_event_reading.h"
#include "models/impact_look.h"
#include "models/match_event_type.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/style_box_element.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"
#include "ui/match/battle_effects_satellite.h"

#include <QImage>
#include <algorithm>
#include <cmath>

using R = MatchRecords;

namespace {

constexpr int Z_STRIKER = 25;
constexpr double ROW_PITCH = 132.0;
constexpr double ATTACK_IMPACT_BACK = 28.0;
constexpr double WIND_UP_BACK = 16.0;

bool found(QPointF point) {
    return point != QPointF(0, 0);
}

QPointF unit_or_up(QPointF from, QPointF to) {
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    return length <= 1.0 ? QPointF(0, -1) : d / length;
}

QPointF captured_centre(const PreUpdateVisuals& visuals, const QString& uid) {
    const auto it = visuals.constFind(uid);
    return it == visuals.constEnd() ? QPointF() : it->value(QStringLiteral("center")).toPointF();
}

QJsonObject captured_data(const PreUpdateVisuals& visuals, const QString& uid) {
    const auto it = visuals.constFind(uid);
    return it == visuals.constEnd() ? QJsonObject() : it->value(QStringLiteral("data")).toJsonObject();
}

} // namespace

void BattleBoard::_build_battle_effects() {
    Element* made = ElementTemplates::instance().instantiate(BattleEffectsSatellite::TEMPLATE_NAME);
    _battle_effects = qobject_cast<BattleEffectsSatellite*>(made);
    if (made && !_battle_effects) {
        delete made;
    }
    if (_battle_effects) {
        add_child(_battle_effects, BattleEffectsSatellite::TEMPLATE_NAME);
    }
}

// Points.

bool BattleBoard::_is_placed(const Element* element) {
    if (!element) {
        return false;
    }
    const QPointF at = element->global_position();
    return std::hypot(at.x(), at.y()) > 4.0;
}

QPointF BattleBoard::_center_of(const Element* element) {
    // Through the element's own transform: a token scaled about its middle (its summon) keeps it.
    return element->to_global(element->rect().center());
}

BoardMinion* BattleBoard::_live_token(const QString& uid) const {
    BoardMinion* token = _board_tokens.value(uid);
    return token && !token->is_destroying ? token : nullptr;
}

QPointF BattleBoard::_hero_niche_center(const QString& uid) const {
    const int index = R::hero_index(uid);
    if (index < 0) {
        return {};
    }
    const HeroNiche* niche = index == R::viewer_index(_state) ? _player_hero_btn : _enemy_hero_btn;
    return niche ? _center_of(niche) : QPointF();
}

QPointF BattleBoard::_get_entity_center(const QString& uid, const PreUpdateVisuals& visuals) const {
    if (const BoardMinion* token = _live_token(uid)) {
        const QPointF at = _center_of(token);
        if (found(at)) {
            return at;
        }
    }
    const QPointF hero = _hero_niche_center(uid);
    return found(hero) ? hero : captured_centre(visuals, uid);
}

QPointF BattleBoard::_resolve_board_row_entity_center(const QString& uid) const {
    const BoardMinion* token = _live_token(uid);
    if (!token) {
        return {};
    }
    if (_is_placed(token)) {
        return _center_of(token);
    }
    const auto* row = qobject_cast<const BoxContainer*>(token->parent_element());
    if (!row || row->is_vertical() || row->size().width() <= 10) {
        return {};
    }
    const int n = std::max<int>(1, static_cast<int>(row->children().size()));
    const int i = token->index_in_parent();
    const QPointF at = row->global_position();
    return {at.x() + (row->size().width() - n * ROW_PITCH) / 2 + (i + 0.5) * ROW_PITCH,
            at.y() + row->size().height() / 2};
}

QPointF BattleBoard::_get_shot_origin_center(const QString& uid, const PreUpdateVisuals& visuals) const {
    for (const QPointF at : {_resolve_board_row_entity_center(uid), _hero_niche_center(uid)}) {
        if (found(at)) {
            return at;
        }
    }
    return captured_centre(visuals, uid);
}

QPointF BattleBoard::_get_shot_target_center(const QString& uid, const PreUpdateVisuals& visuals) const {
    for (const QPointF at : {captured_centre(visuals, uid), _resolve_board_row_entity_center(uid)}) {
        if (found(at)) {
            return at;
        }
    }
    return _hero_niche_center(uid);
}

// Strike hiding.

void BattleBoard::_set_token_strike_hidden(const QString& uid, int delta) {
    if (uid.startsWith(R::HERO_UID_PREFIX)) {
        return;
    }
    const int count = std::max(0, _strike_hidden_counts.value(uid) + delta);
    if (count == 0) {
        _strike_hidden_counts.remove(uid);
    } else {
        _strike_hidden_counts.insert(uid, count);
    }
    if (BoardMinion* token = _live_token(uid)) {
        token->set_strike_hidden(count > 0);
    }
}

// Attacks.

void BattleBoard::_execute_player_attack(const QString& attacker_uid, const QString& target_uid) {
    const PreUpdateVisuals visuals = _snapshot_combat_visuals();
    const int number = visuals.value(attacker_uid).value(QStringLiteral("attack")).toInt();
    const QJsonArray keywords = Json::to_array(captured_data(visuals, target_uid).value(u"keywords"));
    const bool shield = keywords.contains(QJsonValue(QStringLiteral("CORPO_FECHADO")));
    _recent_attack.remember(attacker_uid, target_uid, FrameClock::instance().monotonic_ms());
    // The swing plays at once, but the server may refuse the attack: its damage is shown with the
    // answer that reports it.
    _play_attack_collision(attacker_uid, target_uid, number, visuals, shield, false);
    if (_session) {
        _session->attack_target(attacker_uid, target_uid);
    }
    _cancel_pending_interaction();
}

void BattleBoard::_process_attack_events(const PreUpdateVisuals& visuals) {
    const qint64 now = FrameClock::instance().monotonic_ms();
    for (const CombatEventReading::Attack& attack : CombatEventReading::attacks(R::recent_events(_state))) {
        if (_recent_attack.take_echo(attack.source, attack.target, now)) {
            _show_attack_damage(attack.target, attack.value, visuals);
            continue;
        }
        _play_attack_collision(attack.source, attack.target, attack.value, visuals, attack.shield);
    }
}

void BattleBoard::_play_attack_collision(const QString& source_uid, const QString& target_uid, int number,
                                         const PreUpdateVisuals& visuals, bool shield, bool number_shown) {
    if (!is_in_scene() || !_vfx_layer) {
        return;
    }
    QPointF source = captured_centre(visuals, source_uid);
    if (!found(source)) {
        source = _get_entity_center(source_uid, visuals);
    }
    const QPointF target = _get_entity_center(target_uid, visuals);
    if (!found(source) || !found(target)) {
        return;
    }
    const QPointF from = _to_vfx_layer(source);
    const QPointF to = _to_vfx_layer(target);
    const QPointF dir = unit_or_up(from, to);
    const QPointF hit = to - dir * ATTACK_IMPACT_BACK;

    Element* copy = nullptr;
    QPointF half;
    if (source_uid.startsWith(R::HERO_UID_PREFIX)) {
        StyleBoxFlat ring;
        ring.bg_color = QColor(0x14, 0x10, 0x0c, 0xf0);
        ring.border_color = QColor(0xd4, 0xaf, 0x37);
        ring.set_border_width_all(2);
        ring.set_corner_radius_all(46);
        auto* panel = new StyleBoxElement(ring, _vfx_layer);
        panel->set_size(92, 92);
        const QImage portrait = visuals.value(source_uid).value(QStringLiteral("tex")).value<QImage>();
        if (!portrait.isNull()) {
            // Inside the gold border, cut round: the picture itself is square.
            auto* picture = new PictureRect(panel);
            picture->set_picture(portrait);
            picture->set_stretch(StretchMode::KeepAspectCentered);
            picture->set_rect(QRectF(2, 2, 88, 88));
            picture->set_clip(ClipShape::Ellipse);
            picture->set_clips_own_drawing(true);
        }
        copy = panel;
        half = QPointF(46, 46);
    } else {
        QJsonObject record = captured_data(visuals, source_uid);
        if (record.isEmpty()) {
            if (const BoardMinion* live = _board_tokens.value(source_uid)) {
                record = live->card_data;
            }
        }
        if (record.isEmpty()) {
            return;
        }
        auto* token = qobject_cast<BoardMinion*>(
            ElementTemplates::instance().instantiate(QString::fromLatin1(BoardMinion::TEMPLATE_NAME)));
        if (!token) {
            return;
        }
        token->configure_display_size(board_token_factor());
        token->has_played_summon = true;
        token->use_native_tooltip = false;
        token->set_pointer_mode(PointerMode::Ignore);
        _vfx_layer->add_child(token);
        token->setup(record, false, false);
        copy = token;
        half = QPointF(token->minimum_size().width() / 2, token->minimum_size().height() / 2);
    }
    copy->set_z_index(Z_STRIKER);
    copy->set_pivot(half);
    copy->set_position(from - half);

    _set_token_strike_hidden(source_uid, 1);
    // However the copy ends, its hide request closes with it.
    connect(copy, &QObject::destroyed, this,
            [this, source_uid] { _set_token_strike_hidden(source_uid, -1); });
    if (_sfx) {
        _sfx->play(QStringLiteral("swing"), 0.03);
    }

    const QPointF wind_up = from - dir * WIND_UP_BACK;
    const double tilt = std::clamp(dir.x() * 0.22, -0.22, 0.22);
    const bool hero_target = target_uid.startsWith(R::HERO_UID_PREFIX);
    auto impact = [this, to, dir, number, shield, target_uid, hero_target, number_shown] {
        if (_vfx_layer) {
            _spawn_collision_impact_vfx(to, dir, number_shown ? number : 0, shield);
        }
        const ImpactLook::Sound sound = ImpactLook::collision_sound(number, shield, hero_target);
        if (_sfx) {
            _sfx->play(sound.name, 0.0, sound.pitch, sound.volume_db);
        }
        if (hero_target) {
            const bool own = R::hero_index(target_uid) == R::viewer_index(_state);
            _play_hero_hit_impact(own ? _player_hero_btn : _enemy_hero_btn, shield);
        } else if (BoardMinion* token = _live_token(target_uid)) {
            token->play_hit_impact(dir, shield);
        }
    };
    auto back = [this, copy, source_uid, half] {
        const bool alive = source_uid.startsWith(R::HERO_UID_PREFIX) || _live_token(source_uid);
        if (alive) {
            const QPointF home = _get_entity_center(source_uid);
            const QPointF rest = found(home) ? _to_vfx_layer(home) - half : copy->position();
            Tween::create(copy)
                ->property(copy, "position", rest, 0.13)
                .ease(Easing::BackOut)
                .parallel()
                .property(copy, "scale", QPointF(1, 1), 0.13)
                .parallel()
                .property(copy, "rotation", 0.0, 0.13)
                .callback(copy, [copy] { copy->queue_free(); });
        } else {
            Tween::create(copy)
                ->property(copy, "scale", QPointF(0.72, 0.72), 0.12)
                .parallel()
                .property(copy, "opacity", 0.0, 0.12)
                .callback(copy, [copy] { copy->queue_free(); });
        }
    };
    Tween::create(copy)
        ->property(copy, "position", wind_up - half, 0.05)
        .ease(Easing::QuadOut)
        .parallel()
        .property(copy, "scale", QPointF(1.12, 1.12), 0.05)
        .property(copy, "position", hit - half, 0.11)
        .ease(Easing::ExpoIn)
        .parallel()
        .property(copy, "scale", QPointF(1.22, 1.22), 0.11)
        .parallel()
        .property(copy, "rotation", tilt, 0.11)
        .callback(this, impact)
        .interval(0.03)
        .callback(copy, back);
}

void BattleBoard::_show_attack_damage(const QString& target_uid, int number,
                                      const PreUpdateVisuals& visuals) {
    if (number <= 0 || !is_in_scene() || !_vfx_layer) {
        return;
    }
    const QPointF target = _get_entity_center(target_uid, visuals);
    if (found(target)) {
        _spawn_collision_impact_vfx(_to_vfx_layer(target), QPointF(0, -1), number, false);
    }
}

void BattleBoard::_spawn_collision_impact_vfx(QPointF point, QPointF direction, int number, bool shield) {
    if (_battle_effects) {
        _battle_effects->spawn_collision_impact(_vfx_layer, point, direction, number, shield);
    }
    const double shake = ImpactLook::collision_shake(number, shield);
    if (shake > 0) {
        _shake_arena(shake);
    }
}

void BattleBoard::_play_hero_hit_impact(HeroNiche* niche, bool shield) {
    if (!niche || !niche->is_in_scene()) {
        return;
    }
    niche->set_pivot_centered();
    niche->set_scale(1.14);
    niche->set_modulate(shield ? QVector4D(0.75f, 1.35f, 1.55f, 1.0f) : QVector4D(1.5f, 0.65f, 0.62f, 1.0f));
    Tween::create(niche, "hero_hit")
        ->property(niche, "scale", QPointF(1, 1), 0.22)
        .ease(Easing::BackOut)
        .parallel()
        .property(niche, "modulate", QVector4D(1, 1, 1, 1), 0.22);
}

// Hero powers.

void BattleBoard::_process_hero_power_events() {
    const int viewer = R::viewer_index(_state);
    for (const QJsonObject& event : R::recent_events(_state)) {
        const QString type = MatchEventType::type(event);
        const int side = R::hero_index(MatchEventType::source(event));
        HeroPowerButton* button = side < 0         ? nullptr
                                  : side == viewer ? _player_hero_power_btn
                                                   : _enemy_hero_power_btn;
        if (type == MatchEventType::ELIXIR_TRANSMUTE) {
            if (button) {
                button->play_elixir_transmute_spin(R::get_int(event, R::Kind::Event, u"value"));
            }
        } else if (type == MatchEventType::ALCHEMY_CORRODE || type == MatchEventType::COCOON_HATCHED ||
                   type == MatchEventType::ALCHEMY_CATALYZE) {
            if (BoardMinion* token = _live_token(MatchEventType::target(event))) {
                token->play_alchemy_vfx();
            }
        } else if (type == MatchEventType::HERO_POWER && button && !button->is_used()) {
            const bool own_figure = button->has_count_power() || button->has_hunter_power() ||
                                    button->has_tactical_power() || button->has_bishop_power() ||
                                    button->has_ginga_power() || button->has_warlock_power() ||
                                    button->has_invader_power() || button->has_alchemist_power() ||
                                    button->has_spore_power() || button->has_necro_power();
            if (!own_figure) {
                button->play_spin_flash();
            }
        }
    }
}
