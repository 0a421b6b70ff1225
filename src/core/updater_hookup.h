#pragma once
// The updater's side of a screen's update hookup (account screen and lobby): creates the screen's
// updater on Android with a display, starts its check, and turns its notifications into the texts
// and the package button the screen shows. The screen supplies where each goes.
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

class MobilePatchUpdater;

class UpdaterHookup {
public:
    enum class Screen { Account, Lobby };

    struct Host {
        // The screen's feedback line: the account screen's status line, the lobby's toast line.
        std::function<void(const QString& text, bool is_error)> show_feedback;
        // Show the package button with this caption. Its earlier press actions are removed and a
        // press then calls open_apk_download(decision, button) on the updater.
        std::function<void(const QString& caption, const QJsonObject& decision)> show_apk_button;
        // The lobby's catalogue line, recomputed after a content patch (optional).
        std::function<void()> refresh_catalog_line;
    };

    // The screen's updater (its child, already checking), or null when this run checks for no
    // updates (not Android, or no display).
    static MobilePatchUpdater* setup_mobile_updater(QObject* screen, Screen kind, const Host& host,
                                                    const QString& base_url);

    static QString downloading_text(const QJsonObject& decision);
    static QString apk_caption(Screen kind, const QJsonObject& decision);
    static QString applied_text(Screen kind, const QString& version);
};
