// The event walk of one applied snapshot with class figures on both sides: a 20-event snapshot
// holding a window of every class (jobs built, players started), and a snapshot of 200 events. The
// figures finish every action at once; each run's players end before the next run.
#include "core/card_database.h"
#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/match/battle_board.h"

#include <QJsonArray>
#include <array>
#include <benchmark/benchmark.h>
#include <utility>

namespace {

constexpr double FRAME = 1.0 / 60.0;

QJsonObject event(const char* type, const char* source, const char* target, int value = 1) {
    return {{"type", type}, {"source_uid", source}, {"target_uid", target}, {"value", value}};
}

// Completes a player's record from the fields that set its hero apart. The uids join the player
// index and the slot: side 0 holds m00 to m03 and side 1 holds m10 to m13. The events name their
// targets by these uids, so changing the format or the count of four means changing
// twenty_events() too. insert() replaces a value already present, so health, board and the other
// keys set here win over the caller's.
QJsonObject side(int index, QJsonObject fields) {
    QJsonArray tokens;
    for (int i = 0; i < 4; ++i) {
        tokens.append(QJsonObject{{"uid", QStringLiteral("m%1%2").arg(index).arg(i)},
                                  {"card_id", "neutro_marujo"},
                                  {"attack", 2},
                                  {"health", 4},
                                  {"max_health", 4}});
    }
    fields.insert("player_index", index);
    fields.insert("health", 30);
    fields.insert("max_health", 30);
    fields.insert("board", tokens);
    return fields;
}

// The first side given becomes player 0, who is both the viewer and the player on turn, so HERO_0
// in the events stands for the viewer's hero.
QJsonObject snapshot(const QJsonObject& mine, const QJsonObject& theirs, const QJsonArray& events, int turn) {
    return {{"match_id", "bench"},
            {"global_turn_number", turn},
            {"current_turn_player_index", 0},
            {"viewer_player_index", 0},
            {"players", QJsonArray{side(0, mine), side(1, theirs)}},
            {"recent_events", events}};
}

QJsonObject active(const char* hero_class, const char* power = "") {
    return {{"hero_class", hero_class}, {"hero_power_type", "ACTIVE"}, {"hero_power_name", power}};
}

// Describes a passive power by a single counter set to 1 and gives no hero_class, unlike active().
QJsonObject passive(const char* counter) {
    return {{"hero_power_type", "PASSIVE"}, {"counters", QJsonObject{{counter, 1}}}};
}

// The sides' figures, a pair per run in turn, so that every class's window meets its figure.
const std::array<std::pair<QJsonObject, QJsonObject>, 6>& figure_pairs() {
    // Built on the first call and kept until the program ends, so apply() can bind references to a
    // pair without copying it.
    static const std::array<std::pair<QJsonObject, QJsonObject>, 6> pairs{{
        {passive("DECK_CANNON"), QJsonObject{{"conde_progress", QJsonObject{{"rules_version", 2}}}}},
        {passive("AP_SOPRO"), active("TIBIRICA")},
        {active("MESTRE_TATICO"), active("O_BISPO")},
        {active("MESTRE_GINGA", "Passo de Ginga"), active("CIPRIANO")},
        {active("INVASOR_MARCIANO", "Colheita Biológica"), active("O_ALQUIMISTA")},
        {active("SOBERANO_DOS_ESPOROS", "Inocular Esporos"), active("NECROMANTE")},
    }};
    return pairs;
}

// A window of every class, the viewer's hero and the opponent's taking turns in the figures' order.
QJsonArray twenty_events() {
    // A hero's events aim at tokens of the other side, as HERO_0 at m10 or HERO_1 at m01. The
    // ricochet is the exception: it starts from m00, the token the beam before it struck, and goes
    // on to its neighbour m01. An empty target means the event names no token.
    return {event("DECK_CANNON_SHOT", "HERO_0", "m10", 2),
            event("CONDE_SOVEREIGNTY", "HERO_1", "", 0),
            event("DAMAGE", "HERO_1", "m01", 1),
            event("DRACONIC_BREATH", "HERO_0", "m12"),
            event("DAMAGE", "HERO_0", "m12", 3),
            event("HERO_POWER", "HERO_1", "m03"),
            event("DAMAGE", "HERO_1", "m03", 2),
            event("DAMAGE", "HERO_0", "m11", 1),
            event("TIROS_VOLLEY", "HERO_0", "", 1),
            event("LIGHT_BEAM", "HERO_1", "m00", 3),
            event("LIGHT_BEAM_RICOCHET", "m00", "m01"),
            event("HERO_POWER", "HERO_0", "m13"),
            event("BLOOD_PACT", "HERO_1", "m02", 0),
            event("BLOOD_PACT_REWARD", "HERO_1", "m02"),
            event("HERO_POWER", "HERO_0", "m10"),
            event("HERO_POWER", "HERO_1", ""),
            event("ELIXIR_TRANSMUTE", "HERO_1", "", 2),
            event("SPORE_INOCULATE", "HERO_0", "m11"),
            event("HERO_POWER", "HERO_1", ""),
            event("SUMMON", "HERO_1", "m02")};
}

// Holds a complete match screen for one benchmark run. The catalogue is declared before the host,
// so it is destroyed after it. The board pointer is borrowed from the host and must not be deleted
// here.
struct Stage {
    CardDatabase catalogue;
    ScreenHost host;
    BattleBoard* board = nullptr;
    int turn = 1;

