#pragma once
// The deck studio's deck and its rules: the active class, the 30 regular cards, the patron Orixá and
// the Count's package, every edit with its undo, the presets and the side panel's counts, patron
// controls and list rows.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class BoxContainer;
class Button;
class CardDatabase;
class DeckCardPreview;
class DropDown;
class Element;
class GameSession;
class Label;
class OrixaPickerModal;
class ProgressBar;
class ScrollBox;
class TextField;

class DeckEditor : public QObject {
    Q_OBJECT
public:
    static constexpr int DECK_SIZE = 30;
    static constexpr int UNDO_LIMIT = 20;
    static inline const QString CONDE_ID = QStringLiteral("conde_o_conde");
    static inline const QString IROKO = QStringLiteral("orixa_iroko");
    static inline const QString DEFAULT_CLASS = QStringLiteral("CHUPACABRA");
    static inline const QString STARTER_PREFIX = QStringLiteral("starter_");
    static inline const QString SEM_ORIXA_MSG =
        QStringLiteral("Orixá removido: O Navio Pirata não permite Orixás.");
    static inline const QString NO_PATRON_ENTRY = QStringLiteral("Sem Patrono Orixá");
    static inline const QString VIEW_PATRONS = QStringLiteral("Ver Patronos");
    static inline const QString PATRONS_LOCKED = QStringLiteral("🔒 Sem Orixá");

    struct UndoSnapshot {
        QStringList cards;
        QString orixa;
        bool conde = false;
        QString id;
        QString name;
        bool dirty = false;
    };
    // One deck-list row as built by the last side-panel rebuild.
    struct Row {
        QString id;
        int quantity = 0;
        Button* row = nullptr;
        Label* name = nullptr;
        Button* minus = nullptr;
        Button* plus = nullptr;
    };

    DeckEditor(GameSession* session, CardDatabase* catalogue, DeckCardPreview* preview, bool mobile,
               QObject* parent = nullptr);

    // Takes the deck of the session's selection (the class starter when it holds no card).
    void load_selection();

    // The parts of the tree the editor fills, in reading order.
    void _build_hero_option(BoxContainer* header);
    void _build_name_field(BoxContainer* name_row);
    void _build_counts(BoxContainer* column);
    void _build_deck_panel(BoxContainer* column);
    void _build_presets(BoxContainer* tools);
    void _build_edit_row(BoxContainer* column);
    // The Orixá picker, a child of the screen.
    void _build_orixa_picker(Element* screen);

    // The deck's name: the name field's text.
    QString deck_name() const;
    void set_deck_name(const QString& name);
    QString _hero_name() const;
    // Selects the hero's entry of the hero drop-down without changing the class.
    void select_hero_entry(const QString& hero_id);

    QHash<QString, int> _count_deck() const;
    int _copies_limit(const QJsonObject& card) const;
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
    int _extras_count() const;
    QString _extras_tip() const;
    QString _count_line() const;
    // After a deck was loaded whole (undo, a preset, a saved deck): the patron lock, the collection
    // and the side panel.
    void _after_load();

    // The deck.
    QString _active_hero_id;
    QString _active_hero_class = DEFAULT_CLASS;
    QStringList _deck_cards;
    QString _active_orixa_id;
    bool _has_conde_quest = false;
    QString _editing_deck_id;
    bool _deck_dirty = false;
    QList<UndoSnapshot> _undo_stack;

    // Elements.
    DropDown* _hero_option = nullptr;
    TextField* _deck_name_edit = nullptr;
    Label* _count_lbl = nullptr;
    ProgressBar* _count_bar = nullptr;
    Label* _composition_lbl = nullptr;
    DropDown* _orixa_option = nullptr;
    Button* _view_patrons_btn = nullptr;
    Label* _extras_lbl = nullptr;
    ScrollBox* _deck_scroll = nullptr;
    BoxContainer* _deck_list = nullptr;
    Button* _starter_btn = nullptr;
    Button* _iroko_btn = nullptr;
    Button* _undo_btn = nullptr;
    Button* _clear_deck_btn = nullptr;
    OrixaPickerModal* _orixa_picker = nullptr;
    QList<Row> _rows;

signals:
    // A text for the studio's message line.
    void message_shown(const QString& text);
    // The deck or the class changed: the collection's tiles are out of date.
    void collection_stale();
    // Another class was chosen and its starter loaded.
    void class_changed();
    // The side panel was rebuilt from the deck.
    void deck_list_rebuilt();

private:
    void _add_deck_row(const QString& id, const QJsonObject& card, int quantity, const QString& tip);
    void _after_edit();
    void _load_class_starter();
    void _set_patron(const QString& orixa_id);
    void _set_class_of(const QString& hero_id);

    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    DeckCardPreview* _preview = nullptr;
    bool _mobile = false;
};
