/*
 * Plays the part of a figure without its effects and writes down what it is told. Plain setters
 * log and return; most awaited members hand their call text and callbacks to act(), which logs,
 * takes a ticket, counts the action as running, waits out its time and its hold, then fires the
 * callbacks. A test calls register_all() before figures are made, finds the rigs in made(), and
 * sets the public fields to steer actions and to answer getters. The logs and the list of made
 * rigs are what it checks afterwards.
 */
#pragma once
// A stand-in for any class figure, registered under the figures' template names: it logs every
// member a host calls with its arguments (in its own list, and as "Name.member(args)" in one list
// shared by all), holds its awaited actions until released when asked to, fires the callbacks an
// action was handed when the action ends (or on command), reports itself busy while an action
// runs or when told to, emits the deck cannon's shot signals, and keeps the counts a host reads.
// Header-only: it uses the board's library, which only the tests that include it link.
#include "platform/scene/element_templates.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "ui/board/hero_power/hero_power_rig.h"

#include <QColor>
#include <QJsonArray>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace vd::test {

class RecordingRig : public HeroPowerRig {
public:
    static inline const QStringList TEMPLATES{
        "DeckCannonHeroPower",     "CountHeroPower",     "DragonHeroPower",         "HunterHeroPower",
        "TacticalMasterHeroPower", "BishopHeroPower",    "GingaHeroPower",          "WarlockHeroPower",
        "InvaderHeroPower",        "AlchemistHeroPower", "SporeSovereignHeroPower", "NecromancerHeroPower"};

    // One list for the whole test program, in call order across rigs, so a test can check that one
    // figure acted before another. register_all() does not empty it: entries of an earlier test
    // stay until a test clears them.
    static QStringList& shared_log() {
        static QStringList log;
        return log;
    }
    // The medallion diameter each figure declares.
    static double diameter_of(const QString& name) {
        if (name == QLatin1String("DeckCannonHeroPower")) {
            return 0;
        }
        if (name == QLatin1String("HunterHeroPower") || name == QLatin1String("TacticalMasterHeroPower") ||
            name == QLatin1String("DragonHeroPower")) {
            return 331;
        }
        return 330;
    }
    // Registers a recording figure under every figure template; made figures are kept in made().
    static void register_all() {
        made().clear();
        for (const QString& name : TEMPLATES) {
            // The lambda keeps its own copy of the name because it runs later, when a figure is
            // made and the loop variable is gone. One registration can make several rigs, which
            // made() holds in order of making.
            ElementTemplates::instance().register_template(name, [name] {
                auto* rig = new RecordingRig(name, diameter_of(name));
                made().append(rig);
                return rig;
            });
        }
    }
    static void unregister_all() {
        for (const QString& name : TEMPLATES) {
            ElementTemplates::instance().unregister_template(name);
        }
        made().clear();
    }
    // An entry turns null when its rig is destroyed but stays in the list, so indices do not shift
    // and a reader must check for null.
    static QList<QPointer<RecordingRig>>& made() {
        static QList<QPointer<RecordingRig>> list;
        return list;
    }

    RecordingRig(const QString& name, double diameter) : _name(name), _diameter(diameter) {
        setObjectName(name);
    }

    // What the test sets.
    bool hold = false;               // awaited actions wait for release()
    // When false, callbacks wait in pending for fire_callbacks(), so a test can part the end of an
    // action from its hits.
    bool auto_fire = true;           // an action fires its callbacks as it ends
    bool busy = false;               // busy besides a running action
    // During that first frame the call is already logged while is_busy() can still be false.
    bool busy_after_a_frame = false; // an action reports busy only from the frame after its call
    // Waited out before the hold is looked at, so an action released early still lasts this long.
    double action_seconds = 0.0;
    int shots = 0;
    // The answer of soul_fragments(); harvest_soul_from() and consume_souls() are logged and leave
    // it as the test set it.
    int souls = 0;
    int flights = 0;
    int potion = 0;
    bool aiming = false;
    int first_unlit = -1;
    QHash<QString, int> relic_indices;
    QObject* chess_clock = nullptr;

