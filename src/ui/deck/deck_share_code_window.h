#pragma once
// The deck studio's share codes: the paste window (reading the clipboard, importing a pasted code
// into the studio) and copying the deck's code to the clipboard.
#include <QObject>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class DeckEditor;
class Element;
class GameSession;
class Label;
class ModalLayer;
class PanelContainer;
class SavedDeckBar;
class TextArea;
struct DecodedDeck;

class DeckShareCodeWindow : public QObject {
    Q_OBJECT
public:
    static inline const QString TEXT_PASTE_EMPTY =
        QStringLiteral("Copie o código no site ou use a opção Colar do teclado.");
    static inline const QString TEXT_CODE_INVALID =
        QStringLiteral("Código inválido. Copie novamente no site.");

    DeckShareCodeWindow(GameSession* session, CardDatabase* catalogue, DeckEditor* editor,
                        SavedDeckBar* saved, bool mobile, QObject* parent = nullptr);

    // The hidden paste window, a child of the screen.
    void _build_paste_code_modal(Element* screen);
    // "Importar" and "Copiar" of the tool row.
    void _build_tool_buttons(BoxContainer* tools);

    void _on_paste_deck_pressed();
    void _on_paste_button_pressed();
    void _import_pasted_code();
    // The clipboard's plain text; empty without a display.
    QString _read_deck_code_clipboard() const;
    // The refusal (a card of the deck is locked), or empty when the deck was applied.
    QString _apply_imported_deck(const DecodedDeck& deck);
    void _on_copy_deck_code_pressed();

    ModalLayer* _paste_modal = nullptr;
    PanelContainer* _paste_panel = nullptr;
    TextArea* _paste_text = nullptr;
    Label* _paste_error_lbl = nullptr;
    Button* _paste_cancel_btn = nullptr;
    Button* _paste_clipboard_btn = nullptr;
    Button* _paste_import_btn = nullptr;
    Button* _import_btn = nullptr;
    Button* _copy_btn = nullptr;

signals:
    void message_shown(const QString& text);

private:
    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    DeckEditor* _editor = nullptr;
    SavedDeckBar* _saved = nullptr;
    bool _mobile = false;
};
