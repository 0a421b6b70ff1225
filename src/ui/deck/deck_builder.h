#pragma once
// The deck studio: browse the cards the active class may use, build a deck of 30 regular cards with
// an optional patron Orixá and the Count's package, and hand a finished deck back to the lobby
// through the session's deck selection. It builds its whole tree on entering from its parts: the
// collection browser, the deck editor, the saved-deck bar, the card preview and the share-code
// window.
#include "platform/scene/controls/control.h"

#include <QPointer>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class DeckCardPreview;
class DeckCollectionBrowser;
class DeckEditor;
class DeckShareCodeWindow;
class GameSession;
class Label;
class PanelContainer;
class PictureRect;
class SavedDeckBar;
class ScreenHost;

class DeckBuilder : public Control {
    Q_OBJECT
public:
    static inline const QString SCREEN_NAME = QStringLiteral("DeckBuilder");
    static inline const QString LOBBY_SCREEN = QStringLiteral("MainMenu");

    explicit DeckBuilder(ScreenHost* host = nullptr, Element* parent = nullptr);
    ~DeckBuilder() override;

    // Registers the studio with the host under "DeckBuilder" (replacing a builder of that name).
    static void register_screen(ScreenHost& host);

    // Hands a complete deck to the session's selection, then goes to the lobby.
    void _on_back_pressed();

    bool _mobile = false;

    // The parts (made on entering).
    DeckCardPreview* _preview = nullptr;
    DeckEditor* _editor = nullptr;
    DeckCollectionBrowser* _browser = nullptr;
    SavedDeckBar* _saved = nullptr;
    DeckShareCodeWindow* _share = nullptr;

    // The screen's own elements.
    PictureRect* _background = nullptr;
    Button* _back_btn = nullptr;
    Label* _title_lbl = nullptr;
    Button* _paste_site_btn = nullptr;
    PanelContainer* _side_panel = nullptr;
    Button* _select_btn = nullptr;
    Label* _toast_lbl = nullptr;

protected:
    void on_enter_screen() override;

private:
    void _enter();
    void _make_parts();
    void _build_ui();
    void _build_header(BoxContainer* page);
    void _build_side_panel(BoxContainer* body);
    void _show_toast(const QString& text);
    void _leave();
    void _layout();
    void _queue_layout();

    QPointer<ScreenHost> _host;
    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    bool _entered = false;
    bool _layout_queued = false;
    Control* _page = nullptr;
};
