#pragma once
// The deck studio: browse the cards the active class may use, build a deck of 30 regular cards with
// an optional patron Orixá and the Count's package, and hand a finished deck back to the lobby
// through the session's deck selection. It builds its whole tree on entering.
#include "platform/scene/controls/control.h"
#include "platform/time/frame_clock.h"
#include "ui/deck/deck_collection_query.h"

#include <QJsonArray>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class BoxContainer;
class Button;
class CardDatabase;
class CardUI;
class DeckManaCurve;
class DropDown;
class GameSession;
class GridContainer;
class Label;
class OrixaPickerModal;
class PanelContainer;
class PictureRect;
class ProgressBar;
class ScreenHost;
class ScreenHttpRequest;
class ModalLayer;
class ScrollBox;
class TextArea;
class TextField;
struct DecodedDeck;

class DeckBuilder : public Control {
    Q_OBJECT
public:
    static inline const QString SCREEN_NAME = QStringLiteral("DeckBuilder");
    static inline const QString LOBBY_SCREEN = QStringLiteral("MainMenu");
    static constexpr int PAGE_SIZE = DeckCollectionQuery::PAGE_SIZE;
    static constexpr int DECK_SIZE = 30;
    static constexpr int UNDO_LIMIT = 20;
    static inline const QString CONDE_ID = QStringLiteral("conde_o_conde");
    static inline const QString IROKO = QStringLiteral("orixa_iroko");
    static inline const QString DEFAULT_CLASS = QStringLiteral("CHUPACABRA");
    static inline const QString STARTER_PREFIX = QStringLiteral("starter_");
    static inline const QString PRESET_PREFIX = QStringLiteral("preset_");
    static inline const QString SEM_ORIXA_MSG =
        QStringLiteral("Orixá removido: O Navio Pirata não permite Orixás.");
    static inline const QString NO_PATRON_ENTRY = QStringLiteral("Sem Patrono Orixá");
    static inline const QString VIEW_PATRONS = QStringLiteral("Ver Patronos");
    static inline const QString PATRONS_LOCKED = QStringLiteral("🔒 Sem Orixá");
    static inline const QString STORY_PREFIX = QStringLiteral("session_story_");
    static constexpr double LIST_TIMEOUT_SEC = 15.0;
    static constexpr double SAVE_TIMEOUT_SEC = 15.0;
    static constexpr double DELETE_TIMEOUT_SEC = 30.0;
    static constexpr qreal ENLARGED_SCALE = 1.42;
    static constexpr qreal TOUCH_DEAD_ZONE = 18.0;
    static inline const QString TEXT_UNAUTHENTICATED =
        QStringLiteral("Sessão não autenticada. Faça login para acessar seus baralhos.");
    static inline const QString TEXT_NO_CONNECTION =
        QStringLiteral("Sem conexão no momento. Baralho mantido na sessão.");
    static inline const QString HINT_FACE_HOLD = QStringLiteral("Toque p/ adicionar · Solte p/ fechar");
    static inline const QString HINT_ROW_HOLD = QStringLiteral("Solte para fechar · use + e − para editar");

    explicit DeckBuilder(ScreenHost* host = nullptr, Element* parent = nullptr);
    ~DeckBuilder() override;

    // Registers the studio with the host under "DeckBuilder" (replacing a builder of that name).
    static void register_screen(ScreenHost& host);

    // A copy of a card record with its printed values as the face's base values.
    static QJsonObject _to_card_ui_data(const QJsonObject& card);

    struct UndoSnapshot {
        QStringList cards;
        QString orixa;
        bool conde = false;
        QString id;
        QString name;
        bool dirty = false;
    };
    // One collection tile as built by the last refresh.
    struct Tile {
        QString id;
        QJsonObject card;
        Control* slot = nullptr;
        CardUI* face = nullptr;
        Button* button = nullptr;
        Label* status = nullptr;
    };
    // One deck-list row as built by the last side-panel rebuild.
    struct Row {
        QString id;
        int quantity = 0;
        Button* row = nullptr;
        Label* name = nullptr;
        Button* minus = nullptr;
        Button* plus = nullptr;
        FrameClock::TimerId hold_timer = 0;
        bool long_press_fired = false;
    };

