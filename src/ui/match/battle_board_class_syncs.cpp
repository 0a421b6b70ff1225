// What only a snapshot's events tell the class figures beyond the counts the hero power buttons
// hand them: where a death happened (so that a soul or a relic flies from that spot), the Count's
// whisper, relics and pact seal, the warlock's tribute aim while its choice is open, and the
// hunter's power re-armed by a death.
#include "models/match_counters.h"
#include "models/match_event_type.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/label.h"
#include "platform/time/clock_waits.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/match/battle_board.h"

#include <algorithm>
#include <functional>

namespace {

using E = MatchEventType;

using R = MatchRecords;

constexpr int MAX_SOULS = 5;

// A default QPointF stands for "no spot" throughout this code, so the origin itself cannot serve
// as the start or end of a flight.
bool found(QPointF point) {
    return point != QPointF(0, 0);
}

// Counts from `from` toward `goal`, one for each death whose spot is found, and flies each from its
// spot with the count it brings; the count reached.
int fly_from_deaths(const QList<QJsonObject>& events, int from, int goal,
                    const std::function<QPointF(const QString&)>& spot_of,
                    const std::function<void(QPointF, int)>& fly) {
    // With from 2, goal 4 and three deaths of which the second has no spot, the flights carry 3
    // and 4 and the result is 4. With one spot found the result is 3, and the caller can see the
    // gap to its goal.
    int k = from;
    for (const QJsonObject& event : events) {
        if (k >= goal) {
            break;
        }
        const QString dead = E::target(event);
        // The spot is looked up just for deaths that name a target; every other event gets the
        // empty point and is passed over.
        const QPointF spot = E::type(event) == E::DEATH && !dead.isEmpty() ? spot_of(dead) : QPointF();
        if (found(spot)) {
            fly(spot, ++k);
        }
    }
    return k;
}

// The pointer is taken by value so that it lives in the coroutine across the wait. The rig may be
// destroyed meanwhile; QPointer then turns null and the pulse is dropped.
Task<> pulse_later(QPointer<HeroPowerRig> rig, double seconds) {
    co_await wait_seconds(seconds);
    if (rig) {
        rig->pulse_recharge();
    }
}

} // namespace

// The events are read from _state, so _state must already hold the snapshot being shown, while
// visuals holds what was on screen before it.
void BattleBoard::_sync_class_events(const PreUpdateVisuals& visuals, const Sides& sides) {
    const QList<QJsonObject> events = R::recent_events(_state);
    _sync_necro_deaths(events, visuals, sides);
    _sync_count_events(events, visuals, sides);
}

void BattleBoard::_sync_warlock_souls(const QList<QJsonObject>& events, const PreUpdateVisuals& visuals,
                                      const Sides& sides) {
    const auto spot_of = [this, &visuals](const QString& uid) {
        return _get_shot_target_center(uid, visuals);
    };
    for (const int side : {0, 1}) {
        HeroPowerButton* btn = side == 0 ? _player_hero_power_btn : _enemy_hero_power_btn;
        if (!btn || !btn->has_warlock_power()) {
            continue;
        }
        HeroPowerRig* rig = btn->warlock_power();
        const QJsonObject& player = side == 0 ? sides.me : sides.opp;
        const int owner = side == 0 ? sides.viewer : sides.opponent;
        // Souls still flying count as shown, so a second snapshot does not launch them again. With
        // 2 lit, 1 in flight and 4 in the snapshot, shown is 3 and one new soul flies with count
        // 4. Spending is shown once no soul is in flight.
        const int lit = rig->soul_fragments();
        const int shown = lit + rig->souls_in_flight();
        const int now = std::clamp(Json::get_int(player, u"soul_fragments"), 0, MAX_SOULS);
        if (now > shown) {
            fly_from_deaths(events, shown, now, spot_of,
                            [rig](QPointF spot, int k) { rig->harvest_soul_from(spot, k); });
        } else if (now < lit && rig->souls_in_flight() == 0) {
            // Spent: the orbs fly to the first hit that is not on the owner's own hero.
            QPointF to;
            // A hit whose place cannot be found does not end the search; the next damage event is
            // tried.
            for (const QJsonObject& event : events) {
                const QString target = R::uid(event, u"target_uid");
                if (E::type(event) == E::DAMAGE && !target.isEmpty() && target != R::hero_uid(owner)) {
                    to = _get_shot_target_center(target, visuals);
                    if (found(to)) {
                        break;
                    }
                }
            }
            // With no usable hit, the orbs go to the opposing hero. Player indexes are 0 and 1, so
            // 1 - owner is the other one.
            if (!found(to)) {
                to = _get_shot_target_center(R::hero_uid(1 - owner), visuals);
            }
            // With 5 lit and 2 left in the snapshot, 3 orbs are consumed.
            rig->consume_souls(lit - now, to);
        }
    }
}

