#pragma once
// What the fuzz targets that drive screen elements with snapshots share: a headless Qt
// application on the offscreen platform, and the input read as a run of snapshots.
#include "models/match_records.h"
#include "platform/platform_identity.h"

#include <QApplication>
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Kept to the end of the process: tearing the window system down at exit is nobody's business here.
inline void start_headless_app(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    new QApplication(*argc, *argv);
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
}

// A JSON array of snapshots (its first `most` objects), or one snapshot; nothing for other input.
inline QList<QJsonObject> snapshot_run(const uint8_t* data, size_t size, int most) {
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (document.isArray()) {
        return MatchRecords::objects(document.array()).mid(0, most);
    }
    return document.isObject() ? QList<QJsonObject>{document.object()} : QList<QJsonObject>{};
}

} // namespace fuzz
