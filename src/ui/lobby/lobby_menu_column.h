#pragma once
// The lobby's menu column: a vertical scroll area (no bar shown, touch drags beyond 18 pixels
// scroll) holding the gold "JOGAR" button, the play panel with its three mode tabs and mode panels
// (the computer opponent and "BATALHAR CONTRA A IA", "BUSCAR PARTIDA ONLINE", the private room's
// "CRIAR SALA PRIVADA" and code row), the ways to the story screen and the deck studio, and the
// lobby's one feedback line. It reports its presses; the lobby acts on them.
#include "platform/scene/controls/scroll_box.h"

#include <QList>
#include <QString>
#include <QStringList>

class BoxContainer;
class Button;
class ButtonGroup;
class CardDatabase;
class Control;
class DropDown;
class GameSession;
class Label;
class LobbyOpponentChoice;
class TextField;

class LobbyMenuColumn : public ScrollBox {
    Q_OBJECT
public:
    static inline const QStringList MODE_NAMES = {QStringLiteral("Contra a IA"), QStringLiteral("Online"),
                                                  QStringLiteral("Sala privada")};
    static constexpr int ROOM_CODE_LENGTH = 6;

    LobbyMenuColumn(GameSession* session, CardDatabase* catalogue, bool mobile, Element* parent = nullptr);

    // _set_play_open: shows or hides the play panel; opening with animation fades it in from 92 % of
    // its height.
    void set_play_open(bool open, bool animate);
    // _select_mode: only the i-th mode panel shows and its tab is drawn pressed.
    void select_mode(int index);
    int play_mode() const { return _play_mode; }

    // The feedback line; is_connection_text marks the lobby's own waiting text, which the next
    // connection clears (clear_connection_text).
    void show_toast(const QString& text, bool is_connection_text = false);
    void clear_connection_text();

    // The height its content needs with the play panel open on its tallest mode panel (of those
    // laid out so far): what the lobby makes room for, so that neither a tab nor "JOGAR" changes it.
    qreal content_height() const;

    Button* play_button() const { return _play_btn; }
    BoxContainer* play_panel() const { return _play_panel; }
    const QList<Button*>& mode_tabs() const { return _mode_tabs; }
    const QList<Control*>& mode_boxes() const { return _mode_boxes; }
    DropDown* opponent_option() const;
    DropDown* opponent_deck_option() const;
    Button* pve_button() const { return _pve_btn; }
    Button* find_button() const { return _find_btn; }
    Button* create_room_button() const { return _create_room_btn; }
    TextField* room_code_field() const { return _room_code_edit; }
    Button* join_room_button() const { return _join_room_btn; }
    Button* story_button() const { return _story_btn; }
    Button* collection_button() const { return _collection_btn; }
    Label* toast_label() const { return _toast_label; }

signals:
    void play_pve_pressed();
    void find_match_pressed();
    void create_pvp_pressed();
    // "Entrar" of the room row, or Enter in the code field.
    void join_pvp_pressed();
    void story_pressed();
    void collection_pressed();

private:
    void _build_play_panel(BoxContainer* column);
    int _fs(int size) const;
    int _px(int pc, int phone) const { return _mobile ? phone : pc; }

    static constexpr qreal SEPARATION = 12.0;       // between the column's pieces
    static constexpr qreal PANEL_SEPARATION = 10.0; // between the tabs and the mode panel

    GameSession* _session;
    CardDatabase* _catalogue;
    bool _mobile;
    int _play_mode = 0;
    bool _toast_is_connection_text = false;
    LobbyOpponentChoice* _opponent = nullptr;
    BoxContainer* _column = nullptr;
    BoxContainer* _tabs = nullptr;
    Button* _play_btn = nullptr;
    BoxContainer* _play_panel = nullptr;
    ButtonGroup* _tab_group = nullptr;
    QList<Button*> _mode_tabs;
    QList<Control*> _mode_boxes;
    Button* _pve_btn = nullptr;
    Button* _find_btn = nullptr;
    Button* _create_room_btn = nullptr;
    TextField* _room_code_edit = nullptr;
    Button* _join_room_btn = nullptr;
    Button* _story_btn = nullptr;
    Button* _collection_btn = nullptr;
    Label* _toast_label = nullptr;
};