    // Studio state.
    QString _active_hero_id;
    QString _active_hero_class = DEFAULT_CLASS;
    QStringList _deck_cards;
    QString _active_orixa_id;
    bool _has_conde_quest = false;
    QString _editing_deck_id;
    bool _deck_dirty = false;
    QList<UndoSnapshot> _undo_stack;
    QString _class_filter = DeckCollectionQuery::ALL;
    QString _type_filter = DeckCollectionQuery::ALL;
    int _mana_filter = -1;
    QString _search_query;
    int _page_index = 0;
    bool _mobile = false;
    QString _hovered_deck_cid;
    bool _deck_tooltip_enlarged = false;

    // Saved decks and leaving.
    QJsonArray _saved_decks;
    bool _save_pending = false;
    int _custom_deck_count() const;
    bool _is_list_pending() const;
    void _fetch_saved_decks();
    // The list request's answer: an array replaces the held list; 401 has its text.
    void _on_saved_decks_answer(int status, const QByteArray& body);
    void _populate_saved_deck_dropdown();
    void _on_saved_deck_picked(int index);
    void _on_save_deck_pressed(bool as_copy);
    void _on_delete_deck_pressed();
    void _on_back_pressed();
    // The id a save sends: empty to create a deck.
    QString _save_target_id(bool as_copy) const;
    QJsonObject _deck_record(const QString& target_id) const;

    // Share codes.
    static inline const QString TEXT_PASTE_EMPTY =
        QStringLiteral("Copie o código no site ou use a opção Colar do teclado.");
    static inline const QString TEXT_CODE_INVALID =
        QStringLiteral("Código inválido. Copie novamente no site.");
    void _build_paste_code_modal();
    void _on_paste_deck_pressed();
    void _on_paste_button_pressed();
    void _import_pasted_code();
    // The clipboard's plain text; empty without a display.
    QString _read_deck_code_clipboard() const;
    // False (with the refusal in the message line) when a card of the deck is locked.
    bool _apply_imported_deck(const DecodedDeck& deck);
    void _on_copy_deck_code_pressed();
    ModalLayer* _paste_modal = nullptr;
    PanelContainer* _paste_panel = nullptr;
    TextArea* _paste_text = nullptr;
    Label* _paste_error_lbl = nullptr;
    Button* _paste_cancel_btn = nullptr;
    Button* _paste_clipboard_btn = nullptr;
    Button* _paste_import_btn = nullptr;

    // Card preview and touch.
    static QString _format_rarity_pt(const QString& rarity);
    static QString _format_tribe(const QString& tribe);
    void _show_deck_card_tooltip(const QString& card_id, Element* anchor, int quantity = 1,
                                 const QString& hint = {}, bool enlarged = false);
    void _hide_deck_card_tooltip(const QString& card_id = {});
    void _position_deck_hover_popup(Element* anchor);
    void _configure_android_scroll(ScrollBox* scroll);
    void _apply_studio_theme();
    PanelContainer* _deck_hover_popup = nullptr;
    CardUI* _preview_face = nullptr;
    Label* _preview_text = nullptr;
    Label* _preview_meta = nullptr;

    // Collection.
    void _refresh_collection();
    void _reset_collection_page();
    void _choose_mana(int value);
    void _on_search_changed(const QString& text);
    void _on_collection_filter_picked(int index);
    void _on_type_filter_picked(int index);
    void _clear_filters();
    void _turn_page(int delta);
    DeckCollectionQuery _query() const;
    // The columns of the grid for a scroll area width.
    int _grid_columns_for(qreal width) const;

