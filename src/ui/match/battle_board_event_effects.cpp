// The generic effects of a snapshot's events: curved shots for the hits that neither a collision
// nor a class figure shows, bursts, halos and arcs for special events, the forge tag of a hand
// card and the flight of a played card's cost glyph.
#include "models/combat_event_reading.h"
#include "models/impact_look.h"
#include "models/match_counters.h"
#include "models/match_event_type.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/pirate_fleet_controller.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"
#include "ui/match/battle_effects_satellite.h"
#include "ui/match/shot_claims.h"

#include <cmath>
#include <optional>

using R = MatchRecords;

namespace {

// Each shot waits this much longer than the one before: the third starts at 0.13 seconds, the 64th
// at about 4.1.
constexpr double SHOT_STAGGER = 0.065;
// However many events one snapshot reports, it starts at most this many shots and presents at most
// this many other events; a real turn reports a few dozen events.
constexpr int MAX_SHOTS_PER_SNAPSHOT = 64;
constexpr int MAX_EFFECTS_PER_SNAPSHOT = 128;
constexpr double VOLLEY_LOCK_SECONDS = 0.36;

// The position lookups report a missing entity as (0, 0), so their results are tested with this
// before they are mapped to the effects layer; after mapping, the test would no longer mean
// anything.
bool found(QPointF point) {
    return point != QPointF(0, 0);
}

QColor rgba(double r, double g, double b, double a) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                            static_cast<float>(a));
}

// Returns a copy of the first record with this uid. An empty result means the card is not on that
// player's board, which callers use to tell the sides apart.
std::optional<QJsonObject> board_record(const QJsonObject& player, const QString& uid) {
    for (const QJsonObject& minion : R::board(player)) {
        if (R::uid(minion, u"uid") == uid) {
            return minion;
        }
    }
    return std::nullopt;
}

} // namespace

// Common end of projectile shots and showcase flashes. The shake depends on value and type alone,
// so the arena can shake even when there is no effects satellite to draw the impact.
void BattleBoard::_spawn_shot_impact_vfx(const QPointF& point, int value, const QString& type,
                                         const QColor& core, const QColor& glow) {
    if (!_vfx_layer) {
        return;
    }
    if (_battle_effects) {
        _battle_effects->spawn_shot_impact(_vfx_layer, point, value, type, core, glow);
    }
    const double shake = ImpactLook::shot_shake(value, type);
    if (shake > 0) {
        _shake_arena(shake);
    }
}

void BattleBoard::_spawn_conjure_burst_vfx(const QPointF& point, double delay) {
    if (_battle_effects && _vfx_layer) {
        _battle_effects->spawn_conjure_burst(_vfx_layer, point, delay);
    }
}

