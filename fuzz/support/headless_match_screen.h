#pragma once
// What the fuzz targets that feed the match screen share: the screen itself (a Qt application on
// the offscreen platform, kept to the end of the process, the packaged catalogue and a 1920 × 1080
// screen host showing the match screen after its first frame), the reading of their bytes as a
// run of snapshots (a JSON array of them, or one snapshot), and the bounds no input may break: the
// screen builds no more than its caps, and a match's clock flags at most once.
#include "core/card_database.h"
#include "models/match_records.h"
#include "packaged_catalogue.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/board/token/board_minion.h"
#include "ui/hud/chess_clock_controller.h"
#include "ui/match/battle_board.h"

#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>
#include <functional>

class HeadlessMatchScreen {
public:
    // `before_opening` registers what the screen should find when it opens (satellites, effects).
    static BattleBoard* open(int* argc, char*** argv, const std::function<void()>& before_opening = {}) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "*.warning=false");
        // Kept to the end of the process: tearing the window system down at exit is nobody's business here.
        new QApplication(*argc, *argv);
        PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
        Services::add(QStringLiteral("CardDatabase"), PackagedCatalogue::load());
        if (before_opening) {
            before_opening();
        }
        auto* host = new ScreenHost();
        host->tree().set_size(QSizeF(1920, 1080));
        BattleBoard::register_screen(*host);
        host->change_screen(BattleBoard::SCREEN_NAME);
        FrameClock::instance().step(1.0 / 60.0);
        return qobject_cast<BattleBoard*>(host->current_screen());
    }

    // The satellite (of the template T names) on a screen opened after `register_satellites`; the
    // run stops when the screen made none.
    template <class T>
    static T* open_satellite(int* argc, char*** argv, const std::function<void()>& register_satellites) {
        BattleBoard* board = open(argc, argv, register_satellites);
        T* satellite = board ? board->find_as<T>(T::TEMPLATE_NAME) : nullptr;
        if (!satellite) {
            __builtin_trap();
        }
        return satellite;
    }

    // Traps when the screen holds more hand cards, live tokens of a row, card backs or choice
    // options than any snapshot may make it build.
    static void check_caps(const BattleBoard* board) {
        const auto live = [](const Element* parent, bool tokens_only) {
            int count = 0;
            for (Element* child : parent->children()) {
                const auto* token = qobject_cast<BoardMinion*>(child);
                if (child->is_queued_for_deletion() || (tokens_only && (!token || token->is_destroying))) {
                    continue;
                }
                ++count;
            }
            return count;
        };
        if (board->_hand_card_uis.size() > MatchRecords::MAX_HAND_CARDS ||
            live(board->_player_board_row, true) > MatchRecords::MAX_BOARD_MINIONS ||
            live(board->_enemy_board_row, true) > MatchRecords::MAX_BOARD_MINIONS ||
            live(board->_enemy_hand_row, false) > BattleBoard::MAX_ENEMY_CARD_BACKS ||
            live(board->_choice_row, false) > MatchRecords::MAX_CHOICE_OPTIONS) {
            __builtin_trap();
        }
    }

    // From now on, traps when the screen's clock flags one match a second time.
    static void watch_flag_falls(BattleBoard* board) {
        auto* clock = qobject_cast<ChessClockController*>(board->_chess_clock);
        if (!clock) {
            return;
        }
        auto* falls = new QHash<QString, int>(); // kept to the end of the process, as the screen is
        QObject::connect(clock, &ChessClockController::player_flagged_timeout, clock, [clock, falls] {
            if (++(*falls)[clock->match_id()] > 1) {
                __builtin_trap();
            }
        });
    }

    // At most `most` snapshots of the bytes; none when they are neither an array nor an object.
    static QList<QJsonObject> snapshots(const uint8_t* data, size_t size, int most) {
        const QJsonDocument document = QJsonDocument::fromJson(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        if (document.isArray()) {
            return MatchRecords::objects(document.array()).mid(0, most);
        }
        return document.isObject() ? QList<QJsonObject>{document.object()} : QList<QJsonObject>{};
    }
};
