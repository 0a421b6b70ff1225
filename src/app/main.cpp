// The client's entry point: creates the process-wide services, then the first screen.
#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "core/game_session.h"
#include "core/mobile_patch_updater.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_window.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"

#include <QApplication>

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

    ScreenHost host;
    // Until the account screen exists, the first screen only shows the title.
    host.register_screen(QStringLiteral("start"), [] {
        auto* screen = new Element();
        auto* background = new ShapeElement(ShapeElement::Kind::Rect, screen);
        background->set_colour(QColor(0x09, 0x0D, 0x0B));
        auto* title = new TextElement(QStringLiteral("VARANDEL & TORVIM"), 48, screen);
        title->set_alignment(Qt::AlignCenter);
        title->set_outline(4);
        QObject::connect(screen, &Element::resized, screen, [screen, background, title] {
            background->set_size(screen->size());
            title->set_size(screen->size());
        });
        return screen;
    });

    SceneWindow window(host);
    window.setWindowTitle(QStringLiteral("VARANDEL & TORVIM"));
    window.resize(1280, 720);
    window.show();

    host.change_screen(QStringLiteral("start"));
    FrameClock::instance().start_realtime();
    return QApplication::exec();
}
