// Feeds arbitrary bytes to one headless match screen as a run of events: snapshots, target
// answers, server errors, clicks on tokens, heroes and hand cards, hero power presses, drags,
// cancels, dropped and restored connections and frames (a JSON array of one-key objects). Nothing
// may crash or hang, the screen never holds more than its caps, a match's clock flags at most once,
// and no command the screen sends names a target outside the list it last accepted for its mode.
#include "core/card_database.h"
#include "core/game_session.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/headless_match_screen.h"
#include "support/packaged_catalogue.h"
#include "ui/board/card/card_ui.h"
#include "ui/match/battle_board.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

namespace {

ScreenHost* host = nullptr;
BattleBoard* board = nullptr;
GameSession* session = nullptr;
constexpr int MAX_EVENTS = 48;

QStringList uids(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& entry : value.toArray()) {
        out << entry.toString();
    }
    return out;
}

CardUI* hand_card(int index) {
    const auto& cards = board->_hand_card_uis;
    return cards.isEmpty() ? nullptr : cards[qBound(0, index, int(cards.size()) - 1)];
}

void run(const QJsonObject& event) {
    const QString key = event.isEmpty() ? QString() : event.keys().first();
    const QJsonValue value = event.value(key);
    if (key == u"s") {
        board->_on_state_updated(value.toObject());
    } else if (key == u"t") {
        board->_on_valid_targets_received(QString(), uids(value));
    } else if (key == u"a") {
        board->_on_valid_attack_targets_received(QString(), uids(value));
    } else if (key == u"e") {
        board->_on_server_error(value.toString());
    } else if (key == u"c") {
        board->_on_board_token_clicked(value.toString());
    } else if (key == u"h") {
        board->_on_hero_clicked(value.toInt() & 1);
    } else if (key == u"p") {
        board->_on_hero_power_pressed();
    } else if (key == u"k") {
        board->_on_hand_card_clicked(hand_card(value.toInt()));
    } else if (key == u"d") {
        const QJsonArray drag = value.toArray();
        CardUI* card = hand_card(drag.at(0).toInt());
        board->_on_hand_card_drag_started(card);
        host->tree().input().pointer_move(QPointF(drag.at(1).toDouble(), drag.at(2).toDouble()),
                                          Qt::LeftButton);
        FrameClock::instance().step(1.0 / 60.0);
        board->_on_hand_card_drag_ended(card);
    } else if (key == u"x") {
        board->_on_target_cancel_requested();
    } else if (key == u"n") {
        board->_on_connection_changed(false, GameSocket::STATUS_RECONNECTING);
    } else if (key == u"o") {
        board->_on_connection_changed(true, GameSocket::STATUS_ONLINE);
    } else if (key == u"f") {
        // Frames, up to a minute of them: long enough for a forgotten match to end.
        for (int frame = 0; frame < qBound(0, value.toInt(), 60); ++frame) {
            FrameClock::instance().step(1.0);
        }
    }
}

// Every target a new command names must have been offered when the event came.
void check(const QList<QJsonObject>& commands, const QStringList& offered, const QString& first_target) {
    for (const QJsonObject& command : commands) {
        const QString action = Json::get_string(command, u"action");
        if (action != u"PLAY_CARD" && action != u"USE_HERO_POWER" && action != u"ATTACK") {
            continue;
        }
        const QString target = Json::get_string(command, u"target_uid");
        const QString second = Json::get_string(command, u"secondary_target_uid");
        const bool first_ok = target.isEmpty() || offered.contains(target) || target == first_target;
        const bool second_ok = second.isEmpty() || offered.contains(second);
        if (!first_ok || !second_ok) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    new QApplication(*argc, *argv);
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
    // Commands queue on a socket that never opens: the closed loopback port answers at once.
    PlatformIdentity::instance().set_user_args(
        {QStringLiteral("--server-host=127.0.0.1"), QStringLiteral("--server-port=1")});
    Services::add(QStringLiteral("CardDatabase"), PackagedCatalogue::load());
    session = new GameSession();
    Services::add(GameSession::SERVICE_NAME, session);
    host = new ScreenHost();
    host->tree().set_size(QSizeF(1920, 1080));
    BattleBoard::register_screen(*host);
    host->change_screen(BattleBoard::SCREEN_NAME);
    FrameClock::instance().step(1.0 / 60.0);
    board = qobject_cast<BattleBoard*>(host->current_screen());
    HeadlessMatchScreen::watch_flag_falls(board);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QList<QJsonObject> events = MatchRecords::objects(document.array()).mid(0, MAX_EVENTS);
    for (const QJsonObject& event : events) {
        QStringList offered = board->_valid_target_uids;
        offered += board->_choice_target_indices.keys();
        const QString first_target = board->_pending_first_target;
        session->socket().clear_pending_commands();
        run(event);
        check(session->socket().pending_commands(), offered, first_target);
        FrameClock::instance().step(0.1);
        HeadlessMatchScreen::check_caps(board);
    }
    session->socket().clear_pending_commands();
    return 0;
}
