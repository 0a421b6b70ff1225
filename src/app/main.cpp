// The client's entry point: creates the process-wide services, then the first screen.
#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "core/mobile_patch_updater.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varandel"));
    QApplication::setOrganizationName(QStringLiteral("varandel"));
    QApplication::setApplicationVersion(MobilePatchUpdater::BUILTIN_VERSION);

    // The services live for the whole run and exist before any screen. The theme comes first: it
    // mounts the content patches, so every file read after it comes from the patched set.
    auto* card_visual_theme = new CardVisualTheme(&app);
    Services::add(QStringLiteral("CardVisualTheme"), card_visual_theme);
    auto* card_database = new CardDatabase(&app);
    Services::add(QStringLiteral("CardDatabase"), card_database);
    // SESSION: auto* game_session = new GameSession(&app); Services::add("GameSession", game_session);

    QWidget window;
    window.setWindowTitle(QStringLiteral("VARANDEL & TORVIM"));
    window.resize(1280, 720);
    window.show();

    FrameClock::instance().start_realtime();
    return QApplication::exec();
}
