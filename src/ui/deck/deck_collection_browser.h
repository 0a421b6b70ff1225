#pragma once
// The deck studio's collection: the filters, the search, the pages and the grid of card tiles of the
// cards the active class may use, and the mana curve that filters by its columns.
#include "ui/deck/deck_collection_query.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class CardUI;
class Control;
class DeckCardPreview;
class DeckEditor;
class DeckManaCurve;
class DropDown;
class GameSession;
class GridContainer;
class Label;
class ScrollBox;
class TextField;

class DeckCollectionBrowser : public QObject {
    Q_OBJECT
public:
    static constexpr int PAGE_SIZE = DeckCollectionQuery::PAGE_SIZE;

    // One collection tile as built by the last refresh.
    struct Tile {
        QString id;
        QJsonObject card;
        Control* slot = nullptr;
        CardUI* face = nullptr;
        Button* button = nullptr;
        Label* status = nullptr;
    };

    DeckCollectionBrowser(GameSession* session, CardDatabase* catalogue, DeckEditor* editor,
                          DeckCardPreview* preview, bool mobile, QObject* parent = nullptr);

    // The collection column: search, filters, mana row, pages, the grid and its hint.
    void _build_collection_column(BoxContainer* body);
    // The mana curve of the side panel.
    void _build_mana_curve(BoxContainer* column);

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

    QString _class_filter = DeckCollectionQuery::ALL;
    QString _type_filter = DeckCollectionQuery::ALL;
    int _mana_filter = -1;
    QString _search_query;
    int _page_index = 0;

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
    DeckManaCurve* _mana_curve = nullptr;
    QList<Tile> _tiles;
    Label* _empty_lbl = nullptr;

private:
    void _add_tile(const QJsonObject& card, const QHash<QString, int>& counts);
    void _restyle_mana_buttons();
    DropDown* _filter_option(BoxContainer* row, const QList<QPair<QString, QString>>& entries);

    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    DeckEditor* _editor = nullptr;
    DeckCardPreview* _preview = nullptr;
    bool _mobile = false;
};
