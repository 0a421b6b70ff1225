// The client's entry point: creates the process-wide services, then the first screen.
#include "app/program_templates.h"
#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "core/game_session.h"
#include "core/mobile_patch_updater.h"
#include "platform/scene/scene_window.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/account/auth_screen.h"
#include "ui/account/placeholder_screen.h"
#include "ui/deck/deck_builder.h"
#include "ui/lobby/main_menu.h"
#include "ui/match/battle_board.h"
#include "ui/story/story_mode.h"

#include <QApplication>
#include <QTimer>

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
    // Created before the clock runs in real time: reading the remembered token waits briefly.
    auto* game_session = new GameSession(&app);
    Services::add(GameSession::SERVICE_NAME, game_session);

    // Every template and satellite the screens make by name.
    ProgramTemplates::register_all();

    ScreenHost host;
    // Stand-ins first: each screen built later registers over its stand-in under the same name.
    PlaceholderScreen::register_all(host);
    host.register_screen(AuthScreen::SCREEN_NAME, [&host] { return new AuthScreen(&host); });
    MainMenu::register_screen(host);
    DeckBuilder::register_screen(host);
    BattleBoard::register_screen(host);
    StoryMode::register_screen(host);

    SceneWindow window(host);
    window.setWindowTitle(QStringLiteral("VARANDEL & TORVIM"));
    window.resize(1280, 720);
    window.show();

    // The run begins on the account screen, the only place a remembered session is restored.
    host.change_screen(AuthScreen::SCREEN_NAME);
    FrameClock::instance().start_realtime(window.display_rate());

    // Start-up measurement (scripts/cold_start.sh): the run ends once the first screen has painted.
    QTimer start_up_probe;
    if (qEnvironmentVariableIsSet("VARANDEL_EXIT_AFTER_FIRST_PAINT")) {
        QObject::connect(&start_up_probe, &QTimer::timeout, &app, [&] {
            if (host.current_name() == AuthScreen::SCREEN_NAME && window.paints() > 0) {
                QApplication::quit();
            }
        });
        start_up_probe.start(1);
    }
    return QApplication::exec();
}