    // What it recorded: its own calls and when each began.
    QStringList calls;
    // Runs parallel to calls: the time at index i belongs to calls[i]. Clear both together, or the
    // indices drift apart.
    QList<double> call_times;
    // Callbacks handed to actions and not yet fired.
    QList<OnceCallback> pending;

    int running() const { return _running; }
    // Lets the held actions go, the oldest first.
    void release(int count = 1) { _released += count; }
    // Sets the limit to the tickets handed out so far. With tickets 0 to 2 started, release(2)
    // frees 0 and 1, and release_all() then sets the limit to 3 and frees 2; a fourth action gets
    // ticket 3 and is held again.
    void release_all() { _released = _started; }
    // Fires every callback not yet fired, in the order handed.
    void fire_callbacks() {
        // Works on a copy and empties pending first, because a callback may start a new action
        // that appends its own callbacks; those wait for the next call instead of changing the
        // list being walked.
        const QList<OnceCallback> now = pending;
        pending.clear();
        for (OnceCallback callback : now) {
            callback.flush();
        }
    }
    QStringList calls_named(const QString& member) const {
        QStringList out;
        for (const QString& call : calls) {
            // The bracket ends the name, so asking for "aim_and" does not find "aim_and_fire_at(".
            if (call.startsWith(member + QLatin1Char('('))) {
                out << call;
            }
        }
        return out;
    }
    // Numbers take the default form of six significant digits: 12.5 stays 12.5 and 1234.567
    // becomes 1234.57. Expected strings are best built with this function.
    static QString pt(QPointF p) { return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()); }

    double medallion_diameter() const override { return _diameter; }
    void set_facing(bool bottom) override {
        HeroPowerRig::set_facing(bottom);
        // A bool is logged as 1 or 0, here and in the other entries: true gives "set_facing(1)".
        log(QStringLiteral("set_facing(%1)").arg(bottom));
    }
    void set_power_state(bool usable, bool used) override {
        log(QStringLiteral("set_power_state(%1,%2)").arg(usable).arg(used));
    }
    void refresh_visual_state(int damage, int count) override {
        log(QStringLiteral("refresh_visual_state(%1,%2)").arg(damage).arg(count));
    }
    void sync_shots(int n) override {
        // A lower number is logged but does not lower the count: from 3, sync_shots(1) leaves 3
        // and sync_shots(5) gives 5.
        shots = std::max(shots, n); // an increase shows at once
        log(QStringLiteral("sync_shots(%1)").arg(n));
    }
    void set_power_level(int level, bool animate) override {
        log(QStringLiteral("set_power_level(%1,%2)").arg(level).arg(animate));
    }
    void set_ossain_mode(bool enabled, bool animate) override {
        log(QStringLiteral("set_ossain_mode(%1,%2)").arg(enabled).arg(animate));
    }
    void set_corrupted_lich_mode(bool enabled) override {
        log(QStringLiteral("set_corrupted_lich_mode(%1)").arg(enabled));
    }
    void sync_souls(int count, bool animate) override {
        log(QStringLiteral("sync_souls(%1,%2)").arg(count).arg(animate));
    }
    void set_red_weed_intensity(int count) override {
        log(QStringLiteral("set_red_weed_intensity(%1)").arg(count));
    }
    void sync_active_potion(int index, bool animate) override {
        log(QStringLiteral("sync_active_potion(%1,%2)").arg(index).arg(animate));
    }
    void set_gems(int mask, bool forged, bool animate) override {
        log(QStringLiteral("set_gems(%1,%2,%3)").arg(mask).arg(forged).arg(animate));
    }
    void set_fungal_frost_mode(bool enabled) override {
        log(QStringLiteral("set_fungal_frost_mode(%1)").arg(enabled));
    }
    void set_parasitized_count(int count) override {
        log(QStringLiteral("set_parasitized_count(%1)").arg(count));
    }
    void set_deaths(int total, bool animate) override {
        _deaths = std::max(0, total);
        log(QStringLiteral("set_deaths(%1,%2)").arg(total).arg(animate));
    }
    int total_deaths() const override { return _deaths; }
    void set_power_stage(int stage, bool animate) override {
        log(QStringLiteral("set_power_stage(%1,%2)").arg(stage).arg(animate));
    }
    void sync_progress(const QJsonObject& progress, bool allow_increase) override {
        // Counts the relics whose state is SUMMONED. A missing "relics" reads as an empty array
        // and counts 0.
        int lit = 0;
        for (const QJsonValue& relic : progress.value(QLatin1String("relics")).toArray()) {
            lit += relic.toObject().value(QLatin1String("state")).toString() == QLatin1String("SUMMONED") ? 1
                                                                                                          : 0;
        }
        log(QStringLiteral("sync_progress(%1,%2)").arg(lit).arg(allow_increase));
        // The signal goes out on a change, and after _lit is stored, so a listener that asks
        // shown_count() gets the new number. A fall is signalled like a rise, since allow_increase
        // is merely logged.
        if (lit != _lit) {
            _lit = lit;
            emit progress_changed(lit);
        }
    }
    int shown_count() const override { return _lit; }
    // Kept as a bare pointer, not owned, and stored without a log entry.
    void set_chess_clock(QObject* holder) override { chess_clock = holder; }

    bool is_busy() const override { return busy || _running > 0; }
    void begin_manual_aim() override {
        aiming = true;
        log(QStringLiteral("begin_manual_aim()"));
    }
    void cancel_manual_aim() override {
        aiming = false;
        log(QStringLiteral("cancel_manual_aim()"));
    }
    bool is_aiming() const override { return aiming; }

    Task<> aim_and_fire_at(QPointF target, int damage, int shot_index) override {
        // Emitted before act(), so a listener runs before the call is in the log. The impact
        // signal waits for the action's end, which under hold means after its release.
        emit shot_fired(shot_index);
        co_await act(
            QString::fromLatin1("aim_and_fire_at(%1,%2,%3)").arg(pt(target)).arg(damage).arg(shot_index),
            QList<OnceCallback>());
        emit shot_impact(shot_index, target, damage);
    }
    Task<> reset_aim_forward() override { return act(QStringLiteral("reset_aim_forward()"), {}); }
    Task<> aim_and_breathe_at(QPointF centre, OnceCallback on_centre, OnceCallback on_splash,
                              QList<QPointF> splash) override {
        // A refused call is logged but takes no ticket, and its callbacks are neither kept in
        // pending nor fired.
        if (is_busy()) {
            log(QStringLiteral("aim_and_breathe_at(busy)"));
            return done();
        }
        return act(QStringLiteral("aim_and_breathe_at(%1,%2)").arg(pt(centre)).arg(splash.size()),
                   {on_centre, on_splash});
    }
    Task<> fire_arrow_at(QPointF target, OnceCallback on_hit) override {
        return act(QStringLiteral("fire_arrow_at(%1)").arg(pt(target)), {on_hit});
    }
    void pulse_recharge() override { log(QStringLiteral("pulse_recharge()")); }
    Task<> fire_shot_barrage(QList<HitTarget> targets, bool consume, int start, int final_count) override {
        QList<OnceCallback> hits;
        for (const HitTarget& target : targets) {
            hits << target.on_hit;
        }
        return act(QStringLiteral("fire_shot_barrage(%1,%2,%3,%4)")
                       .arg(targets.size())
                       .arg(consume)
                       .arg(start)
                       .arg(final_count),
                   hits);
    }
    int shots_count() const override { return shots; }
    Task<> cast_restoring_blessing(QPointF target, bool overheal, OnceCallback on_apply) override {
        return act(QStringLiteral("cast_restoring_blessing(%1,%2)").arg(pt(target)).arg(overheal),
                   {on_apply});
    }
    Task<> fire_purifying_beam(HitTarget primary, QList<HitTarget> adjacent, OnceCallback on_primary_killed,
                               OnceCallback on_adjacent_killed) override {
        // Gathers the callbacks that are due, in firing order. A surviving primary gives its own
        // hit alone. If it dies and the second of two neighbours dies too, the order is primary
        // hit, primary killed, both neighbours' hits, adjacent killed: five in all.
        QList<OnceCallback> hits{primary.on_hit};
        bool adjacent_died = false;
        if (primary.will_die) {
            hits << on_primary_killed;
            for (const HitTarget& target : adjacent) {
                hits << target.on_hit;
                adjacent_died = adjacent_died || target.will_die;
            }
            if (adjacent_died) {
                hits << on_adjacent_killed;
            }
        }
        return act(QStringLiteral("fire_purifying_beam(%1,%2,%3)")
                       .arg(pt(primary.pos))
                       .arg(primary.will_die)
                       .arg(adjacent.size()),
                   hits);
    }
    void flash_halo_at(QPointF at) override { log(QStringLiteral("flash_halo_at(%1)").arg(pt(at))); }
    Task<> cast_passo_de_ginga(QPointF target, OnceCallback on_swap) override {
        return act(QStringLiteral("cast_passo_de_ginga(%1)").arg(pt(target)), {on_swap});
    }
    Task<> cast_pact_sacrifice_minion(QPointF ally, QPointF imp, OnceCallback on_sacrifice,
                                      OnceCallback on_summon) override {
        return act(QStringLiteral("cast_pact_sacrifice_minion(%1,%2)").arg(pt(ally), pt(imp)),
                   {on_sacrifice, on_summon});
    }
    Task<> cast_pact_burn_leftmost_card(QPointF card, QPointF imp, OnceCallback on_burn,
                                        OnceCallback on_summon) override {
        return act(QStringLiteral("cast_pact_burn_leftmost_card(%1,%2)").arg(pt(card), pt(imp)),
                   {on_burn, on_summon});
    }
    void harvest_soul_from(QPointF at, int count) override {
        log(QStringLiteral("harvest_soul_from(%1,%2)").arg(pt(at)).arg(count));
    }
    void consume_souls(int amount, QPointF at) override {
        log(QStringLiteral("consume_souls(%1,%2)").arg(amount).arg(pt(at)));
    }
    int soul_fragments() const override { return souls; }
    int souls_in_flight() const override { return flights; }
    Task<> fire_biological_harvest(QPointF target, QPointF hand, int biomass, OnceCallback on_damage_hit,
                                   RepeatCallback on_arrived) override {
        QList<OnceCallback> callbacks;
        callbacks << on_damage_hit;
        const QString call = describe_harvest(target, hand, biomass);
        co_await act(call, callbacks);
        // This callback stays outside pending and auto_fire and runs once the action has ended.
        // The count is held between 0 and 4: biomass 6 calls it four times, -1 not at all.
        for (int i = 0; i < std::clamp(biomass, 0, 4); ++i) {
            on_arrived();
        }
    }
    static QString describe_harvest(QPointF target, QPointF hand, int biomass) {
        return QStringLiteral("fire_biological_harvest(%1,%2,%3)").arg(pt(target), pt(hand)).arg(biomass);
    }
    Task<> throw_active_potion(QPointF target, OnceCallback on_hit) override {
        return act(QStringLiteral("throw_active_potion(%1)").arg(pt(target)), {on_hit});
    }
    Task<> drink_active_potion(OnceCallback on_drink) override {
        return act(QStringLiteral("drink_active_potion()"), {on_drink});
    }
    Task<> brew_new_potion(int index, bool reserved) override {
        co_await act(QString::fromLatin1("brew_new_potion(%1,%2)").arg(index).arg(reserved),
                     QList<OnceCallback>());
        // Set after the action ends, so active_potion() gives the old index while the brew runs or
        // is held.
        potion = index;
    }
    void reserve_brew() override { log(QStringLiteral("reserve_brew()")); }
    int active_potion() const override { return potion; }
    QColor potion_color(int index) const override {
        // Hues lie 60 degrees apart, from 0 for index 0 to 240 for index 4; an index outside that
        // range takes the nearer end.
        return QColor::fromHsv(60 * std::clamp(index, 0, 4), 200, 255);
    }
    Task<> cast_inoculate_spores(QPointF target, QList<QPointF> hosts, OnceCallback on_applied,
                                 OnceCallback on_neighbour, OnceCallback on_hosts,
                                 std::optional<bool> cryo) override {
        // Callbacks go in as applied, hosts, neighbour, which is not the order of the parameters.
        // A cryo without a value is logged as 0, the same as false.
        return act(QStringLiteral("cast_inoculate_spores(%1,%2,%3)")
                       .arg(pt(target))
                       .arg(hosts.size())
                       .arg(cryo.value_or(false)),
                   {on_applied, on_hosts, on_neighbour});
    }
    void play_mycelium_buff_propagation(QPointF from, QList<QPointF> to) override {
        log(QStringLiteral("play_mycelium_buff_propagation(%1,%2)").arg(pt(from)).arg(to.size()));
    }
    Task<> cast_reanimate(QPointF slot, OnceCallback on_summoned) override {
        return act(QStringLiteral("cast_reanimate(%1)").arg(pt(slot)), {on_summoned});
    }
    Task<> play_aberration_stitch_to_hand(QPointF hand, OnceCallback on_added) override {
        return act(QStringLiteral("play_aberration_stitch_to_hand(%1)").arg(pt(hand)), {on_added});
    }
    void record_minion_death_from(QPointF at, int total) override {
        log(QStringLiteral("record_minion_death_from(%1,%2)").arg(pt(at)).arg(total));
    }
    void cast_banquete_de_sangue(QList<QPointF> targets) override {
        log(QStringLiteral("cast_banquete_de_sangue(%1)").arg(targets.size()));
    }
    Task<> cast_guarda_real(QPointF target, OnceCallback on_summoned) override {
        return act(QStringLiteral("cast_guarda_real(%1)").arg(pt(target)), {on_summoned});
    }
    void cast_sussurro_das_sombras() override { log(QStringLiteral("cast_sussurro_das_sombras()")); }
    void activate_relic(int index, QPointF from) override {
        log(QStringLiteral("activate_relic(%1,%2)").arg(index).arg(pt(from)));
    }
    void trigger_pacto_de_eternidade(QPointF from, QPointF to) override {
        log(QStringLiteral("trigger_pacto_de_eternidade(%1,%2)").arg(pt(from), pt(to)));
    }
    int first_unlit_summoned(const QJsonObject&) const override { return first_unlit; }
    int devotee_relic_index(const QString& card_id) const override {
        return relic_indices.value(card_id, -1);
    }

    // Draws a plain disc so that screenshots show where the figure sits.
    void draw(QPainter& painter, const DrawState& state) override {
        painter.setPen(Qt::NoPen);
        painter.setBrush(state.apply(QColor(90, 160, 120)));
        // A diameter of 331 gives a radius of 165.5. The deck cannon's 0 would leave nothing to
        // see, so 296 is used and gives 148.
        const double r = (_diameter > 0 ? _diameter : 296) / 2;
        painter.drawEllipse(QPointF(0, 0), r, r);
    }

