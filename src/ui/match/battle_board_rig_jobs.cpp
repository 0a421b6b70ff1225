// The class figures' jobs of a snapshot: each class event of a side whose hero power button holds
// the matching figure, with the events of its window, becomes a job that the class's player plays
// on the figure; the hits a job shows itself are claimed so that the generic shot walk passes over
// them. Every step walks the events from first to last and starts its players without waiting.
#include "models/combat_event_reading.h"
#include "models/match_counters.h"
#include "models/match_event_type.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"
#include "ui/match/shot_claims.h"

namespace {

using E = MatchEventType;

using R = MatchRecords;
using Window = RigJob::Window;
using Table = ShotClaims::Table;

// The origin serves as "no place", which is also what a default QPointF holds. Steps can therefore
// leave a point unset and test it once; an element truly at (0, 0) would count as missing.
bool found(QPointF point) {
    return point != QPointF(0, 0);
}

bool is_hero_uid(const QString& uid) {
    return R::hero_index(uid) >= 0;
}

} // namespace

// Turns an absolute side index into the button on the viewer's screen: with viewer 1, owner 1 is
// the player's button and owner 0 the enemy's. Other indices give null, and so can a button that
// is not there.
HeroPowerButton* BattleBoard::_owner_button(int owner, int viewer) const {
    if (owner != 0 && owner != 1) {
        return nullptr;
    }
    return owner == viewer ? _player_hero_power_btn : _enemy_hero_power_btn;
}

// One pass over a snapshot's events for the class figures (steps in a fixed order).
struct BattleBoard::RigPass {
    // The pass holds references and no copies, so it must not outlive the call that builds it.
    // Claims are written through to the caller's object.
    BattleBoard& board;
    const QList<QJsonObject>& events;
    const PreUpdateVisuals& visuals;
    const Sides& sides;
    ShotClaims& claims;

    using Has = bool (HeroPowerButton::*)() const;

    static QString type(const QJsonObject& event) { return E::type(event); }
    static QString source(const QJsonObject& event) { return E::source(event); }
    static QString target(const QJsonObject& event) { return E::target(event); }
    static int value(const QJsonObject& event, int fallback) { return E::value(event, fallback); }
    // The key under which a hit is claimed. It comes from the event itself, so a step can claim a
    // hit without knowing its place in the list.
    static QString pair(const QJsonObject& event) { return CombatEventReading::pair_key(event); }
    // The absolute index of a class event's hero, -1 when its source names no hero.
    static int owner(const QJsonObject& event) {
        const int index = R::hero_index(source(event));
        return index == 0 || index == 1 ? index : -1;
    }
    // The owner's button when it holds the figure.
    HeroPowerButton* button(const QJsonObject& event, Has has) const {
        // Null covers three cases at once: no owner, no button and a button with another figure.
        // The steps rely on this and test the one pointer.
        HeroPowerButton* btn = board._owner_button(owner(event), sides.viewer);
        return btn && (btn->*has)() ? btn : nullptr;
    }
    const QJsonObject& player(int index) const { return index == sides.viewer ? sides.me : sides.opp; }
    // An empty uid gives the origin, so found() rejects it like a target without a place.
    QPointF point(const QString& uid) const {
        return uid.isEmpty() ? QPointF() : board._get_shot_target_center(uid, visuals);
    }
    // Calls visit(j, event) for the events after i up to the first that ends the window; a visit
    // that returns false ends the walk.
    template <typename Visit> void walk(qsizetype i, Window window, Visit visit) const {
        // Starts after i, and the event that ends the window is not visited. Inside a visit,
        // returning true means "go on", also for events that do not match; returning false is how
        // a step takes just the first match.
        for (qsizetype j = i + 1; j < events.size(); ++j) {
            if (RigJob::ends_window(window, type(events[j])) || !visit(j, events[j])) {
                return;
            }
        }
    }
    // Jobs grouped per button, buttons in order of their first job.
    struct Groups {
        // QHash keeps no order of its own, so the buttons are listed separately to start the
        // figures in event order.
        QList<HeroPowerButton*> order;
        QHash<HeroPowerButton*, QList<RigJob>> jobs;
        void add(HeroPowerButton* btn, const RigJob& job) {
            if (!jobs.contains(btn)) {
                order.append(btn);
            }
            jobs[btn].append(job);
        }
    };