// Walks the events in their reported order. Hits become staggered projectiles unless something
// else already shows them; all other events go to _present_generic_event. The two kinds have
// separate quotas, so a flood of one cannot use up the other's.
void BattleBoard::_process_shot_and_condition_events(const PreUpdateVisuals& visuals, const Sides& sides) {
    if (!is_in_scene() || !_vfx_layer) {
        return;
    }
    const QList<QJsonObject> events = R::recent_events(_state);
    if (events.isEmpty()) {
        return;
    }
    // Collected from the whole list before the loop, so a hit can be matched with its attack
    // wherever the two stand in the snapshot.
    const QSet<QString> attack_pairs = CombatEventReading::attack_pairs(events);
    ShotClaims claims;
    // Must run before the loop: claims starts empty, is filled here, and is consulted below to
    // leave out hits that a rig already presents.
    _start_rig_jobs(events, visuals, sides, claims);
    const bool corrupted =
        Json::get_bool(sides.me, u"is_corrupted") || Json::get_bool(sides.opp, u"is_corrupted");
    int shots = 0;
    int effects = 0;
    for (const QJsonObject& event : events) {
        const QString type = MatchEventType::type(event);
        if (!CombatEventReading::is_hit(type)) {
            if (effects < MAX_EFFECTS_PER_SNAPSHOT) {
                ++effects;
                _present_generic_event(event, visuals, sides);
            }
            continue;
        }
        // Skips this hit but keeps looping, since later events of other kinds may still be within
        // their own quota.
        if (shots >= MAX_SHOTS_PER_SNAPSHOT) {
            continue;
        }
        const QString source_uid = MatchEventType::source(event);
        const QString target_uid = MatchEventType::target(event);
        // The order matters: the uids are tested first because the pair key is built from them,
        // and consume is asked before the generic test, so a claimed hit is dropped whatever that
        // test would say.
        if (source_uid.isEmpty() || target_uid.isEmpty() ||
            claims.consume(type, CombatEventReading::pair_key(source_uid, target_uid)) ||
            !CombatEventReading::is_generic_shot(event, attack_pairs)) {
            continue;
        }
        const QPointF from = _get_shot_origin_center(source_uid, visuals);
        const QPointF to = _get_shot_target_center(target_uid, visuals);
        // A hit without both positions is dropped before the counter moves, so it leaves no gap in
        // the stagger and takes nothing from the quota.
        if (!found(from) || !found(to)) {
            continue;
        }
        const int hero = R::hero_index(source_uid);
        auto card_is_count = [&](const QJsonObject& player) {
            const auto record = board_record(player, source_uid);
            return record && R::card_id(*record) == u"conde_o_conde";
        };
        // True when the source is that card on either board, or a hero whose own side has the
        // counter above zero. The viewer's hero is checked against sides.me, the other hero
        // against sides.opp; a negative index means the source is no hero.
        const bool count_shot =
            card_is_count(sides.me) || card_is_count(sides.opp) ||
            (hero == sides.viewer && MatchCounters::get(sides.me, MatchCounters::CONDE_SOVEREIGN) > 0) ||
            (hero >= 0 && hero != sides.viewer &&
             MatchCounters::get(sides.opp, MatchCounters::CONDE_SOVEREIGN) > 0);
        QColor core;
        QColor glow;
        // The first match decides: a heal keeps its green even from a count source, and a shield
        // break from a count source gets the count colours instead of the blue ones.
        if (type == MatchEventType::HEAL) {
            core = QColor(QStringLiteral("#D8FFE8"));
            glow = QColor(QStringLiteral("#4BE88E"));
        } else if (count_shot) {
            core = QColor(QStringLiteral("#FFE694"));
            glow = QColor(QStringLiteral("#FF2E54"));
        } else if (type == MatchEventType::SHIELD_BREAK) {
            core = QColor(QStringLiteral("#D4FAFF"));
            glow = QColor(QStringLiteral("#5CE6FF"));
        } else {
            core = QColor(QStringLiteral("#FFE9A6"));
            glow = QColor(QStringLiteral("#FF683B"));
        }
        const QString message = R::get_string(event, R::Kind::Event, u"message");
        // Recolours the glow alone; the core stays as chosen above. It applies to plain damage
        // that comes from a hero or whose message contains the text, which is matched with case
        // and accent.
        if (!count_shot && corrupted && type == MatchEventType::DAMAGE &&
            (message.contains(QStringLiteral("Gélid")) || source_uid.startsWith(R::HERO_UID_PREFIX))) {
            glow = QColor(QStringLiteral("#5CD6FF"));
        }
        // The delay uses the counter before it is raised, so the first shot of a snapshot leaves
        // at once.
        _spawn_projectile_shot(_to_vfx_layer(from), _to_vfx_layer(to),
                               R::get_int(event, R::Kind::Event, u"value"), type, core, glow,
                               SHOT_STAGGER * shots, target_uid);
        ++shots;
    }
}

