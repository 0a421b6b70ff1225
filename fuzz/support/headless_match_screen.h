#pragma once
// What the fuzz targets that feed the match screen share: the screen itself (a Qt application on
// the offscreen platform, kept to the end of the process, the packaged catalogue and a 1920 × 1080
// screen host showing the match screen after its first frame) and the reading of their bytes as a
// run of snapshots (a JSON array of them, or one snapshot).
#include "core/card_database.h"
#include "models/match_records.h"
#include "packaged_catalogue.h"
#include "platform/platform_identity.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/match/battle_board.h"

#include <QApplication>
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