private:
    // Fills the three lists together, which keeps calls and call_times the same length. The shared
    // entry has the figure's name in front, as in "HunterHeroPower.pulse_recharge()".
    void log(const QString& call) {
        calls << call;
        call_times << FrameClock::instance().time();
        shared_log() << _name + QLatin1Char('.') + call;
    }
    static Task<> done() { co_return; }
    // Text and callbacks are taken by value because a coroutine keeps its parameters in its own
    // frame; references could dangle once it has suspended and the caller's temporaries are gone.
    Task<> act(QString call, QList<OnceCallback> callbacks) {
        log(call);
        // Tickets count from 0 in order of start, which is what lets release() free the oldest
        // first.
        const int ticket = _started++;
        pending << callbacks;
        if (busy_after_a_frame) {
            co_await wait_next_frame();
        }
        ++_running;
        if (action_seconds > 0) {
            co_await wait_seconds(action_seconds);
        }
        // Checked again every frame, so release() takes effect at the next check, and setting hold
        // to false frees whatever is waiting. A release given ahead counts too: with _released at
        // 1 and nothing started, the first action passes unheld.
        while (hold && ticket >= _released) {
            co_await wait_next_frame();
        }
        // Lowered before the callbacks run, so one that asks is_busy() no longer counts this
        // action.
        --_running;
        if (auto_fire) {
            for (OnceCallback callback : callbacks) {
                callback.flush();
            }
        }
    }

    QString _name;
    double _diameter;
    int _deaths = 0;
    int _lit = 0;
    int _started = 0;
    int _released = 0;
    int _running = 0;
};

} // namespace vd::test