// Picks one presentation by event type; a type without a branch shows nothing. The lambdas capture
// by reference, which holds because they are called here and not stored. Anything deferred would
// need copies, as in _spawn_projectile_shot.
void BattleBoard::_present_generic_event(const QJsonObject& event, const PreUpdateVisuals& visuals,
                                         const Sides& sides) {
    const QString type = MatchEventType::type(event);
    const QString source_uid = MatchEventType::source(event);
    const QString target_uid = MatchEventType::target(event);
    const QString message = R::get_string(event, R::Kind::Event, u"message");
    auto target_point = [&] { return _get_shot_target_center(target_uid, visuals); };
    auto origin_point = [&](const QString& uid) { return _get_shot_origin_center(uid, visuals); };
    // For events whose target has no position on screen: the effect then appears at the source.
    auto target_or_origin = [&] {
        const QPointF at = target_point();
        return found(at) ? at : origin_point(source_uid);
    };
    // Does nothing without a position, but shakes even when the satellite is absent. The colours
    // are plain ASCII names and can go through fromLatin1; the banner is a QString because it
    // carries symbols outside Latin-1.
    auto themed = [&](QPointF at, const char* core, const char* second, const QString& banner, bool twice,
                      double shake) {
        if (!found(at)) {
            return;
        }
        if (_battle_effects) {
            _battle_effects->spawn_themed_burst(_vfx_layer, _to_vfx_layer(at),
                                                QColor(QString::fromLatin1(core)),
                                                QColor(QString::fromLatin1(second)), banner, twice);
        }
        if (shake > 0) {
            _shake_arena(shake);
        }
    };
    auto halo = [&](QPointF at, const QString& title, double shake) {
        if (!found(at)) {
            return;
        }
        if (_battle_effects) {
            _battle_effects->spawn_condition_trigger(_vfx_layer, _to_vfx_layer(at), title);
        }
        if (shake > 0) {
            _shake_arena(shake);
        }
    };

    if (type == MatchEventType::CANNON_VOLLEY) {
        const QPointF at = target_point();
        if (found(at)) {
            PirateFleetController::spawn_cannon_volley_vfx(_vfx_layer, _to_vfx_layer(at));
        }
        // The token's own animation and the clock lock do not depend on the target point, so both
        // still happen when no position was found.
        if (BoardMinion* token = _live_token(target_uid)) {
            token->play_cannon_volley_vfx();
        }
        _lock_clock_for_duration(VOLLEY_LOCK_SECONDS);
    } else if (type == MatchEventType::PLAY_CARD) {
        _handle_play_card_vfx(event, visuals, sides);
    } else if (type == MatchEventType::HAND_FORGE) {
        _handle_hand_forge_vfx(source_uid, target_uid, message);
    } else if (type == MatchEventType::HERO_TRANSFORM) {
        themed(target_point(), "#70F5FF", "#2E8B57", QStringLiteral("❄ ") + message, true, 7.5);
    } else if (type == MatchEventType::RELIC_FOUND) {
        const int hero = R::hero_index(target_uid);
        HeroPowerButton* button = hero < 0               ? nullptr
                                  : hero == sides.viewer ? _player_hero_power_btn
                                                         : _enemy_hero_power_btn;
        // A hero whose power button has the count power gets no burst here. If the target is no
        // hero, button is null and the burst is shown.
        if (!(button && button->has_count_power())) {
            themed(target_or_origin(), "#FF4D6D", "#FFD166", QStringLiteral("♦ ") + message, false, 4.8);
        }
    } else if (type == MatchEventType::STONE_FORGED) {
        themed(target_or_origin(), "#FFD166", "#59FFC8", QStringLiteral("✦ ") + message, true, 4.8);
    } else if (type == MatchEventType::MAYOR_REDIRECT) {
        const QPointF at = target_point();
        if (!found(at)) {
            return;
        }
        const QPointF from = origin_point(source_uid);
        // The arc needs two different entities with known positions. The banner below needs just
        // the target, so a redirect without a visible source is still announced.
        if (found(from) && source_uid != target_uid && _battle_effects) {
            _battle_effects->spawn_redirect_arc(_vfx_layer, _to_vfx_layer(from), _to_vfx_layer(at),
                                                QColor(QStringLiteral("#FFD166")));
        }
        themed(at, "#FFD166", "#FFF0A6", QStringLiteral("↪ DESVIO DE ALVO!"), false, 0);
    } else if (type == MatchEventType::INCUBATE_ADVANCE) {
        const QPointF at = target_or_origin();
        if (found(at) && _battle_effects) {
            _battle_effects->spawn_expanding_ring(
                _vfx_layer, _to_vfx_layer(at),
                {86, rgba(0.35, 1.0, 0.78, 0.22), QColor(QStringLiteral("#59FFC8")), 1.38, 0.28, 3, 46, 0.0});
        }
    } else if (type == MatchEventType::BOUNCE) {
        const QPointF at = origin_point(source_uid);
        // The source position is required, as ring and sparks start there; the arc at the end is
        // added if the target has a position too.
        if (!found(at) || !_battle_effects) {
            return;
        }
        const QColor blue(QStringLiteral("#78E8FF"));
        const QPointF local = _to_vfx_layer(at);
        _battle_effects->spawn_expanding_ring(_vfx_layer, local,
                                              {90, rgba(0.45, 0.92, 1.0, 0.2), blue, 1.45, 0.3, 3, 46, 0.0});
        _battle_effects->spawn_radial_sparks(_vfx_layer, local,
                                             {6, 44, blue, QColor(QStringLiteral("#FFE57F")), 0.28, 47, 0.0});
        const QPointF to = target_point();
        if (found(to)) {
            _battle_effects->spawn_redirect_arc(_vfx_layer, local, _to_vfx_layer(to), blue);
        }
    } else if (type == MatchEventType::CONDITION_TRIGGERED) {
        // The condition belongs to the source when one is named, otherwise to the target. Its
        // origin lookup is tried first, then the target lookup, which is the last chance for a
        // position.
        const QString focal = source_uid.isEmpty() ? target_uid : source_uid;
        const QPointF at = origin_point(focal);
        halo(found(at) ? at : target_point(), QStringLiteral("✦ CONDIÇÃO ATIVADA!"), 0);
    } else if (type == MatchEventType::ORIXA_BLESSING || type == MatchEventType::CONDE_AWAKENED) {
        // The blessed or awakened entity is the event's target, yet it is looked up as an origin
        // first and as a target if that fails.
        const QPointF at = origin_point(target_uid);
        halo(found(at) ? at : target_point(),
             type == MatchEventType::ORIXA_BLESSING ? QStringLiteral("✦ BÊNÇÃO ETERNA!")
                                                    : QStringLiteral("👑 O CONDE DESPERTOU!"),
             7.8);
    }
}

