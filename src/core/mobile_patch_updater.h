#pragma once
// The client's version and its fixed update sources: the version constants the WebSocket address
// and patch mounting read, where manifests are published, where an installed content patch and its
// record lie, and how the native updater plugin is found. One instance per screen that checks for
// updates runs the check itself.
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class NativeUpdater;

class MobilePatchUpdater : public QObject {
    Q_OBJECT
public:
    static inline const QString BUILTIN_VERSION = QStringLiteral("1.36.14");
    static constexpr int BUILTIN_VERSION_CODE = 71;
    static inline const QString NATIVE_UPDATER_SINGLETON = QStringLiteral("VarandelUpdater");
    // Paths inside the user data folder.
    static inline const QString INSTALLED_META_PATH = QStringLiteral("updates/installed_version.json");
    static inline const QString PATCH_FILE_PATH = QStringLiteral("updates/patch.pck");
    static const QStringList UPDATE_MANIFEST_URLS;
    // The two plain-http test addresses used in builds with the "updater_test" feature.
    static const QStringList TEST_MANIFEST_URLS;

    explicit MobilePatchUpdater(QObject* parent = nullptr);

    // Absolute paths of the record and the pack in the user data folder.
    static QString installed_meta_file();
    static QString patch_file();
    // The record at INSTALLED_META_PATH when it exists and its whole text is a JSON object.
    static std::optional<QJsonObject> read_installed_meta();
    // The record held by a file's bytes: nothing unless the whole text is one JSON object.
    static std::optional<QJsonObject> parse_installed_meta(const QByteArray& text);
    // {"version": text, "version_code": int}: the version the client counts as installed.
    static QJsonObject get_installed_info();
    // The same, for a given record (or none).
    static QJsonObject installed_info_for(const std::optional<QJsonObject>& meta);
    // The https entries of UPDATE_MANIFEST_URLS, each once, in order.
    static QStringList manifest_urls();
    // The https entries of any address list, each once, in order.
    static QStringList manifest_urls(const QStringList& candidates);
    // The registered plugin, or null (every desktop platform).
    static NativeUpdater* native_updater();
    // The application's configured version name (BUILTIN_VERSION when none is configured).
    static QString configured_version_name();
};