void BattleBoard::_sync_necro_deaths(const QList<QJsonObject>& events, const PreUpdateVisuals& visuals,
                                     const Sides& sides) {
    const auto spot_of = [this, &visuals](const QString& uid) {
        return _get_shot_target_center(uid, visuals);
    };
    for (const int side : {0, 1}) {
        HeroPowerButton* btn = side == 0 ? _player_hero_power_btn : _enemy_hero_power_btn;
        if (!btn || !btn->has_necro_power()) {
            continue;
        }
        HeroPowerRig* rig = btn->necro_power();
        const int now = MatchCounters::get(side == 0 ? sides.me : sides.opp, MatchCounters::NEC_DEATHS, 0);
        // Deaths whose souls are still on the way are included, so that each is counted once.
        const int shown = rig->total_deaths() + rig->souls_in_flight();
        if (now <= shown) {
            continue; // a lower count was already applied by the button
        }
        const int k = fly_from_deaths(events, shown, now, spot_of, [rig](QPointF spot, int count) {
            rig->record_minion_death_from(spot, count);
        });
        // Deaths without a known spot have no flight, so the total is set directly. With 3 shown,
        // 6 in the snapshot and two spots found, k ends at 5 and set_deaths brings the rig to 6.
        if (k < now) {
            rig->set_deaths(now, true);
        }
    }
}

void BattleBoard::_sync_count_events(const QList<QJsonObject>& events, const PreUpdateVisuals& visuals,
                                     const Sides& sides) {
    for (const int side : {0, 1}) {
        HeroPowerButton* btn = side == 0 ? _player_hero_power_btn : _enemy_hero_power_btn;
        if (!btn || !btn->has_count_power()) {
            continue;
        }
        HeroPowerRig* rig = btn->count_power();
        rig->set_chess_clock(this);
        const QJsonObject& player = side == 0 ? sides.me : sides.opp;
        const QString hero = R::hero_uid(side == 0 ? sides.viewer : sides.opponent);
        // Progress may be absent: the relic search below then works on an empty object, and the
        // final sync is skipped.
        const std::optional<QJsonObject> progress = R::conde_progress(player);
        for (const QJsonObject& event : events) {
            const QString type = E::type(event);
            const QString source = R::uid(event, u"source_uid");
            const QString target = R::uid(event, u"target_uid");
            // A hero power event counts as the whisper when it comes from this side's hero and its
            // message holds the mark.
            if (type == E::HERO_POWER && source == hero &&
                R::get_string(event, R::Kind::Event, u"message").contains(E::WHISPER_MARK)) {
                rig->cast_sussurro_das_sombras();
            } else if (type == E::RELIC_FOUND && target == hero) {
                // The event names the source by uid, while the relic is looked up by card id, so
                // the minion is searched on this side's board. If it is not there, card_id stays
                // empty.
                QString card_id;
                for (const QJsonObject& minion : R::board(player)) {
                    if (!source.isEmpty() && R::uid(minion, u"uid") == source) {
                        card_id = R::card_id(minion);
                    }
                }
                int index = rig->devotee_relic_index(card_id);
                // An index of -1 means that the card points to no relic; the first summoned one
                // not yet lit is used instead.
                if (index == -1) {
                    index = rig->first_unlit_summoned(progress.value_or(QJsonObject()));
                }
                QPointF from = source.isEmpty() ? QPointF() : _get_shot_target_center(source, visuals);
                // The start is sought among the visuals from before the update, then in the board
                // rows. If both fail, the infinite point tells the rig that there is no start.
                if (!found(from)) {
                    from = _resolve_board_row_entity_center(source);
                }
                rig->activate_relic(index, found(from) ? from : RigJob::infinite_point());
            } else if (type == E::CONDE_PACT && target == hero) {
                const QPointF start = btn->to_global(btn->rect().center()) + QPointF(-140, 0);
                // The viewer's seal flies to the deck label. For the other side, or without that
                // label, it ends at (-200, -40) from the button's centre.
                const QPointF to = side == 0 && _player_deck_lbl
                                       ? _player_deck_lbl->global_position() + QPointF(38, -8)
                                       : start + QPointF(-60, -40);
                rig->trigger_pacto_de_eternidade(start, to);
            }
        }
        // Progress is applied after the events, because the search for an unlit relic above must
        // see the rig as it was before this snapshot's totals.
        if (progress) {
            rig->sync_progress(*progress, true);
        }
    }
}