    // Several steps answer the same HERO_POWER event. The figure held by the owner's button
    // decides which of them takes it, through the test in button().
    void run() {
        deck_cannon();
        count_sovereignty();
        dragon();
        hunter();
        tactical();
        bishop();
        ginga();
        invader();
        alchemist();
        spore();
        mycelium();
        warlock();
        necromancer();
        fleet_quest();
    }

    // Gathers the shots of each side over the whole snapshot and plays them as one sequence per
    // side, instead of starting the cannon anew for each event.
    void deck_cannon() {
        QList<int> owners;
        QHash<int, QList<RigJob::Hit>> lists;
        for (const QJsonObject& event : events) {
            if (type(event) != E::DECK_CANNON_SHOT || !button(event, &HeroPowerButton::has_deck_cannon)) {
                continue;
            }
            // A target without a place is skipped before the claim, so that hit stays with the
            // generic walk.
            const QPointF at = point(target(event));
            if (!found(at)) {
                continue;
            }
            claims.claim(Table::Cannon, pair(event));
            if (!lists.contains(owner(event))) {
                owners.append(owner(event));
            }
            lists[owner(event)].append({at, value(event, 1), E::DAMAGE, target(event), false});
        }
        // The button cannot be null here: an owner enters the list only after button() found one
        // for it.
        for (int index : owners) {
            board._play_deck_cannon_sequence(board._owner_button(index, sides.viewer), lists[index]);
        }
    }

