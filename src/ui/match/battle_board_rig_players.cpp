// The players of the class figures' jobs: each plays its list on the figure of one hero power
// button, one job after another, under one clock lock, and hands the figure the callbacks that
// draw the impact numbers, pulse the tokens and shake the arena when a hit lands. A player stops
// when its figure is freed or leaves the screen, and gives its lock back then too.
#include "models/match_event_type.h"
#include "models/match_records.h"
#include "platform/scene/controls/box_container.h"
#include "platform/time/clock_waits.h"
#include "platform/time/tween.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"

#include <QVector3D>
#include <algorithm>

namespace {

using E = MatchEventType;

using R = MatchRecords;
using RigTurns = QHash<const HeroPowerRig*, QPair<int, int>>;

// The point (0, 0) doubles as "no position": it equals a default QPointF, which the players below
// use when there is no uid to look up.
bool found(QPointF point) {
    return point != QPointF(0, 0);
}

// The QPointer turns null once the figure is destroyed, and a living figure outside the scene
// fails too. Because a figure can go during any wait, the players ask again after a co_await
// instead of keeping the answer.
bool alive(const QPointer<HeroPowerRig>& rig) {
    return rig && rig->is_in_scene();
}

QColor hex(const char* code) {
    return QColor(QString::fromLatin1(code));
}

QPointF screen_centre(const Element* element) {
    return element->to_global(element->rect().center());
}

// Players that share one figure take turns in the order they started.
int take_turn(RigTurns& turns, const HeroPowerRig* rig) {
    // In the pair, first counts the tickets handed out and second is the ticket now being served.
    // An unknown figure starts at (0, 0), so its first player draws ticket 0 and runs at once,
    // while the next draws 1 and waits until end_turn raises second to 1.
    return turns[rig].first++;
}
// value() reads without inserting, so polling each frame adds no entries. The pointer serves only
// as a hash key and is not dereferenced, so it still works after the figure is freed.
bool is_turn(const RigTurns& turns, const HeroPowerRig* rig, int ticket) {
    return turns.value(rig).second == ticket;
}
void end_turn(RigTurns& turns, const HeroPowerRig* rig) {
    QPair<int, int>& turn = turns[rig];
    // With two tickets out, the first end gives second = 1 and keeps the entry; the second end
    // gives 2 >= 2 and removes it, so numbering starts again from 0. Without the removal, freed
    // figures would leave their keys behind.
    if (++turn.second >= turn.first) {
        turns.remove(rig);
    }
}

const QVector3D MYCELIUM_RING(0.95f, 1.3f, 0.5f);

} // namespace

// Turns a screen point into effect layer coordinates before spawning the number. Without an effect
// layer nothing is drawn, but the callers still shake the arena.
void BattleBoard::_rig_impact(QPointF screen_point, int value, const QString& type, const QColor& core,
                              const QColor& glow) {
    if (_vfx_layer) {
        _spawn_shot_impact_vfx(_to_vfx_layer(screen_point), value, type, core, glow);
    }
}

