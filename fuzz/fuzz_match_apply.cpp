// Feeds arbitrary bytes to one headless match screen as a run of snapshots (a JSON array of them,
// or one snapshot), stepping frames between them so that death sequences, card flights and layout
// passes run. Nothing may crash or hang; the screen never holds more than its caps and a match's
// clock flags at most once; afterwards every token the screen names is a live token of one of the
// two rows, and the hand holds one face per hand record.
#include "models/match_records.h"
#include "platform/scene/controls/box_container.h"
#include "support/headless_match_screen.h"
#include "ui/board/token/board_minion.h"

namespace {
BattleBoard* board = nullptr;
constexpr int MAX_SNAPSHOTS = 16;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    board = HeadlessMatchScreen::open(argc, argv);
    HeadlessMatchScreen::watch_flag_falls(board);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QJsonObject> snapshots = HeadlessMatchScreen::snapshots(data, size, MAX_SNAPSHOTS);
    for (const QJsonObject& snapshot : snapshots) {
        board->_on_state_updated(snapshot);
        for (int frame = 0; frame < 3; ++frame) {
            FrameClock::instance().step(0.15);
        }
        HeadlessMatchScreen::check_caps(board);
    }
    for (auto it = board->_board_tokens.cbegin(); it != board->_board_tokens.cend(); ++it) {
        const BoardMinion* token = it.value();
        if (token && token->parent_element() != board->_enemy_board_row &&
            token->parent_element() != board->_player_board_row) {
            __builtin_trap();
        }
    }
    if (!board->_state_pump_busy && MatchRecords::has_two_players(board->_state) &&
        board->_hand_card_uis.size() !=
            MatchRecords::hand(MatchRecords::viewer_player(board->_state)).size()) {
        __builtin_trap();
    }
    return 0;
}
