#pragma once
// The lobby's account popup: who is signed in ("%s (@%s)", or "Visitante"), the name the player
// goes by in matches (every change sets the session's player name, "Jogador" when emptied) and the
// account button ("Sair da conta" or "Entrar"). It is drawn opaque, above the page.
#include "platform/scene/controls/panel_container.h"

#include <QRectF>

class Button;
class GameSession;
class Label;
class TextField;

class AccountPopup : public PanelContainer {
    Q_OBJECT
public:
    AccountPopup(GameSession* session, bool mobile, Element* parent = nullptr);

    // The account line, the button's caption and the chip's caption for the session's account.
    struct Texts {
        QString account_line;
        QString button;
        QString chip;
    };
    static Texts texts_for(const GameSession& session);
    void refresh();

    // Shows it with its right edge at the chip's right edge, 10 pixels below the chip (a rectangle
    // in the popup's parent's coordinates), or hides it when shown.
    void toggle_below(const QRectF& chip);

    Label* account_label() const { return _account_lbl; }
    TextField* player_name_field() const { return _player_name_edit; }
    Button* account_button() const { return _account_btn; }

signals:
    void account_button_pressed();

private:
    GameSession* _session;
    Label* _account_lbl = nullptr;
    TextField* _player_name_edit = nullptr;
    Button* _account_btn = nullptr;
};