    Stage() {
        // The clock is a single instance shared by every benchmark in the process, so each stage
        // resets it before building anything.
        FrameClock::instance().reset();
        // The catalogue and the templates are registered before the screen is changed, so they can
        // already be found while the board is being made.
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        for (const auto kind : HeroPowerRigSelection::decision_order()) {
            // Every kind gets a plain HeroPowerRig under its own template name. These names are
            // registered globally, which is why the destructor has to take each of them out again.
            ElementTemplates::instance().register_template(HeroPowerRigSelection::template_name(kind),
                                                           [] { return new HeroPowerRig(); });
        }
        host.tree().set_size(QSizeF(1920, 1080));
        BattleBoard::register_screen(host);
        host.change_screen(BattleBoard::SCREEN_NAME);
        step(2);
        // The cast gives null if the current screen is not a BattleBoard, and apply() uses the
        // pointer unchecked, so no snapshot may be applied before this line.
        board = qobject_cast<BattleBoard*>(host.current_screen());
        // Six applies with turn running from 1 to 6 pick pairs 1, 2, 3, 4, 5 and 0, so each pair
        // has been shown once before timing starts. The first timed apply has turn 7 and picks
        // pair 1 again.
        for (size_t i = 0; i < figure_pairs().size(); ++i) {
            apply({}); // every figure made once
            step(10);
        }
        // Two seconds of frames at 60 a second let the opening settle outside the measured time.
        step(120);
    }
    // Undoes the global registrations while the members still exist, so the service list does not
    // keep the address of a destroyed catalogue.
    ~Stage() {
        for (const auto kind : HeroPowerRigSelection::decision_order()) {
            ElementTemplates::instance().unregister_template(HeroPowerRigSelection::template_name(kind));
        }
        Services::remove(QStringLiteral("CardDatabase"));
    }
    void apply(const QJsonArray& events) {
        // The pair is chosen from the turn before the next line raises it. Raising it on every
        // call gives each snapshot a turn number not used before on this stage, and the remainder
        // wraps the choice round the six pairs.
        const auto& [mine, theirs] = figure_pairs()[size_t(turn) % figure_pairs().size()];
        board->_apply_state(snapshot(mine, theirs, events, turn++));
    }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            FrameClock::instance().step(FRAME);
        }
    }
};

// Times apply() alone: the stage is built before the loop, and the frames between runs are stepped
// with the timer paused. Without those frames the players of one run would still be going when the
// next begins. The events counter reports 20, 200 or 0, depending on the caller.
void run(benchmark::State& state, const QJsonArray& events) {
    Stage stage;
    for (auto _ : state) {
        stage.apply(events);
        state.PauseTiming();
        Stage::step(2); // the players end; freed effects go
        state.ResumeTiming();
    }
    state.counters["events"] = double(events.size());
}

// Target: at most 1 ms.
void BM_ChoreographyTwentyEvents(benchmark::State& state) {
    run(state, twenty_events());
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(1, benchmark::kMillisecond)});
}
BENCHMARK(BM_ChoreographyTwentyEvents)->Unit(benchmark::kMicrosecond);

// Target: at most 5 ms.
void BM_ChoreographyTwoHundredEvents(benchmark::State& state) {
    QJsonArray events;
    // Ten copies of the same 20 events make 200. The uids repeat as well, so the same few tokens
    // are named over and over in one snapshot.
    for (int i = 0; i < 10; ++i) {
        for (const QJsonValue& e : twenty_events()) {
            events.append(e);
        }
    }
    run(state, events);
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(5, benchmark::kMillisecond)});
}
BENCHMARK(BM_ChoreographyTwoHundredEvents)->Unit(benchmark::kMicrosecond);

// The same apply with no events: the share of the snapshot that is not the event walk.
void BM_ChoreographyNoEvents(benchmark::State& state) {
    // Subtracting this time from that of the other two benchmarks leaves the cost of their events.
    // It declares no goal of its own.
    run(state, {});
}
BENCHMARK(BM_ChoreographyNoEvents)->Unit(benchmark::kMicrosecond);

} // namespace
