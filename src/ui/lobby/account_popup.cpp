/*
 * Shows the account line, an editable player name and an account button in a popup placed under a
 * chip. Name edits go straight to the session, while the button only emits a signal and leaves the
 * action to its listener. The account texts are filled in by refresh alone, so it must be called
 * after construction and whenever the login or user changes.
 */
#include "ui/lobby/account_popup.h"

#include "core/game_session.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/text_field.h"
#include "ui/lobby/lobby_style.h"

#include <cmath>

// The session must not be null: its name is read during construction, and the edit handler uses it
// later.
AccountPopup::AccountPopup(GameSession* session, bool mobile, Element* parent)
    : PanelContainer(LobbyStyle::panel(QColor(0x10, 0x16, 0x1A), QColor(0x5E, 0x7A, 0x6E)), parent),
      _session(session) {
    // Mobile text is 1.3 times larger and rounded: 16 becomes 20.8, then 21.
    const auto fs = [mobile](int size) { return mobile ? int(std::lround(size * 1.3)) : size; };
    const auto px = [mobile](int pc, int phone) { return mobile ? phone : pc; };
    set_z_index(Element::Z_MAX - 64);
    set_z_relative(false);
    set_custom_minimum_size(QSizeF(px(380, 500), 0));
    set_pointer_mode(PointerMode::Consume);
    auto* column = BoxContainer::column(this, 8);
    _account_lbl = new Label(QString(), fs(16));
    _account_lbl->set_font_size(fs(16), true);
    _account_lbl->set_colour(LobbyStyle::TEXT);
    column->add_child(_account_lbl);
    auto* caption = new Label(QStringLiteral("Seu nome na partida:"), fs(14));
    caption->set_colour(LobbyStyle::MUTED);
    column->add_child(caption);
    _player_name_edit = new TextField();
    _player_name_edit->set_font_size(fs(16));
    _player_name_edit->set_custom_minimum_size(QSizeF(0, px(44, 60)));
    // Filled before the handler is connected, so showing the current name does not write it back
    // to the session.
    _player_name_edit->set_text(_session->player_name());
    column->add_child(_player_name_edit);
    connect(_player_name_edit, &TextField::text_changed, this, [this](const QString& text) {
        // An emptied field stores the default name in the session, but the field itself stays
        // empty for typing.
        _session->set_player_name(text.isEmpty() ? GameSession::DEFAULT_PLAYER_NAME : text);
    });
    _account_btn = new Button();
    _account_btn->set_font_size(fs(16), true);
    _account_btn->set_custom_minimum_size(QSizeF(0, px(46, 62)));
    LobbyStyle::make_button(_account_btn, QColor(0x3A, 0x22, 0x22), QColor(0xC0, 0x6A, 0x5A));
    column->add_child(_account_btn);
    connect(_account_btn, &Button::pressed, this, &AccountPopup::account_button_pressed);
    hide();
}

AccountPopup::Texts AccountPopup::texts_for(const GameSession& session) {
    if (!session.is_logged_in()) {
        return {QStringLiteral("Visitante"), QStringLiteral("Entrar"), QStringLiteral("Visitante · Entrar")};
    }
    const QJsonObject user = session.current_user();
    const QString display = Json::get_string(user, u"display_name", session.player_name());
    // The default in the line above covers a missing display name; this covers one that is present
    // but empty.
    const QString shown = display.isEmpty() ? session.player_name() : display;
    return {QStringLiteral("%1 (@%2)").arg(shown, Json::get_string(user, u"username")),
            QStringLiteral("Sair da conta"), shown};
}

void AccountPopup::refresh() {
    const Texts texts = texts_for(*_session);
    _account_lbl->set_text(texts.account_line);
    _account_btn->set_text(texts.button);
}

void AccountPopup::toggle_below(const QRectF& chip) {
    if (is_visible()) {
        hide();
        return;
    }
    show();
    // The children are fitted before the minimum size is read, because that size becomes the
    // popup's rectangle.
    fit_children();
    const QSizeF popup = minimum_size();
    // The right edges line up: a chip ending at 600 puts a popup 380 wide at x = 220, with a gap
    // of 10 below the chip.
    set_rect(QRectF(QPointF(chip.right() - popup.width(), chip.bottom() + 10), popup));
}