// Starts the projectile and leaves everything that belongs to the hit, meaning impact, sound and
// reaction, to a callback for its arrival. Source and target are already in layer coordinates.
void BattleBoard::_spawn_projectile_shot(QPointF source, QPointF target, int value, const QString& type,
                                         QColor core, QColor glow, double delay, const QString& target_uid) {
    if (!_battle_effects || !_vfx_layer) {
        return;
    }
    // Unit vector of the flight, used for the recoil. From (100, 400) to (400, 0) the difference
    // is (300, -400), the length 500 and the result (0.6, -0.8). A distance of 1 or less gives
    // straight up, which also avoids dividing by zero.
    const QPointF dir = [&] {
        const QPointF d = target - source;
        const double length = std::hypot(d.x(), d.y());
        return length <= 1.0 ? QPointF(0, -1) : d / length;
    }();
    // The callback runs after this method has returned and the board may be gone by then, so it
    // holds a guarded pointer and copies of all its values.
    QPointer<BattleBoard> self(this);
    _battle_effects->spawn_projectile_shot(_vfx_layer, source, target, core, glow, delay,
                                           [self, target, value, type, core, glow, target_uid, dir] {
                                               if (!self || !self->_vfx_layer) {
                                                   return;
                                               }
                                               self->_spawn_shot_impact_vfx(target, value, type, core, glow);
                                               if (self->_sfx) {
                                                   // The type is tested before the target, so healing a
                                                   // hero sounds as a heal and a shield broken on a
                                                   // hero as a shield; hero_hit is left for the other
                                                   // hits.
                                                   if (type == MatchEventType::HEAL) {
                                                       self->_sfx->play(QStringLiteral("heal"));
                                                   } else if (type == MatchEventType::SHIELD_BREAK) {
                                                       self->_sfx->play(QStringLiteral("shield"));
                                                   } else if (target_uid.startsWith(R::HERO_UID_PREFIX)) {
                                                       self->_sfx->play(QStringLiteral("hero_hit"), 0.0, 1.06,
                                                                        -4.0);
                                                   } else {
                                                       self->_sfx->play(QStringLiteral("shot_hit"));
                                                   }
                                               }
                                               self->_react_to_shot(target_uid, type, dir);
                                           });
}

