// Feeds arbitrary bytes to the match history drawer as a run of snapshots (a JSON array of them, or
// one snapshot): each goes through update_snapshot, with the drawer opened, scrolled, filtered and
// rendered between them. Nothing may crash or hang, and the rows shown never outnumber the entries.
#include "models/match_history_groups.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/headless_match_screen.h"
#include "ui/hud/hud_satellites.h"
#include "ui/hud/match_history_panel.h"

#include <QJsonArray>
#include <cstddef>
#include <cstdint>

namespace {
MatchHistoryPanel* panel = nullptr;
constexpr int MAX_SNAPSHOTS = 12;

int rows_shown() {
    int rows = 0;
    for (Element* block : panel->list()->children()) {
        rows += std::max(0, block->child_count() - 1); // a heading, then its rows
    }
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The match screen's own satellite, with the packaged catalogue for its pictures.
    panel = HeadlessMatchScreen::open_satellite<MatchHistoryPanel>(argc, argv,
                                                                   [] { HudSatellites::register_all(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QJsonObject> snapshots = HeadlessMatchScreen::snapshots(data, size, MAX_SNAPSHOTS);
    int turn = 0;
    for (const QJsonObject& snapshot : snapshots) {
        ++turn;
        if (turn % 3 == 0) {
            panel->toggle_history();
        }
        panel->list_scroll()->set_scroll_y(turn % 2 ? 0 : 40);
        panel->update_snapshot(snapshot);
        panel->set_filter(turn % 3 - 1);
        FrameClock::instance().step(1.0 / 60.0);
        if (panel->is_visible() && rows_shown() > panel->entries().size()) {
            __builtin_trap();
        }
    }
    return 0;
}
