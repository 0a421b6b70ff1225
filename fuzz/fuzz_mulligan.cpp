// Feeds arbitrary bytes to the opening-hand window as a run of snapshots (a JSON array of them, or
// one snapshot), pressing every card and the confirmation and stepping frames between them.
// Nothing may crash or hang; the marks only ever name eligible cards of the row built from the
// hand, and the countdown stays within 0 to 30 seconds.
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/headless_match_screen.h"
#include "ui/hud/hud_satellites.h"
#include "ui/hud/mulligan_overlay.h"

#include <QJsonArray>
#include <cstddef>
#include <cstdint>

namespace {
MulliganOverlay* overlay = nullptr;
constexpr int MAX_SNAPSHOTS = 12;

bool marks_are_eligible() {
    for (const QString& uid : overlay->selection()) {
        const auto& cards = overlay->card_buttons();
        if (std::none_of(cards.cbegin(), cards.cend(),
                         [&uid](const auto& card) { return card.uid == uid && card.eligible; })) {
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The match screen's own satellite, with the packaged catalogue for its pictures.
    overlay = HeadlessMatchScreen::open_satellite<MulliganOverlay>(argc, argv,
                                                                   [] { HudSatellites::register_all(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QJsonObject> snapshots = HeadlessMatchScreen::snapshots(data, size, MAX_SNAPSHOTS);
    int turn = 0;
    for (const QJsonObject& snapshot : snapshots) {
        overlay->sync_from_snapshot(snapshot);
        const auto cards = overlay->card_buttons();
        for (const auto& card : cards) {
            overlay->_toggle_card(card.uid);
        }
        if (++turn % 2 == 0) {
            overlay->_confirm_pressed();
        } else {
            overlay->release_pending_confirmation();
        }
        FrameClock::instance().step(0.5);
        const int seconds = MulliganOverlay::seconds_left(
            Json::get_double(Json::get_object(snapshot, u"mulligan"), u"deadline_utc_ms"),
            FrameClock::instance().unix_time_ms_fractional());
        // With both players the row was built from this very hand.
        const bool row_current =
            MatchRecords::mulligan(snapshot) &&
            !MatchRecords::get_bool(snapshot, MatchRecords::Kind::Snapshot, u"is_game_over") &&
            Json::get_array(snapshot, u"players").size() >= 2;
        if (seconds < 0 || seconds > MulliganOverlay::MAX_SECONDS || (row_current && !marks_are_eligible())) {
            __builtin_trap();
        }
    }
    return 0;
}
