// Feeds arbitrary bytes as a match snapshot through the HUD's pure readers: both sides' counter
// tag pairs and their folding, the objective texts shaped from the players' strings, the event
// sounds, the lists the screen builds from and the clock. Nothing may crash or hang, the folded
// tags never exceed their room, no list exceeds the screen's caps, numbers for display stay within
// their bounds, and the snapshot, taken twice with frames between, flags its match at most once.
#include "models/counter_tag_pairs.h"
#include "models/event_sound_table.h"
#include "models/match_records.h"
#include "models/objective_text.h"
#include "platform/json.h"
#include "platform/time/frame_clock.h"
#include "ui/hud/chess_clock_controller.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

void shape(const QString& text) {
    (void)ObjectiveText::nice_title(text);
    (void)ObjectiveText::ratio_value(text);
    (void)ObjectiveText::mycelium_line(text);
    (void)ObjectiveText::incubation_line(text);
    (void)ObjectiveText::incubation_detail(text);
    (void)ObjectiveText::alchemy_line(text);
    (void)ObjectiveText::fleet_line(text);
}

void check_caps(const QJsonObject& snapshot) {
    for (const QJsonObject& player : {R::viewer_player(snapshot), R::opponent_player(snapshot)}) {
        if (R::hand(player).size() > R::MAX_HAND_CARDS || R::board(player).size() > R::MAX_BOARD_MINIONS) {
            __builtin_trap();
        }
        const int mana = R::shown_number(qint64(R::get_int(player, K::Player, u"current_mana")) +
                                         R::get_int(player, K::Player, u"temp_mana"));
        if (mana < R::SHOWN_NUMBER_MIN || mana > R::SHOWN_NUMBER_MAX) {
            __builtin_trap();
        }
    }
    if (const auto choice = R::pending_choice(snapshot);
        choice && R::options(*choice).size() > R::MAX_CHOICE_OPTIONS) {
        __builtin_trap();
    }
}

void check_one_flag(const QJsonObject& snapshot) {
    static int argc = 1;
    static char name[] = "fuzz_hud_snapshot";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    FrameClock::instance().reset();
    ChessClockController clock;
    int flags = 0;
    QObject::connect(&clock, &ChessClockController::player_flagged_timeout, &clock, [&] { ++flags; });
    for (int round = 0; round < 2; ++round) {
        clock.sync_from_snapshot(snapshot, R::viewer_index(snapshot));
        for (int frame = 0; frame < 4; ++frame) {
            FrameClock::instance().step(2.0);
            clock.process(2.0);
        }
    }
    if (flags > 1) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto snapshot = Json::parse_object(bytes);
    if (!snapshot) {
        return 0;
    }
    const int viewer = R::viewer_index(*snapshot);
    for (const bool own : {true, false}) {
        const QJsonObject player = own ? R::viewer_player(*snapshot) : R::opponent_player(*snapshot);
        const auto pairs = CounterTagPairs::pairs(player, own);
        for (int room = 0; room <= 3; ++room) {
            if (CounterTagPairs::fold(pairs, room).size() > room) {
                __builtin_trap();
            }
        }
        for (const char* key : {"name", "hero_name", "hero_power_name", "hero_power_description"}) {
            shape(R::get_string(player, K::Player, QString::fromLatin1(key)));
        }
    }
    for (const QJsonObject& event : R::recent_events(*snapshot)) {
        shape(R::get_string(event, K::Event, u"message"));
    }
    (void)EventSoundTable::cues(*snapshot, viewer);
    check_caps(*snapshot);
    check_one_flag(*snapshot);
    return 0;
}