    // The event's value chooses between two powers: 1 summons a guard, anything else strikes
    // targets with the banquet.
    void count_sovereignty() {
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            HeroPowerButton* btn = type(event) == E::CONDE_SOVEREIGNTY
                                       ? button(event, &HeroPowerButton::has_count_power)
                                       : nullptr;
            if (!btn) {
                continue;
            }
            HeroPowerRig* rig = btn->count_power();
            // The clock is set before the branches, so the rig has it whichever power is played.
            rig->set_chess_clock(&board);
            if (value(event, 0) == 1) {
                // Takes the first summon in the window. With none the uid stays empty, and the
                // guard is played with that empty uid.
                QString guard;
                walk(i, Window::CountSovereignty, [&](qsizetype, const QJsonObject& e) {
                    if (type(e) != E::SUMMON) {
                        return true;
                    }
                    guard = target(e);
                    return false;
                });
                board._play_count_guard(btn, guard);
                continue;
            }
            QList<QPointF> targets;
            walk(i, Window::CountSovereignty, [&](qsizetype, const QJsonObject& e) {
                // The limit is tested before the claim: from the eleventh placed target on, damage
                // is left unclaimed and goes to the generic walk. The walk itself runs to the end
                // of the window.
                if (type(e) == E::DAMAGE && targets.size() < 10) {
                    const QPointF at = point(target(e));
                    if (found(at)) {
                        claims.claim(Table::Cannon, pair(e));
                        targets.append(at);
                    }
                }
                return true;
            });
            rig->cast_banquete_de_sangue(targets);
        }
    }

    void dragon() {
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            HeroPowerButton* btn = type(event) == E::DRACONIC_BREATH
                                       ? button(event, &HeroPowerButton::has_dragon_breath)
                                       : nullptr;
            // The point stays at the origin when there is no button, so the one found() test
            // rejects both a foreign event and a target without a place.
            const QString centre = target(event);
            const QPointF at = btn ? point(centre) : QPointF();
            if (!found(at)) {
                continue;
            }
            int centre_damage = 0;
            QList<RigJob::Hit> splash;
            // Takes damage that the same hero dealt to minions. It is claimed even when a splash
            // target has no place to draw at, so such a hit is shown neither here nor by the
            // generic walk.
            walk(i, Window::DragonBreath, [&](qsizetype, const QJsonObject& e) {
                if (type(e) != E::DAMAGE || source(e) != source(event) || is_hero_uid(target(e))) {
                    return true;
                }
                claims.claim(Table::Cannon, pair(e));
                if (target(e) == centre) {
                    centre_damage = value(e, 2);
                } else if (const QPointF hit = point(target(e)); found(hit)) {
                    splash.append({hit, value(e, 2), E::DAMAGE, target(e), false});
                }
                return true;
            });
            // Without a damage event on the centre the value is still 0; the breath is then played
            // with 1.
            board._play_dragon_breath_sequence(btn, at, std::max(centre_damage, 1), splash);
        }
    }

    // Handles powers aimed at a minion. An empty target or a hero is left out before the figure is
    // looked up.
    void hunter() {
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            const QString prey = target(event);
            if (type(event) != E::HERO_POWER || prey.isEmpty() || is_hero_uid(prey)) {
                continue;
            }
            HeroPowerButton* btn = button(event, &HeroPowerButton::has_hunter_power);
            const QPointF at = btn ? point(prey) : QPointF();
            if (!found(at)) {
                continue;
            }
            int damage = 0;
            // The first damage from this hero to this prey belongs to the shot; later ones stay
            // unclaimed. If none comes, the shot is played with damage 0.
            walk(i, Window::HunterShot, [&](qsizetype, const QJsonObject& e) {
                if (type(e) != E::DAMAGE || source(e) != source(event) || target(e) != prey) {
                    return true;
                }
                claims.claim(Table::Cannon, pair(e));
                damage = value(e, 1);
                return false;
            });
            board._play_hunter_shot_sequence(btn, prey, at, damage);
        }
        // Stands outside the loop so that the recharge is checked once per snapshot, also when no
        // shot was fired.
        board._check_hunter_recharge(events);
    }

    // The volley event follows its own shots and carries their number, so this step looks back
    // from it, while the others walk forward from theirs.
    void tactical() {
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            const int fired = value(event, 0);
            HeroPowerButton* btn = type(event) == E::TIROS_VOLLEY && fired > 0
                                       ? button(event, &HeroPowerButton::has_tactical_power)
                                       : nullptr;
            if (!btn) {
                continue;
            }
            const QString hero = source(event);
            bool from_power = false;
            qsizetype first = 0;
            // Searches back for the event that closes the previous window; the shots lie between
            // it and the volley. The volley counts as coming from the power when that event is the
            // same hero's HERO_POWER. If no such event exists, the search range starts at 0 and
            // from_power stays false.
            for (qsizetype j = i - 1; j >= 0; --j) {
                const QString t = type(events[j]);
                if (RigJob::ends_window(Window::TacticalVolley, t)) {
                    from_power = t == E::HERO_POWER && source(events[j]) == hero;
                    first = j + 1;
                    break;
                }
            }
            QStringList group_order;
            QHash<QString, QList<qsizetype>> groups;
            // Groups the hits by source, because the stretch may hold damage from several sources.
            // Shield breaks count as hits too, while hits on the volley's own hero are left out.
            for (qsizetype j = first; j < i; ++j) {
                const QJsonObject& e = events[j];
                const QString t = type(e);
                if ((t != E::DAMAGE && t != E::SHIELD_BREAK) || source(e).isEmpty() || target(e).isEmpty() ||
                    target(e) == hero) {
                    continue;
                }
                if (!groups.contains(source(e))) {
                    group_order.append(source(e));
                }
                groups[source(e)].append(j);
            }
            QList<qsizetype> volley;
            for (const QString& from : group_order) {
                // The source with the most hits is taken as the shooter. The strict comparison
                // gives a tie to the source that appeared first, which is why the order is kept
                // beside the hash.
                if (groups[from].size() > volley.size()) {
                    volley = groups[from];
                }
            }
            // The shots nearest the volley event are kept: with five hits and fired 3, mid(2)
            // leaves the last three.
            if (volley.size() > fired) {
                volley = volley.mid(volley.size() - fired);
            }
            QList<RigJob::Hit> shots;
            for (qsizetype j : volley) {
                const QJsonObject& e = events[j];
                // Claimed before the place is looked up: a hit that belongs to the volley is
                // withheld from the generic walk even if it cannot be drawn.
                claims.claim(Table::Tiros, pair(e));
                if (const QPointF at = point(target(e)); found(at)) {
                    shots.append({at, value(e, 1), type(e), target(e), false});
                }
            }
            board._play_tactical_barrage(btn, shots, from_power,
                                         MatchCounters::get(player(owner(event)), MatchCounters::TIROS, 0));
        }
    }

    void bishop() {
        // The minions on both boards of the snapshot. A minion that was hit and is not in this set
        // did not survive, which the jobs need to know before the figure plays.
        QSet<QString> alive;
        for (const QJsonObject& side : {sides.me, sides.opp}) {
            for (const QJsonObject& minion : R::board(side)) {
                alive.insert(R::uid(minion, u"uid"));
            }
        }
        // All jobs are gathered before any is played, so a button with several gets them in one
        // call, in event order.
        Groups groups;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            const QString t = type(event);
            const QString aimed = target(event);
            if ((t != E::HERO_POWER && t != E::LIGHT_BEAM) || aimed.isEmpty()) {
                continue;
            }
            HeroPowerButton* btn = button(event, &HeroPowerButton::has_bishop_power);
            const QPointF at = btn ? point(aimed) : QPointF();
            if (!found(at)) {
                continue;
            }
            RigJob job;
            job.center = at;
            job.target = aimed;
            if (t == E::HERO_POWER) {
                job.kind = QStringLiteral("bless");
                // The first heal on the blessed target is the job's own. heal_seen tells a heal of
                // 0 from no heal at all, which the number alone could not.
                walk(i, Window::Bishop, [&](qsizetype, const QJsonObject& e) {
                    if (type(e) != E::HEAL || target(e) != aimed) {
                        return true;
                    }
                    claims.claim(Table::Bishop, pair(e));
                    job.heal = value(e, 2);
                    job.heal_seen = true;
                    return false;
                });
                groups.add(btn, job);
                continue;
            }
            job.kind = QStringLiteral("beam");
            // A provisional value from the beam event. The first damage or shield break on the
            // target replaces it and also sets the type.
            job.damage = value(event, 1);
            job.will_die = !alive.contains(aimed);
            // These flags say which hits still wait for their damage event; adjacent_waits runs
            // parallel to job.hits, so both must be appended to together. Each hit takes one
            // event, so further damage to the same minion in the window is not swallowed.
            bool primary_waits = true;
            QList<bool> adjacent_waits;
            // Ricochets open a slot and later events fill it. Beam on A, ricochet to B, damage 3
            // on A, damage 1 on B: A takes the 3 and B the 1, both claimed. Damage on B ahead of
            // its ricochet would find no slot.
            walk(i, Window::Bishop, [&](qsizetype, const QJsonObject& e) {
                const QString et = type(e);
                if (et == E::LIGHT_BEAM_RICOCHET && source(e) == aimed) {
                    if (const QPointF hit = point(target(e)); found(hit)) {
                        job.hits.append({hit, value(e, 1), E::DAMAGE, target(e), !alive.contains(target(e))});
                        adjacent_waits.append(true);
                    }
                } else if (et == E::DAMAGE || et == E::SHIELD_BREAK) {
                    if (target(e) == aimed && primary_waits) {
                        job.damage = value(e, 0);
                        job.etype = et;
                        primary_waits = false;
                        claims.claim(Table::Bishop, pair(e));
                        return true;
                    }
                    // Fills the first waiting slot for the target and stops, so two ricochets to
                    // the same minion need two damage events.
                    for (qsizetype k = 0; k < job.hits.size(); ++k) {
                        if (adjacent_waits[k] && job.hits[k].target == target(e)) {
                            job.hits[k].damage = value(e, 0);
                            job.hits[k].type = et;
                            adjacent_waits[k] = false;
                            claims.claim(Table::Bishop, pair(e));
                            break;
                        }
                    }
                }
                return true;
            });
            // An acolyte on the owner's board without an entry in the visuals is new in this
            // snapshot. If there are several, the last one on the board is kept.
            for (const QJsonObject& minion : R::board(player(owner(event)))) {
                const QString uid = R::uid(minion, u"uid");
                if (R::card_id(minion) == u"bispo_acolito_da_luz" && !uid.isEmpty() &&
                    !visuals.contains(uid)) {
                    job.acolyte = uid;
                }
            }
            groups.add(btn, job);
        }
        for (HeroPowerButton* btn : groups.order) {
            board._play_bishop_jobs(btn, groups.jobs[btn]);
        }
    }

    // This figure's jobs carry a target and its place but no hits, so nothing is claimed and
    // damage from the power stays with the generic walk. Heroes are accepted as targets here.
    void ginga() {
        Groups groups;
        for (const QJsonObject& event : events) {
            const QString aimed = target(event);
            HeroPowerButton* btn = type(event) == E::HERO_POWER && !aimed.isEmpty()
                                       ? button(event, &HeroPowerButton::has_ginga_power)
                                       : nullptr;
            const QPointF at = btn ? point(aimed) : QPointF();
            if (found(at)) {
                RigJob job;
                job.center = at;
                job.target = aimed;
                groups.add(btn, job);
            }
        }
        for (HeroPowerButton* btn : groups.order) {
            board._play_ginga_jobs(btn, groups.jobs[btn]);
        }
    }

    void invader() {
        Groups groups;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            const QString aimed = target(event);
            if (type(event) != E::HERO_POWER || aimed.isEmpty() || is_hero_uid(aimed)) {
                continue;
            }
            HeroPowerButton* btn = button(event, &HeroPowerButton::has_invader_power);
            const QPointF at = btn ? point(aimed) : QPointF();
            if (!found(at)) {
                continue;
            }
            RigJob job;
            job.center = at;
            job.target = aimed;
            job.owner = owner(event);
            // The walk goes to the end of the window because damage and harvest are separate
            // events and may come in either order. The test for 0 takes the first damage that is
            // not zero; a harvest seen later overwrites an earlier one.
            walk(i, Window::AimedPower, [&](qsizetype, const QJsonObject& e) {
                const QString et = type(e);
                if (et == E::DAMAGE && source(e) == source(event) && target(e) == aimed && job.damage == 0) {
                    claims.claim(Table::Cannon, pair(e));
                    job.damage = value(e, 1);
                } else if (et == E::BIOMASS_HARVEST && source(e) == source(event)) {
                    job.biomass = value(e, 1);
                }
                return true;
            });
            groups.add(btn, job);
        }
        for (HeroPowerButton* btn : groups.order) {
            board._play_invader_jobs(btn, groups.jobs[btn], sides.viewer);
        }
    }

    void alchemist() {
        Groups groups;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            HeroPowerButton* btn =
                type(event) == E::HERO_POWER ? button(event, &HeroPowerButton::has_alchemist_power) : nullptr;
            if (!btn) {
                continue;
            }
            const QString aimed = target(event);
            RigJob job;
            job.target = aimed;
            // A power without a target, or aimed at the hero itself, keeps the origin as its
            // centre. The job is made all the same, since the power may still change the elixir.
            job.center = !aimed.isEmpty() && aimed != source(event) ? point(aimed) : QPointF();
            walk(i, Window::AimedPower, [&](qsizetype, const QJsonObject& e) {
                const QString et = type(e);
                if (source(e) != source(event)) {
                    return true;
                }
                if (et == E::DAMAGE && !aimed.isEmpty() && target(e) == aimed && job.damage == 0) {
                    claims.claim(Table::Cannon, pair(e));
                    job.damage = value(e, 2);
                } else if (et == E::ELIXIR_TRANSMUTE && job.next < 0) {
                    // A negative next means that no transmutation was seen; 0 is a valid value, so
                    // the test cannot be against 0. The first one in the window counts.
                    job.next = value(e, 0);
                }
                return true;
            });
            // Reserved while the jobs are still being gathered, so the rig knows of the coming
            // brew before any job is played.
            if (job.next >= 0) {
                btn->alchemist_power()->reserve_brew();
            }
            groups.add(btn, job);
        }
        for (HeroPowerButton* btn : groups.order) {
            board._play_alchemist_jobs(btn, groups.jobs[btn]);
        }
    }

    void spore() {
        Groups groups;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            HeroPowerButton* btn = type(event) == E::SPORE_INOCULATE
                                       ? button(event, &HeroPowerButton::has_spore_power)
                                       : nullptr;
            if (!btn) {
                continue;
            }
            RigJob job;
            job.target = target(event);
            const QPointF at = point(job.target);
            // A target without a place does not cancel the job, as hosts and splashes may still
            // have to be shown. The infinite point marks it, and unlike the origin it passes
            // found().
            job.center = found(at) ? at : RigJob::infinite_point();
            job.cryo = value(event, 0) == 1;
            walk(i, Window::SporeInoculate, [&](qsizetype j, const QJsonObject& e) {
                const QString et = type(e);
                // Each host adds to two lists that share an index, so a uid and its centre are
                // appended together or not at all.
                if (et == E::SPORE_HOST && source(e) == source(event)) {
                    if (const QPointF host = point(target(e)); found(host)) {
                        job.hosts.append(target(e));
                        job.host_centers.append(host);
                    }
                } else if (et == E::SPORE_SPLASH) {
                    const QString neighbour = target(e);
                    // The damage of a splash is a later event, so a second walk starts at the
                    // splash's own index with a window of its own. Splash on B, then damage 1 on
                    // B: that damage is claimed and becomes a hit of 1. Damage on others in
                    // between is passed over.
                    walk(j, Window::SporeSplash, [&](qsizetype, const QJsonObject& d) {
                        if (type(d) != E::DAMAGE || target(d) != neighbour) {
                            return true;
                        }
                        claims.claim(Table::Cannon, pair(d));
                        if (const QPointF hit = point(neighbour); found(hit)) {
                            job.hits.append({hit, value(d, 1), E::DAMAGE, neighbour, false});
                        }
                        return false;
                    });
                }
                return true;
            });
            // Marks the target's token before the jobs start, so it already waits when the figure
            // is played. A target with no live token has nothing to mark.
            if (BoardMinion* token = board._live_token(job.target)) {
                token->set_parasite_waiting(true);
            }
            groups.add(btn, job);
        }
        for (HeroPowerButton* btn : groups.order) {
            board._play_spore_jobs(btn, groups.jobs[btn]);
        }
    }

    // Links belong to the minion or hero named as source, so no figure is asked for and no button
    // is needed. The targets of one source are collected and played in one call.
    void mycelium() {
        QStringList order;
        QHash<QString, QStringList> links;
        for (const QJsonObject& event : events) {
            if (type(event) != E::MYCELIUM_LINK || source(event).isEmpty()) {
                continue;
            }
            if (!links.contains(source(event))) {
                order.append(source(event));
            }
            links[source(event)].append(target(event));
        }
        for (const QString& from : order) {
            board._play_mycelium_links(from, links[from], sides.me, visuals);
        }
    }

    void warlock() {
        Groups groups;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            HeroPowerButton* btn =
                type(event) == E::BLOOD_PACT ? button(event, &HeroPowerButton::has_warlock_power) : nullptr;
            if (!btn) {
                continue;
            }
            const int index = owner(event);
            RigJob job;
            job.pact = value(event, 0);
            job.owner = index;
            // Pact 0 is centred on the event's target. Any other pact uses the centre stored in
            // the visuals under the prefix and the owner's index; a missing entry yields the
            // origin and falls through to the test below.
            if (job.pact == 0) {
                job.center = point(target(event));
            } else {
                job.center = visuals.value(R::HAND_LEFT_PREFIX + QString::number(index))
                                 .value(QStringLiteral("center"))
                                 .toPointF();
            }
            // The pact is played in every case, so a missing place is replaced and not skipped.
            if (!found(job.center)) {
                job.center = board._warlock_hand_fallback(index, sides.viewer);
            }
            // The first reward of the same hero names the imp. Without one the uid stays empty.
            walk(i, Window::BloodPact, [&](qsizetype, const QJsonObject& e) {
                if (type(e) != E::BLOOD_PACT_REWARD || source(e) != source(event)) {
                    return true;
                }
                job.imp = target(e);
                return false;
            });
            groups.add(btn, job);
        }
        for (HeroPowerButton* btn : groups.order) {
            board._play_warlock_jobs(btn, groups.jobs[btn]);
        }
        // Comes after the pact jobs were started and runs once per snapshot, also when there was
        // no pact.
        board._sync_warlock_souls(events, visuals, sides);
    }

    void necromancer() {
        Groups groups;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QJsonObject& event = events[i];
            HeroPowerButton* btn =
                type(event) == E::HERO_POWER ? button(event, &HeroPowerButton::has_necro_power) : nullptr;
            if (!btn) {
                continue;
            }
            // The power's event does not say what it made, so the first summon or construction in
            // the window decides the kind of job. If neither follows, no job is added.
            walk(i, Window::AimedPower, [&](qsizetype, const QJsonObject& e) {
                const QString et = type(e);
                if (et != E::SUMMON && et != E::NEC_CONSTRUCTION) {
                    return true;
                }
                RigJob job;
                job.uid = target(e);
                job.owner = owner(event);
                if (et == E::SUMMON) {
                    job.kind = QStringLiteral("reanimate");
                    // The new token is hidden during gathering, before the figure starts, or it
                    // would be seen before the figure brings it in.
                    board._set_token_strike_hidden(job.uid, 1);
                } else {
                    job.kind = QStringLiteral("aberration");
                    // The card is looked up when the owner is the viewer; for the opponent the
                    // pointer stays null. It is made transparent and not hidden, so its opacity
                    // has to be raised again for it to appear.
                    CardUI* card = job.owner == sides.viewer ? board._necro_hand_card(job.uid) : nullptr;
                    if (card) {
                        card->set_opacity(0.0);
                    }
                }
                groups.add(btn, job);
                return false;
            });
        }
        for (HeroPowerButton* btn : groups.order) {
            board._play_necro_jobs(btn, groups.jobs[btn], sides.viewer);
        }
    }

    // Needs no particular figure: an event with a valid owner gives sound and toast even if that
    // side has no button to animate.
    void fleet_quest() {
        for (const QJsonObject& event : events) {
            if (type(event) != E::NAVIO_QUEST_COMPLETE || owner(event) < 0) {
                continue;
            }
            if (HeroPowerButton* btn = board._owner_button(owner(event), sides.viewer)) {
                btn->play_tripulacao_complete();
            }
            if (board._sfx) {
                board._sfx->play(QStringLiteral("legendary"));
            }
            // The wording depends on whose side finished the quest, seen from the viewer.
            board._show_toast(
                QStringLiteral("Tripulação reunida! ") +
                (owner(event) == sides.viewer
                     ? QStringLiteral("Seus Piratas têm +1 de Ataque permanentemente.")
                     : QStringLiteral("Os Piratas do oponente têm +1 de Ataque permanentemente.")));
        }
    }
};

void BattleBoard::_start_rig_jobs(const QList<QJsonObject>& events, const PreUpdateVisuals& visuals,
                                  const Sides& sides, ShotClaims& claims) {
    // The pass is a temporary that lives for this one statement. When run() returns, the claims
    // are complete, so the generic shot walk has to come after this call to pass over the claimed
    // hits.
    RigPass{*this, events, visuals, sides, claims}.run();
}
