#include "ui/account/placeholder_screen.h"

#include "core/game_session.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/shape_element.h"
#include "platform/services.h"

// The session's header holds a guarded reply pointer that needs the complete reply type.
#include <QNetworkReply>

namespace {
const QColor BACKDROP{0x10, 0x18, 0x14};
const QColor TEXT_TITLE{0xF6, 0xD6, 0x8E};
const QColor TEXT_WARM{0xEF, 0xE1, 0xC6};

// Looks the service up on every call instead of keeping a pointer. The result can be null, and
// each caller checks it.
GameSession* session() {
    return Services::get_as<GameSession>(GameSession::SERVICE_NAME);
}

// The lobby and the story screen go to the match screen when a match starts, asked for or not.
void follow_match_start(ScreenHost* host, PlaceholderScreen* screen) {
    if (GameSession* game = session()) {
        // The screen is the context object, so the connection ends when the screen is destroyed
        // and a discarded lobby no longer reacts to a match start.
        QObject::connect(game, &GameSession::match_started, screen, [host] {
            if (host) {
                host->change_screen(PlaceholderScreen::MATCH);
            }
        });
    }
}

} // namespace

PlaceholderScreen::PlaceholderScreen(ScreenHost* host, const QString& title, const QList<Exit>& exits,
                                     Element* parent)
    : Element(parent), _host(host) {
    auto* backdrop = new ShapeElement(ShapeElement::Kind::Rect, this);
    backdrop->set_colour(BACKDROP);
    _backdrop = backdrop;
    _column = BoxContainer::column(this, 16);
    _column->set_name(QStringLiteral("Column"));
    _column->set_alignment(BoxAlignment::Center);
    _title = new Label(title, 36, _column);
    _title->set_font_size(36, true);
    _title->set_colour(TEXT_TITLE);
    _title->set_alignment(Qt::AlignCenter);
    _detail = new Label(QString(), 18, _column);
    _detail->set_colour(TEXT_WARM);
    _detail->set_alignment(Qt::AlignCenter);
    _detail->set_autowrap(true);
    _detail->hide();
    for (const Exit& exit : exits) {
        auto* button = new Button(exit.caption, _column);
        // The caption doubles as the object name that exit_button searches for, so captions must
        // differ within one screen.
        button->set_name(exit.caption);
        button->set_font_size(18, true);
        button->set_custom_minimum_size(QSizeF(320, 48));
        button->set_h_size_flags(SIZE_SHRINK_CENTER);
        // Captures a copy of the exit, since the list belongs to the caller and may be gone when
        // the button is pressed. The action runs before the change: leaving the account calls
        // logout() first, and only then is the account screen requested.
        connect(button, &Button::pressed, this, [this, exit] {
            if (exit.before) {
                exit.before();
            }
            if (_host) {
                _host->change_screen(exit.screen);
            }
        });
    }
    connect(this, &Element::resized, this, &PlaceholderScreen::_layout);
}

void PlaceholderScreen::set_detail(const QString& text) {
    _detail->set_text(text);
    // An empty text hides the label instead of leaving an empty line in the column.
    _detail->set_visible(!text.isEmpty());
}

// Returns null when the child of that name is not a Button.
Button* PlaceholderScreen::exit_button(const QString& caption) const {
    return qobject_cast<Button*>(_column->child(caption));
}

void PlaceholderScreen::_layout() {
    _backdrop->set_size(size());
    // Leaves 20 pixels free at each side, up to a width of 640. A 1280-pixel window gives 640 wide
    // starting at 320; a 400-pixel one gives 360 starting at 20.
    const qreal width = std::min<qreal>(size().width() - 40, 640);
    _column->set_rect(
        QRectF((size().width() - width) / 2, size().height() * 0.25, width, size().height() * 0.6));
}

void PlaceholderScreen::register_all(ScreenHost& host) {
    ScreenHost* target = &host;
    // Captured by value in the factories below, because this local ends with register_all while
    // they run later.
    const Exit to_lobby{QStringLiteral("Voltar ao menu"), LOBBY};
    host.register_screen(LOBBY, [target] {
        auto* screen = new PlaceholderScreen(target, QStringLiteral("MENU PRINCIPAL"),
                                             {{QStringLiteral("Modo História"), STORY},
                                              {QStringLiteral("Coleção & Baralhos"), DECK_STUDIO},
                                              {QStringLiteral("Sair da conta"), ACCOUNT, [] {
                                                   if (GameSession* game = session()) {
                                                       game->logout();
                                                   }
                                               }}});
        const GameSession* game = session();
        const QString name = game ? game->player_name() : QString();
        // Read once, when the factory runs; a sign-in or logout after that does not change the
        // text of a lobby already built.
        screen->set_detail(game && game->is_logged_in() ? name : QStringLiteral("Visitante"));
        follow_match_start(target, screen);
        return screen;
    });
    host.register_screen(DECK_STUDIO, [target, to_lobby] {
        return new PlaceholderScreen(target, QStringLiteral("COLEÇÃO & BARALHOS"), {to_lobby});
    });
    host.register_screen(STORY, [target, to_lobby] {
        auto* screen = new PlaceholderScreen(target, QStringLiteral("MODO HISTÓRIA"), {to_lobby});
        follow_match_start(target, screen);
        return screen;
    });
}