// Looks the target up by uid when the shot lands, not when it was fired, because the board may
// have changed in between. If neither a hero niche nor a live token is found, nothing moves.
void BattleBoard::_react_to_shot(const QString& target_uid, const QString& type, QPointF direction) {
    const int hero = R::hero_index(target_uid);
    HeroNiche* niche = hero < 0                          ? nullptr
                       : hero == R::viewer_index(_state) ? _player_hero_btn
                                                         : _enemy_hero_btn;
    BoardMinion* token = _live_token(target_uid);
    if (type == MatchEventType::HEAL) {
        Element* target = niche ? static_cast<Element*>(niche) : token;
        if (!target) {
            return;
        }
        // Centres the pivot first so that the pop grows evenly around the middle.
        target->set_pivot_centered();
        Tween::create(target, "soft_pop")
            ->property(target, "scale", QPointF(1.08, 1.08), 0.08)
            .property(target, "scale", QPointF(1, 1), 0.12);
        return;
    }
    const bool shield = type == MatchEventType::SHIELD_BREAK;
    if (niche) {
        _play_hero_hit_impact(niche, shield);
    } else if (token) {
        token->play_hit_impact(direction, shield);
    }
}

void BattleBoard::_handle_hand_forge_vfx(const QString& source_uid, const QString& target_uid,
                                         const QString& message) {
    // The tag is worked out once and serves both outcomes: the pulse on the viewer's own card, or
    // the banner over the opponent's hand.
    const QString tag = CombatEventReading::forge_tag(message);
    for (CardUI* card : _hand_card_uis) {
        const QString uid = R::uid(card->card_data, u"uid");
        if (!card || uid.isEmpty() || (uid != source_uid && uid != target_uid)) {
            continue;
        }
        card->play_hand_forge_pulse(tag);
        if (_battle_effects) {
            _battle_effects->spawn_radial_sparks(
                _vfx_layer, _to_vfx_layer(_center_of(card)),
                {6, 52, QColor(QStringLiteral("#FFE57F")), QColor(QStringLiteral("#FFB347")), 0.32, 50, 0.0});
        }
        return;
    }
    // Reached when no card in the viewer's hand matches either uid, so the forge is shown at the
    // opponent's row, or near the top centre while that row has no position.
    const QPointF at = _is_placed(_enemy_hand_row) ? _center_of(_enemy_hand_row) : QPointF(960, 48);
    if (_battle_effects) {
        _battle_effects->spawn_themed_burst(_vfx_layer, _to_vfx_layer(at), QColor(QStringLiteral("#FFB347")),
                                            QColor(QStringLiteral("#FFE57F")), tag, false);
    }
}