    // Deck rules and editing.
    QHash<QString, int> _count_deck() const;
    void _add_card_to_deck(const QJsonObject& card);
    void _remove_card_from_deck(const QString& card_id);
    void _remember_deck_edit();
    void _undo_deck_edit();
    void _load_starter_studio();
    void _load_iroko_studio();
    void _clear_deck();
    void _on_hero_changed(int index);
    void _on_orixa_option_picked(int index);
    void _on_view_patrons_pressed();
    void _on_orixa_chosen(const QString& orixa_id);
    bool _deck_forbids_orixa() const;
    QString _forbidding_card_name() const;
    QString _sem_orixa_block_text() const;
    bool _enforce_sem_orixa(bool show_message);
    void _sync_patron_controls();
    void _refresh_deck_sidebar();
    void _update_edit_buttons();
    bool _is_editing_saved_deck() const;
    int _extras_count() const;
    QString _extras_tip() const;
    QString _count_line() const;

    // Elements (built on entering).
    PictureRect* _background = nullptr;
    Button* _back_btn = nullptr;
    Button* _paste_site_btn = nullptr;
    DropDown* _hero_option = nullptr;
    TextField* _search_edit = nullptr;
    DropDown* _collection_option = nullptr;
    DropDown* _type_option = nullptr;
    QList<Button*> _mana_buttons;
    Button* _clear_filters_btn = nullptr;
    Label* _page_summary_lbl = nullptr;
    Button* _prev_page_btn = nullptr;
    Button* _next_page_btn = nullptr;
    ScrollBox* _collection_scroll = nullptr;
    GridContainer* _collection_grid = nullptr;
    PanelContainer* _side_panel = nullptr;
    TextField* _deck_name_edit = nullptr;
    DropDown* _saved_deck_option = nullptr;
    Label* _count_lbl = nullptr;
    ProgressBar* _count_bar = nullptr;
    DeckManaCurve* _mana_curve = nullptr;
    Label* _composition_lbl = nullptr;
    DropDown* _orixa_option = nullptr;
    Button* _view_patrons_btn = nullptr;
    Label* _extras_lbl = nullptr;
    ScrollBox* _deck_scroll = nullptr;
    BoxContainer* _deck_list = nullptr;
    Button* _starter_btn = nullptr;
    Button* _iroko_btn = nullptr;
    Button* _import_btn = nullptr;
    Button* _copy_btn = nullptr;
    Button* _undo_btn = nullptr;
    Button* _clear_deck_btn = nullptr;
    Button* _save_btn = nullptr;
    Button* _save_copy_btn = nullptr;
    Button* _delete_btn = nullptr;
    Button* _select_btn = nullptr;
    Label* _toast_lbl = nullptr;
    OrixaPickerModal* _orixa_picker = nullptr;
    QList<Tile> _tiles;
    QList<Row> _rows;
    Label* _empty_lbl = nullptr;

    // The look of the studio's panels, buttons and labels.
    static StyleBoxFlat _sb(const QColor& fill, const QColor& border);
    static Button* _btn(const QString& text, const QColor& fill, const QColor& border, int font_size = 13,
                        int min_height = 34);
    static Label* _studio_label(const QString& text, int size, const QColor& colour);

protected:
    void on_enter_screen() override;

private:
    void _enter();
    void _build_ui();
    void _build_header(BoxContainer* page);
    void _build_collection_column(BoxContainer* body);
    void _build_side_panel(BoxContainer* body);
    void _add_tile(const QJsonObject& card, const QHash<QString, int>& counts);
    void _add_deck_row(const QString& id, const QJsonObject& card, int quantity, const QString& tip);
    void _build_deck_hover_popup();
    void _on_row_down(Button* row_button);
    void _on_row_up(Button* row_button);
    Row* _row_of(Button* row_button);
    void _on_scroll_started(ScrollBox* scroll);
    void _after_edit();
    void _after_load();
    void _load_class_starter();
    void _set_patron(const QString& orixa_id);
    void _show_toast(const QString& text);
    void _leave();
    void _layout();
    void _queue_layout();
    void _restyle_mana_buttons();
    QString _hero_name() const;
    int _copies_limit(const QJsonObject& card) const;

    QPointer<ScreenHost> _host;
    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    bool _entered = false;
    bool _layout_queued = false;
    Control* _page = nullptr;
    QPointer<ScreenHttpRequest> _list_request;
    QPointer<ScreenHttpRequest> _save_request;
    QPointer<ScreenHttpRequest> _delete_request;
};