void BattleBoard::_sync_warlock_tribute_aim(const QJsonObject& choice, int viewer) {
    if (!_player_hero_power_btn || !_player_hero_power_btn->has_warlock_power()) {
        return;
    }
    HeroPowerRig* rig = _player_hero_power_btn->warlock_power();
    // An empty choice counts as not choosing, so the aim ends when the choice disappears. Checking
    // is_aiming on both branches keeps repeated snapshots from starting or cancelling it twice.
    const bool choosing =
        !choice.isEmpty() &&
        R::get_string(choice, R::Kind::Choice, u"mode").startsWith(QStringLiteral("CIPRIANO_")) &&
        R::choice_player_index(choice, viewer) == viewer;
    if (choosing && !rig->is_aiming()) {
        rig->begin_manual_aim();
    } else if (!choosing && rig->is_aiming()) {
        rig->cancel_manual_aim();
    }
}

void BattleBoard::_check_hunter_recharge(const QList<QJsonObject>& events) {
    const int viewer = R::viewer_index(_state);
    // The remembered use is tied to match and turn. A flag stored in turn 4 does not match the key
    // of turn 5, so the ordinary refresh at a new turn is not taken for a re-arm.
    const QString turn_key =
        QStringLiteral("%1:%2").arg(R::match_id(_state)).arg(Json::get_int(_state, u"global_turn_number", 1));
    bool death = false;
    // Heroes whose power fired in this snapshot. When firing and re-arming arrive together, the
    // stored flag has not seen the power as used, and this set fills that gap.
    QSet<QString> powered;
    for (const QJsonObject& event : events) {
        const QString type = E::type(event);
        death = death || type == E::DEATH;
        if (type == E::HERO_POWER) {
            powered.insert(R::uid(event, u"source_uid"));
        }
    }
    const QJsonArray players = Json::get_array(_state, u"players");
    for (const int index : {0, 1}) {
        HeroPowerButton* btn = _owner_button(index, viewer);
        if (index >= players.size() || !players.at(index).isObject() || !btn || !btn->has_hunter_power()) {
            continue;
        }
        const bool used = Json::get_bool(players.at(index).toObject(), u"hero_power_used_this_turn");
        const auto memory = _hunter_used_by_player.value(index);
        const bool was_used = memory.first == turn_key && memory.second;
        const bool fired_now = powered.contains(R::hero_uid(index));
        // A re-arm needs a death, a power that is free now, and proof that it was used this turn:
        // from memory or from this snapshot's events.
        if (death && !used && (was_used || fired_now)) {
            // Re-armed by a death; the arrow lands first when it flew in this snapshot.
            pulse_later(btn->hunter_power(), fired_now ? 0.75 : 0.05);
            if (_sfx) {
                _sfx->play(QStringLiteral("buff"), fired_now ? 0.8 : 0.35);
            }
        }
        // Stored after the comparison above; storing it earlier would overwrite the state that
        // was_used is read from.
        _hunter_used_by_player.insert(index, {turn_key, used});
    }
}