// Decides whose play this was, then shows either an arc from the viewer's card already on the
// board to its target, or the cost glyph flying from a hand to the target or the board. The uid is
// looked up on the boards first; the remembered last play and the message text serve as further
// evidence.
void BattleBoard::_handle_play_card_vfx(const QJsonObject& event, const PreUpdateVisuals& visuals,
                                        const Sides& sides) {
    const QString uid = MatchEventType::source(event);
    const QString target_uid = MatchEventType::target(event);
    const QString message = R::get_string(event, R::Kind::Event, u"message");
    const int cost = R::get_int(event, R::Kind::Event, u"value");
    const auto own_record = board_record(sides.me, uid);
    // Searched only if the viewer's board has no match, so at most one of the two records is set.
    const auto opp_record = own_record ? std::nullopt : board_record(sides.opp, uid);
    const bool last_played = !_last_played_card_uid.isEmpty() && uid == _last_played_card_uid;
    bool own = !opp_record && (own_record || last_played);
    if (!own && !own_record && !opp_record) {
        // The name prefix tells the sides apart only when the two names differ.
        const QString my_name = Json::get_string(sides.me, u"name");
        const QString their_name = Json::get_string(sides.opp, u"name");
        // With equal names, or an empty one for the viewer, own stays false and the play is shown
        // as the opponent's.
        own = !my_name.isEmpty() && my_name != their_name &&
              message.startsWith(my_name + QStringLiteral(" jogou "));
    }
    const auto record = own_record ? own_record : opp_record;
    // Rarity is read from the board record, so a card found on neither board gets the ordinary
    // colours and no shake.
    const bool legendary = record && (Json::get_string(*record, u"rarity") == u"LENDARIA" ||
                                      Json::get_bool(*record, u"is_patron"));
    if (legendary) {
        _shake_arena(5.5);
    }
    // The viewer's card is already on the board, so no glyph flies; a targeted play gets an arc
    // from the card instead.
    if (own_record) {
        if (!target_uid.isEmpty()) {
            const QPointF from = _resolve_board_row_entity_center(uid);
            const QPointF to = _get_shot_target_center(target_uid, visuals);
            if (found(from) && found(to) && _battle_effects && _vfx_layer) {
                _battle_effects->spawn_redirect_arc(_vfx_layer, _to_vfx_layer(from), _to_vfx_layer(to),
                                                    QColor(QStringLiteral("#FFE066")));
            }
        } else if (last_played) {
            _last_played_origin_pos = QPointF();
        }
        return;
    }
    QPointF origin;
    if (own) {
        // The remembered start point serves one glyph and is then reset to (0, 0), which found()
        // reads as missing, so the next play falls back to the hand.
        if (last_played && found(_last_played_origin_pos)) {
            origin = _last_played_origin_pos;
            _last_played_origin_pos = QPointF();
        } else if (_is_placed(_player_hand_container)) {
            // Middle of the hand's width, 40 below its top: a container at (400, 850) that is 800
            // wide gives (800, 890).
            origin = _player_hand_container->global_position() +
                     QPointF(_player_hand_container->size().width() / 2, 40);
        } else {
            origin = QPointF(960, 880);
        }
    } else {
        origin = _is_placed(_enemy_hand_row) ? _center_of(_enemy_hand_row) : QPointF(960, 48);
    }
    QPointF destination;
    if (!target_uid.isEmpty()) {
        destination = _get_shot_target_center(target_uid, visuals);
    } else if (opp_record) {
        destination = _resolve_board_row_entity_center(uid);
    }
    // No target position and no board slot, as for an untargeted card that is on neither board:
    // the glyph goes to the middle of the screen, lower for the viewer (520) than for the opponent
    // (380).
    if (!found(destination)) {
        destination = own ? QPointF(960, 520) : QPointF(960, 380);
    }
    BattleEffectsSatellite::Glyph glyph;
    glyph.origin = _to_vfx_layer(origin);
    glyph.destination = _to_vfx_layer(destination);
    // Legendary gold overrides the colour of the side; otherwise blue marks the viewer and red the
    // opponent.
    glyph.accent = QColor(legendary ? QStringLiteral("#FFE066")
                          : own     ? QStringLiteral("#5CE6FF")
                                    : QStringLiteral("#FF7A6B"));
    glyph.second = QColor(legendary ? QStringLiteral("#FFF3A6")
                          : own     ? QStringLiteral("#A6F6FF")
                                    : QStringLiteral("#FFB4A8"));
    glyph.cost = cost;
    glyph.seconds = opp_record ? 0.2 : 0.24;
    glyph.spark_count = legendary ? 7 : 5;
    if (_battle_effects && _vfx_layer) {
        _battle_effects->spawn_cost_glyph(_vfx_layer, glyph);
    }
}
