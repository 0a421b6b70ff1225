/*
 * Connects an updater to the screen that shows its progress and builds the Portuguese texts for
 * it. setup_mobile_updater() creates the updater, ties its three signals to the host's callbacks
 * and then starts the check. A content patch is downloaded at once, while a new application
 * package only gets a button for the player to press.
 */
#include "core/updater_hookup.h"

#include "core/mobile_patch_updater.h"
#include "platform/json.h"

MobilePatchUpdater* UpdaterHookup::setup_mobile_updater(QObject* screen, Screen kind, const Host& host,
                                                        const QString& base_url) {
    // Callers must expect null here: on such runs no updater exists and no check is made.
    if (!MobilePatchUpdater::checks_for_updates_here()) {
        return nullptr;
    }
    // The screen is the parent and so owns the updater; callers must not delete the screen and
    // then use the returned pointer.
    auto* updater = new MobilePatchUpdater(screen);
    // With the updater as context object, the connection ends when it is destroyed, so the
    // captured pointer is not used afterwards. The lambdas hold copies of host, so whatever its
    // callbacks refer to must last as long as the updater.
    QObject::connect(updater, &MobilePatchUpdater::update_check_finished, updater,
                     [updater, kind, host](const QJsonObject& decision) {
                         const QString action = Json::get_string(decision, u"action");
                         if (action == QLatin1String("PATCH_PCK")) {
                             // Each callback is optional; without this one the patch is still
                             // downloaded, just unannounced.
                             if (host.show_feedback) {
                                 host.show_feedback(downloading_text(decision), false);
                             }
                             updater->download_and_apply_patch(decision);
                         } else if (action == QLatin1String("UPDATE_APK") &&
                                    !Json::get_string(decision, u"url").isEmpty() && host.show_apk_button) {
                             // Reached only with a non-empty address, so the button always has
                             // something to open. Any other action, such as UP_TO_DATE, leaves the
                             // screen unchanged.
                             host.show_apk_button(apk_caption(kind, decision), decision);
                         }
                     });
    QObject::connect(updater, &MobilePatchUpdater::patch_applied, updater,
                     [kind, host](const QString& version) {
                         if (kind == Screen::Lobby && host.refresh_catalog_line) {
                             host.refresh_catalog_line();
                         }
                         if (host.show_feedback) {
                             host.show_feedback(applied_text(kind, version), false);
                         }
                     });
    QObject::connect(updater, &MobilePatchUpdater::update_failed, updater, [host](const QString& message) {
        if (host.show_feedback) {
            host.show_feedback(message, true);
        }
    });
    // Comes after the connections, so a result reported during this very call would still be
    // heard.
    updater->check_for_updates(base_url);
    return updater;
}

QString UpdaterHookup::downloading_text(const QJsonObject& decision) {
    // Both values go into one arg() call, so a "%2" inside the version text is not taken for a
    // placeholder. A size of 12.34 is shown as "12.3".
    return QStringLiteral("⚡ Baixando nova expansão v%1 (%2 MB)...")
        .arg(Json::get_string(decision, u"version"),
             QString::asprintf("%.1f", Json::get_double(decision, u"size_mb")));
}

QString UpdaterHookup::apk_caption(Screen kind, const QJsonObject& decision) {
    const QString version = Json::get_string(decision, u"version");
    return kind == Screen::Account ? QStringLiteral("⬇ ATUALIZAR APK PARA v%1").arg(version)
                                   : QStringLiteral("⬇ APK v%1").arg(version);
}

QString UpdaterHookup::applied_text(Screen kind, const QString& version) {
    return kind == Screen::Account
               ? QStringLiteral("✓ Expansão v%1 aplicada! Todas as cartas prontas.").arg(version)
               : QStringLiteral("✓ Expansão v%1 aplicada automaticamente!").arg(version);
}