// The list is taken by value so that the coroutine owns it across its waits; a reference could
// dangle once the caller has returned.
Task<> BattleBoard::_play_deck_cannon_sequence(HeroPowerButton* btn, QList<RigJob::Hit> shots) {
    if (!btn || !btn->has_deck_cannon() || shots.isEmpty()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->deck_cannon();
    // The raw pointer is kept beside the QPointer because the latter becomes null when the figure
    // is freed, and end_turn must still find the same queue entry.
    const HeroPowerRig* key = rig.data();
    push_animation_lock();
    // Read straight after the push, so that the pop at the end names the lock generation this
    // player took and not one current by then.
    const int lock = animation_lock_generation();
    // A later list for the same cannon waits: both would hear every impact.
    const int ticket = take_turn(_rig_turns, key);
    while (alive(rig) && !is_turn(_rig_turns, key, ticket)) {
        co_await wait_next_frame();
    }
    if (alive(rig)) {
        // The connections are made only once the turn has come and are kept in handles, so this
        // list can remove exactly its own listeners later.
        const QMetaObject::Connection fired =
            connect(rig, &HeroPowerRig::shot_fired, this, [this](int) { _shake_arena(4.5); });
        const QMetaObject::Connection landed =
            connect(rig, &HeroPowerRig::shot_impact, this, [this](int, QPointF point, int damage) {
                _rig_impact(point, damage, E::DAMAGE, hex("#FFE9A6"), hex("#FF683B"));
                // The shake grows with the hit: a shot for 4 damage gives 3.0 + 4 = 7.0.
                _shake_arena(3.0 + damage);
            });
        // Shots are awaited one by one, and the figure is tested again before each, so the rest of
        // the list is skipped once it is gone.
        for (qsizetype i = 0; i < shots.size() && alive(rig); ++i) {
            const RigJob::Hit shot = shots[i];
            co_await rig->aim_and_fire_at(shot.center, shot.damage, int(i));
        }
        if (alive(rig)) {
            co_await rig->reset_aim_forward();
        }
        // Both listeners must go before the turn ends. Otherwise the next list's shots would also
        // reach these handlers and draw their numbers and shakes twice.
        disconnect(fired);
        disconnect(landed);
    }
    // This stands outside the block above because a drawn ticket has to be given up even if no
    // shot was fired; a skipped ticket would keep later players of the same figure waiting.
    end_turn(_rig_turns, key);
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_hunter_shot_sequence(HeroPowerButton* btn, QString target_uid, QPointF center,
                                               int damage) {
    if (!btn || !btn->has_hunter_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->hunter_power();
    // The target's prey mark is held back from the start and released by the hit callback, so it
    // appears with the arrow's strike and not before it.
    if (BoardMinion* token = _live_token(target_uid)) {
        token->set_prey_mark_waiting(true);
    }
    push_animation_lock();
    const int lock = animation_lock_generation();
    // The token is looked up by uid when the arrow lands, since the one found at the start may be
    // gone by then. The number uses the stored centre and so needs no token.
    OnceCallback hit(this, [this, target_uid, center, damage] {
        if (BoardMinion* token = _live_token(target_uid)) {
            token->set_prey_mark_waiting(false);
        }
        // A hit for 0 shows no number but still shakes the arena by 2.5.
        if (damage > 0) {
            _rig_impact(center, damage, E::DAMAGE, hex("#DFFFE6"), hex("#2BD96B"));
        }
        _shake_arena(2.5 + damage);
    });
    if (alive(rig)) {
        co_await rig->fire_arrow_at(center, hit);
    }
    // A figure gone before its arrow struck leaves no mark held back.
    if (!alive(rig) && !hit.was_called()) {
        // The callback is dropped before the mark is released by hand, so only the mark is
        // restored; the number and the shake belong to a strike that did not happen.
        hit.drop();
        if (BoardMinion* token = _live_token(target_uid)) {
            token->set_prey_mark_waiting(false);
        }
    }
    pop_animation_lock_of(lock);
}

// Packs one hit for the beam: where it lands, whether the target dies, and a callback that owns a
// copy of the hit, so it stays valid after the caller's job list moves on. Damage glows gold and
// other types blue.
HitTarget BattleBoard::_bishop_beam_target(const RigJob::Hit& hit) {
    HitTarget out;
    out.pos = hit.center;
    out.will_die = hit.will_die;
    out.on_hit = OnceCallback(this, [this, hit] {
        _rig_impact(hit.center, hit.damage, hit.type, hex("#FFFBE6"),
                    hit.type == E::DAMAGE ? hex("#FFD45C") : hex("#5CE6FF"));
        // Half a point per damage on top of 1.5, so 3 damage gives 3.0.
        _shake_arena(1.5 + 0.5 * hit.damage);
    });
    return out;
}

Task<> BattleBoard::_play_bishop_jobs(HeroPowerButton* btn, QList<RigJob> jobs) {
    if (!btn || !btn->has_bishop_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->bishop_power();
    push_animation_lock();
    const int lock = animation_lock_generation();
    // Holding jobs by reference across the waits is sound because the list is a by-value parameter
    // living in the coroutine's frame.
    for (const RigJob& job : jobs) {
        if (!alive(rig)) {
            break;
        }
        if (job.kind == u"bless") {
            // Only a blessing without any heal on its target (a target at full health) overheals.
            const bool overheal = !job.heal_seen;
            // An overheal shows a fixed 2 with a blue glow, whatever job.heal holds. With
            // heal_seen set and a heal of 1, the number is 1 and the glow gold.
            const int number = overheal ? 2 : job.heal;
            const QPointF at = job.center;
            const OnceCallback applied(this, [this, at, number, overheal] {
                _rig_impact(at, number, E::HEAL, hex("#FFF8DC"), overheal ? hex("#7FB8FF") : hex("#FFD45C"));
            });
            co_await rig->cast_restoring_blessing(at, overheal, applied);
            continue;
        }
        // The job's own target is repacked as a hit so that it goes through the same builder as
        // the adjacent ones and gets the same colours and shake rule.
        RigJob::Hit aimed;
        aimed.center = job.center;
        aimed.damage = job.damage;
        aimed.type = job.etype;
        aimed.target = job.target;
        aimed.will_die = job.will_die;
        const HitTarget primary = _bishop_beam_target(aimed);
        QList<HitTarget> adjacent;
        for (const RigJob::Hit& hit : job.hits) {
            adjacent.append(_bishop_beam_target(hit));
        }
        const QString acolyte = job.acolyte;
        const OnceCallback no_callback;
        // The acolyte's place is resolved when the callback runs, not when the beam starts,
        // because the row may have shifted meanwhile. No acolyte, a freed figure or an unknown
        // place means no halo.
        const OnceCallback adjacent_killed(this, [this, acolyte, rig] {
            if (acolyte.isEmpty() || !rig) {
                return;
            }
            const QPointF at = _resolve_board_row_entity_center(acolyte);
            if (found(at)) {
                rig->flash_halo_at(at);
            }
        });
        co_await rig->fire_purifying_beam(primary, adjacent, no_callback, adjacent_killed);
    }
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_ginga_jobs(HeroPowerButton* btn, QList<RigJob> jobs) {
    if (!btn || !btn->has_ginga_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->ginga_power();
    push_animation_lock();
    const int lock = animation_lock_generation();
    for (const RigJob& job : jobs) {
        if (!alive(rig)) {
            break;
        }
        // Copied out of the job so that the callback owns its uid and can look up the token at the
        // moment of the swap.
        const QString target = job.target;
        const OnceCallback swapped(this, [this, target] {
            if (BoardMinion* token = _live_token(target)) {
                token->play_stat_buff_pulse();
            }
            _shake_arena(1.2);
        });
        co_await rig->cast_passo_de_ginga(job.center, swapped);
    }
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_invader_jobs(HeroPowerButton* btn, QList<RigJob> jobs, int viewer) {
    if (!btn || !btn->has_invader_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->invader_power();
    push_animation_lock();
    const int lock = animation_lock_generation();
    co_await wait_next_frame(); // the hand rebuilt by this snapshot places its newest card
    for (const RigJob& job : jobs) {
        if (!alive(rig)) {
            break;
        }
        const QPointF at = job.center;
        const int damage = job.damage;
        const OnceCallback hit(this, [this, at, damage] {
            if (damage > 0) {
                _rig_impact(at, damage, E::DAMAGE, hex("#E8FFFF"), hex("#FF5A3C"));
            }
            _shake_arena(1.5 + damage);
        });
        const RepeatCallback arrived;
        // Resolved anew for each job, after the frame wait above and after earlier harvests have
        // ended, so it follows the hand as it stands now. The owner decides which of the two hands
        // is meant.
        const QPointF hand = _hand_newest_card_center(job.owner == viewer);
        co_await rig->fire_biological_harvest(at, hand, job.biomass, hit, arrived);
    }
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_alchemist_jobs(HeroPowerButton* btn, QList<RigJob> jobs) {
    if (!btn || !btn->has_alchemist_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->alchemist_power();
    push_animation_lock();
    const int lock = animation_lock_generation();
    for (const RigJob& job : jobs) {
        if (!alive(rig)) {
            break;
        }
        // A job without a position has nobody to throw at, so the figure drinks the potion
        // instead.
        if (found(job.center)) {
            // The potion being thrown: the one the figure holds now.
            const QColor glow = rig->potion_color(rig->active_potion());
            // The core is the glow moved halfway to white: a red part of 0.2 becomes (0.2 + 1) / 2
            // = 0.6, while alpha stays. Both colours are captured by value, so brewing another
            // potion later cannot change this splash.
            const QColor core = QColor::fromRgbF((glow.redF() + 1) / 2, (glow.greenF() + 1) / 2,
                                                 (glow.blueF() + 1) / 2, glow.alphaF());
            const QPointF at = job.center;
            const int damage = job.damage;
            const OnceCallback splashed(this, [this, at, damage, core, glow] {
                if (damage > 0) {
                    _rig_impact(at, damage, E::DAMAGE, core, glow);
                }
                _shake_arena(1.0 + damage);
            });
            co_await rig->throw_active_potion(at, splashed);
        } else {
            const OnceCallback no_callback;
            co_await rig->drink_active_potion(no_callback);
        }
        // A negative next means no new potion is brewed. The brew is awaited inside the loop, so a
        // following job reads the active potion only after it has finished.
        if (job.next >= 0 && alive(rig)) {
            co_await rig->brew_new_potion(job.next, true);
        }
    }
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_spore_jobs(HeroPowerButton* btn, QList<RigJob> jobs) {
    if (!btn || !btn->has_spore_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->spore_power();
    push_animation_lock();
    const int lock = animation_lock_generation();
    for (const RigJob& job : jobs) {
        if (!alive(rig)) {
            break;
        }
        // The ring without cryo has the same values as MYCELIUM_RING, which colours the link
        // pulses; changing only one of them would make the two differ.
        const QVector3D ring = job.cryo ? QVector3D(0.7f, 1.1f, 1.4f) : QVector3D(0.95f, 1.3f, 0.5f);
        const QString target = job.target;
        const QStringList hosts = job.hosts;
        const QList<RigJob::Hit> splashes = job.hits;
        const bool cryo = job.cryo;
        // The parasite mark was held back for this moment: it is released first and then pulsed,
        // so mark and ring appear together as the spores take hold.
        const OnceCallback applied(this, [this, target, ring] {
            if (BoardMinion* token = _live_token(target)) {
                token->set_parasite_waiting(false);
                token->pulse_parasite_ring(ring);
            }
        });
        // Every splash gets its own number but they share one shake, sized by how many there are
        // and not by their damage: three splashes give 1.5 + 0.5 * 3 = 3.0.
        const OnceCallback neighbours(this, [this, splashes, cryo] {
            for (const RigJob::Hit& hit : splashes) {
                _rig_impact(hit.center, hit.damage, E::DAMAGE, cryo ? hex("#E8FFF4") : hex("#F4FFC8"),
                            cryo ? hex("#5CD6FF") : hex("#9BD63A"));
            }
            if (!splashes.isEmpty()) {
                _shake_arena(1.5 + 0.5 * double(splashes.size()));
            }
        });
        // Hosts are looked up by uid at the burst, and those with no live token by then are passed
        // over.
        const OnceCallback burst(this, [this, hosts, ring] {
            for (const QString& host : hosts) {
                if (BoardMinion* token = _live_token(host)) {
                    token->pulse_parasite_ring(ring);
                }
            }
        });
        const std::optional<bool> frost = cryo;
        co_await rig->cast_inoculate_spores(job.center, job.host_centers, applied, neighbours, burst, frost);
        // Releases the mark again after the cast, in case the figure left before applied ran. If
        // it did run, this repeats the same setting and does no harm.
        if (BoardMinion* token = _live_token(target)) {
            token->set_parasite_waiting(false);
        }
    }
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_warlock_jobs(HeroPowerButton* btn, QList<RigJob> jobs) {
    if (!btn || !btn->has_warlock_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->warlock_power();
    push_animation_lock();
    const int lock = animation_lock_generation();
    for (const RigJob& job : jobs) {
        if (!alive(rig)) {
            break;
        }
        const QString imp = job.imp;
        // Looked up when this job starts, after earlier rituals have ended, so the place fits the
        // current row. Without an imp the point stays at (0, 0).
        const QPointF imp_at = imp.isEmpty() ? QPointF() : _resolve_board_row_entity_center(imp);
        OnceCallback summoned(this, [this, imp] {
            if (BoardMinion* token = _live_token(imp)) {
                token->play_stat_buff_pulse();
            }
        });
        const OnceCallback drained(this, [this, pact = job.pact] { _shake_arena(pact == 0 ? 2.0 : 1.0); });
        // Pact 0 sacrifices a minion and shakes by 2.0; any other value burns the leftmost card
        // and shakes by 1.0. In both cases job.center is the place of what is paid.
        if (job.pact == 0) {
            co_await rig->cast_pact_sacrifice_minion(job.center, imp_at, drained, summoned);
        } else {
            co_await rig->cast_pact_burn_leftmost_card(job.center, imp_at, drained, summoned);
        }
    }
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_necro_jobs(HeroPowerButton* btn, QList<RigJob> jobs, int viewer) {
    if (!btn || !btn->has_necro_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->necro_power();
    push_animation_lock();
    const int lock = animation_lock_generation();
    // Unlike the other players, this loop does not break when the figure is gone: it runs to the
    // end so that tokens and cards hidden for the remaining jobs are shown again.
    for (const RigJob& job : jobs) {
        const QString uid = job.uid;
        const bool reanimate = job.kind == u"reanimate";
        if (!alive(rig)) {
            // Not played: undo what the walk did for it.
            if (reanimate) {
                _set_token_strike_hidden(uid, -1);
            } else if (CardUI* card = _necro_hand_card(uid)) {
                card->set_opacity(1.0);
            }
            continue;
        }
        if (reanimate) {
            const QPointF at = _resolve_board_row_entity_center(uid);
            // The -1 takes back the hiding of the token. It is sent by this callback, by the skip
            // branch above or by the check after the cast, and at most one of them may do so for a
            // job.
            OnceCallback summoned(this, [this, uid] {
                _set_token_strike_hidden(uid, -1);
                if (BoardMinion* token = _live_token(uid)) {
                    token->play_stat_buff_pulse();
                }
            });
            // An unresolved place is replaced by the infinite point, so the figure does not take
            // (0, 0) for a real spot in the corner of the screen.
            const QPointF spawn = found(at) ? at : RigJob::infinite_point();
            co_await rig->cast_reanimate(spawn, summoned);
            // A figure gone in the middle of the summon: the token shows again.
            if (!alive(rig) && !summoned.was_called()) {
                summoned.drop();
                _set_token_strike_hidden(uid, -1);
            }
            continue;
        }
        const CardUI* card = _necro_hand_card(uid);
        // The flight aims at the card's own centre if it is already in the viewer's hand;
        // otherwise it aims at a general spot in the owner's hand.
        const QPointF to = card ? screen_centre(card) : _warlock_hand_fallback(job.owner, viewer);
        // Searches for the card again on arrival, since the hand may have been rebuilt during the
        // flight and the earlier pointer could be stale.
        OnceCallback added(this, [this, uid] {
            CardUI* arrived = _necro_hand_card(uid);
            if (!arrived) {
                return;
            }
            arrived->set_opacity(1.0);
            // The card pops to 12 percent over its normal size and settles back in 0.2 seconds:
            // with a base of 0.5 it goes from 0.56 to 0.5. The scale is set before the tween
            // starts, so the tween shrinks it from there.
            arrived->set_scale(arrived->base_display_scale * 1.12);
            Tween::create(arrived, "aberration_settle")
                ->property(arrived, "scale", arrived->base_display_scale, 0.2);
        });
        co_await rig->play_aberration_stitch_to_hand(to, added);
        // If the stitch never arrived, the card only needs to be visible again; the pop in scale
        // is left out.
        if (!alive(rig) && !added.was_called()) {
            added.drop();
            if (CardUI* shown = _necro_hand_card(uid)) {
                shown->set_opacity(1.0);
            }
        }
    }
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_count_guard(HeroPowerButton* btn, QString uid) {
    if (!btn || !btn->has_count_power()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->count_power();
    // The Count's figure holds the clock itself around each of its actions.
    if (!uid.isEmpty()) {
        // Hidden before the first wait, so the guard does not show on the board ahead of its
        // summon. The -1 in the callback, or the one after the cast, reverses it.
        _set_token_strike_hidden(uid, 1);
    }
    const QPointF at = uid.isEmpty() ? QPointF() : _resolve_board_row_entity_center(uid);
    OnceCallback summoned(this, [this, uid] {
        if (uid.isEmpty()) {
            return;
        }
        _set_token_strike_hidden(uid, -1);
        if (BoardMinion* token = _live_token(uid)) {
            token->play_stat_buff_pulse();
        }
    });
    const QPointF spawn = found(at) ? at : RigJob::infinite_point();
    co_await rig->cast_guarda_real(spawn, summoned);
    // An empty uid is excluded because nothing was hidden for it, so a -1 here would have no
    // matching +1.
    if (!alive(rig) && !summoned.was_called() && !uid.isEmpty()) {
        summoned.drop();
        _set_token_strike_hidden(uid, -1);
    }
}

Task<> BattleBoard::_play_tactical_barrage(HeroPowerButton* btn, QList<RigJob::Hit> shots, bool from_power,
                                           int post_tiros) {
    if (!btn || !btn->has_tactical_power() || shots.isEmpty()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->tactical_power();
    push_animation_lock();
    const int lock = animation_lock_generation();
    // The figure still shows the count from before the volley; the power loads one more shot (at
    // least one from an empty counter), any other volley fires from the count shown.
    const int start = from_power ? std::max(1, rig->shots_count() + 1) : rig->shots_count();
    QList<HitTarget> targets;
    for (const RigJob::Hit& shot : shots) {
        HitTarget target;
        target.pos = shot.center;
        // Each target carries a copy of its shot, so number, colour and shake belong to that
        // bullet alone. A shot for 5 damage shakes by 1.2 + 0.4 * 5 = 3.2.
        target.on_hit = OnceCallback(this, [this, shot] {
            _rig_impact(shot.center, shot.damage, shot.type, hex("#FFF3C4"),
                        shot.type == E::DAMAGE ? hex("#FF9A2E") : hex("#5CE6FF"));
            _shake_arena(1.2 + 0.4 * shot.damage);
        });
        targets.append(target);
    }
    if (alive(rig)) {
        // The volley uses up shots only if the counter ends lower than it began: from 3 to 0
        // consumes, from 3 to 3 does not.
        const bool consume = post_tiros < start;
        co_await rig->fire_shot_barrage(targets, consume, start, post_tiros);
    }
    pop_animation_lock_of(lock);
}

Task<> BattleBoard::_play_dragon_breath_sequence(HeroPowerButton* btn, QPointF center, int center_damage,
                                                 QList<RigJob::Hit> splash) {
    if (!btn || !btn->has_dragon_breath()) {
        co_return;
    }
    QPointer<HeroPowerRig> rig = btn->dragon_breath();
    const HeroPowerRig* key = rig.data();
    push_animation_lock();
    const int lock = animation_lock_generation();
    // The dragon returns at once while busy: the breaths wait for it one at a time, in start order.
    const int ticket = take_turn(_rig_turns, key);
    // The test for a living figure comes first, so is_busy is not called on a freed one. Having
    // the turn is not enough, as something outside this queue may still keep the dragon busy.
    while (alive(rig) && (!is_turn(_rig_turns, key, ticket) || rig->is_busy())) {
        co_await wait_next_frame();
    }
    if (alive(rig)) {
        // The figure receives only the places of the splash; the damage values stay in the
        // callback that draws the numbers.
        QList<QPointF> points;
        for (const RigJob::Hit& hit : splash) {
            points.append(hit.center);
        }
        const OnceCallback on_centre(this, [this, center, center_damage] {
            _rig_impact(center, center_damage, E::DAMAGE, hex("#FFE08A"), hex("#FF5A1F"));
            _shake_arena(4.0 + center_damage);
        });
        // The side hits are drawn together in one call with a single fixed shake of 3.0, which is
        // left out if there are none.
        const OnceCallback on_splash(this, [this, splash] {
            for (const RigJob::Hit& hit : splash) {
                _rig_impact(hit.center, hit.damage, E::DAMAGE, hex("#FFC861"), hex("#E8431B"));
            }
            if (!splash.isEmpty()) {
                _shake_arena(3.0);
            }
        });
        co_await rig->aim_and_breathe_at(center, on_centre, on_splash, points);
    }
    // The ticket is returned even if the dragon left before breathing, so that other breaths
    // queued under the same key can end their wait.
    end_turn(_rig_turns, key);
    pop_animation_lock_of(lock);
}

void BattleBoard::_play_mycelium_links(const QString& source_uid, const QStringList& others,
                                       const QJsonObject& me, const PreUpdateVisuals& visuals) {
    // The side is found by searching the board in me for the source. A source that is not there
    // counts as the enemy's, and the enemy's button then plays the links.
    bool mine = false;
    for (const QJsonObject& minion : R::board(me)) {
        mine = mine || R::uid(minion, u"uid") == source_uid;
    }
    HeroPowerButton* btn = mine ? _player_hero_power_btn : _enemy_hero_power_btn;
    const QPointF from = _get_shot_target_center(source_uid, visuals);
    QList<QPointF> to;
    for (const QString& uid : others) {
        // Targets without a known place are left out of the drawn links only; their tokens, if
        // alive, still pulse below.
        const QPointF at = uid.isEmpty() ? QPointF() : _get_shot_target_center(uid, visuals);
        if (found(at)) {
            to.append(at);
        }
    }
    if (btn && btn->has_spore_power() && found(from)) {
        btn->spore_power()->play_mycelium_buff_propagation(from, to);
    }
    // The pulses do not depend on the figure: source and linked tokens light up even if the button
    // has no spore power or the source's place is unknown.
    QStringList pulsed{source_uid};
    pulsed << others;
    for (const QString& uid : pulsed) {
        if (BoardMinion* token = _live_token(uid)) {
            token->pulse_parasite_ring(MYCELIUM_RING);
        }
    }
}

QPointF BattleBoard::_hand_newest_card_center(bool mine) const {
    const QSizeF viewport = size();
    if (mine) {
        // The newest card is the last in the list, so the search runs backwards. Cards queued for
        // deletion are still listed until they are freed and must be skipped, or the point could
        // land on a card about to vanish.
        for (auto it = _hand_card_uis.crbegin(); it != _hand_card_uis.crend(); ++it) {
            if (*it && !(*it)->is_queued_for_deletion()) {
                return screen_centre(*it);
            }
        }
        if (_player_hand_container) {
            return screen_centre(_player_hand_container);
        }
        // Last resort without a hand container: in a 1000 by 800 view this is (500, 720), low in
        // the middle. The enemy's counterpart below is (500, 80).
        return {viewport.width() * 0.5, viewport.height() * 0.9};
    }
    if (_enemy_hand_row) {
        // The enemy's hand is searched through the row's children, again from the last one back,
        // with the centre of the row as the answer when it holds no usable child.
        const auto& backs = _enemy_hand_row->children();
        for (auto it = backs.crbegin(); it != backs.crend(); ++it) {
            if (*it && !(*it)->is_queued_for_deletion()) {
                return screen_centre(*it);
            }
        }
        return screen_centre(_enemy_hand_row);
    }
    return {viewport.width() * 0.5, viewport.height() * 0.1};
}

QPointF BattleBoard::_warlock_hand_fallback(int owner, int viewer) const {
    const QSizeF viewport = size();
    if (owner == viewer) {
        if (_player_hand_container) {
            const QSizeF area = _player_hand_container->size();
            // A fifth of the way into the hand at half its height, in local coordinates and then
            // mapped to the screen: a 600 by 100 container gives (120, 50) before mapping.
            return _player_hand_container->to_global(QPointF(area.width() / 5, area.height() / 2));
        }
        return {viewport.width() * 0.3, viewport.height() * 0.9};
    }
    if (_enemy_hand_row) {
        return _enemy_hand_row->to_global(QPointF(20, _enemy_hand_row->size().height() / 2));
    }
    return {viewport.width() * 0.3, viewport.height() * 0.1};
}

// Finds a card in the viewer's hand by uid, or returns null. An empty uid is refused first, so it
// cannot match a card whose data has no uid. Callers must test the result, as cards in the enemy's
// hand are not searched.
CardUI* BattleBoard::_necro_hand_card(const QString& uid) const {
    if (uid.isEmpty()) {
        return nullptr;
    }
    for (CardUI* card : _hand_card_uis) {
        if (card && R::uid(card->card_data, u"uid") == uid) {
            return card;
        }
    }
    return nullptr;
}
