#pragma once
// The player's saved decks as picture tiles, in a horizontal carousel (the lobby's strip) or a
// grid: one tap equips a complete deck, and a detail drawer shows a deck's bonds (patron and the
// Count) with use, edit and two-press delete. It sends nothing to the server and changes no shared
// state: its owner acts on its notifications. It builds itself on entering the screen and then
// attaches the drawer's veil to the screen's top element.
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/modal_layer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

class Button;
class DeckTile;
class GridContainer;
class Label;
class ModalLayer;
class PanelContainer;
class ScrollBox;
class Tween;

class SavedDeckGallery : public BoxContainer {
    Q_OBJECT
public:
    static constexpr int MAX_DECKS = 10;
    static constexpr int DECK_SIZE = 30;
    static constexpr qreal SPACING = 14.0;
    static constexpr qreal DRAWER_MAX_WIDTH = 680.0;
    static constexpr double DRAWER_SLIDE_SEC = 0.32;

    explicit SavedDeckGallery(Element* parent = nullptr);
    ~SavedDeckGallery() override;

    // Carousel (true) or grid (false); set before the gallery enters the screen.
    bool strip = false;

    // The kept decks of the last set_decks, in order (also those beyond the tenth).
    QList<QJsonObject> decks;
    QString selected_id;

    void set_decks(const QJsonArray& items, const QString& active_id);
    void open_details(const QJsonObject& deck);
    void close_details();

    // Arithmetic of the presentation, apart from any element.
    static QList<QJsonObject> kept_decks(const QJsonArray& items);
    static bool is_complete(const QJsonObject& deck);
    // A deck's id as text: a text id as it stands, a whole-number id in decimal, else empty.
    static QString deck_id(const QJsonObject& deck);
    static QSizeF tile_size(bool mobile);
    static int grid_columns(qreal width, bool mobile);
    static QString notice_text(int kept, bool strip);
    static QString tile_hint(const QJsonObject& deck, bool equipped, bool strip);
    // The carousel's visible width in `available`: as many whole tiles as fit (all of it when not
    // even one does).
    static qreal whole_tiles_width(qreal available, bool mobile);
    // Where an arrow press moves the carousel: one tile and a gap, clamped to the range.
    static qreal arrow_target(qreal position, bool forward, qreal max_position, bool mobile);
    // The drawer's size and resting place, and where its slide starts, on a screen of this size.
    static QRectF drawer_rest_rect(const QSizeF& screen);
    static QPointF drawer_start_position(const QSizeF& screen);

    // Pieces, for the owner's and tests' inspection.
    bool is_mobile() const { return _mobile; }
    bool is_details_open() const;
    bool is_delete_armed() const { return _delete_armed; }
    Label* count_label() const { return _count_lbl; }
    Label* notice_label() const { return _notice_lbl; }
    ScrollBox* scroll_box() const { return _scroll; }
    QList<DeckTile*> tiles() const;
    Button* new_deck_tile() const { return _new_tile; }
    Button* previous_arrow() const { return _prev_btn; }
    Button* next_arrow() const { return _next_btn; }
    Button* open_collection_button() const { return _collection_btn; }
    ModalLayer* veil() const { return _veil; }
    PanelContainer* drawer() const { return _drawer; }
    // The drawer's list entries, top to bottom.
    QList<Control*> drawer_entries() const;
    Button* drawer_use_button() const { return _use_btn; }
    Button* drawer_edit_button() const { return _edit_btn; }
    Button* drawer_delete_button() const { return _delete_btn; }

signals:
    void deck_chosen(const QJsonObject& deck);
    void edit_requested();
    void delete_requested(const QJsonObject& deck);

protected:
    void on_enter_screen() override;

private:
    void _build();
    void _build_veil();
    void _rebuild_tiles();
    void _on_tile_pressed(DeckTile* tile);
    void _choose(const QJsonObject& deck);
    void _scroll_by_arrow(bool forward);
    void _update_arrows();
    void _update_grid_columns();
    void _place_drawer(bool animate);
    Control* _bond_row(const QImage& picture, const QString& title, const QString& line);
    Label* _text(const QString& text, qreal size, bool bold = false);
    Button* _button(const QString& text);
    qreal _fs(qreal size) const;

    bool _mobile = false;
    bool _built = false;
    bool _has_list = false;
    bool _delete_armed = false;
    QJsonObject _drawer_deck;
    Label* _count_lbl = nullptr;
    Label* _notice_lbl = nullptr;
    ScrollBox* _scroll = nullptr;
    GridContainer* _tiles = nullptr;
    Button* _new_tile = nullptr;
    Button* _prev_btn = nullptr;
    Button* _next_btn = nullptr;
    Button* _collection_btn = nullptr;
    QPointer<ModalLayer> _veil;
    PanelContainer* _drawer = nullptr;
    BoxContainer* _drawer_list = nullptr;
    ScrollBox* _drawer_scroll = nullptr;
    Button* _use_btn = nullptr;
    Button* _edit_btn = nullptr;
    Button* _delete_btn = nullptr;
    QPointer<Tween> _drawer_tween;
};
