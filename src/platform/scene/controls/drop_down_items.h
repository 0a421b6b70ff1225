#pragma once
// The items of a drop-down list and which one is selected, apart from any drawing: each item has a
// text, an id, a piece of data and may be disabled. Selecting by code and picking by the user are
// kept apart, because only a pick is the user's choice and only a pick may be refused.
#include <QString>
#include <QVariant>
#include <vector>

class DropDownItems {
public:
    struct Item {
        QString text;
        int id = -1;
        QVariant data;
        bool disabled = false;
    };

    int count() const { return int(_items.size()); }
    bool is_empty() const { return _items.empty(); }
    // Appends an item; an id of -1 becomes the item's index.
    int add_item(const QString& text, int id = -1, const QVariant& data = QVariant());
    void clear();
    void remove_item(int index);

    const Item* item(int index) const;
    QString item_text(int index) const;
    int item_id(int index) const;
    QVariant item_data(int index) const;
    bool is_item_disabled(int index) const;
    void set_item_text(int index, const QString& text);
    void set_item_data(int index, const QVariant& data);
    void set_item_disabled(int index, bool disabled);
    int index_of_id(int id) const;
    int index_of_data(const QVariant& data) const;

    // The selected index, or -1 when nothing is selected.
    int selected() const { return _selected; }
    QVariant selected_data() const { return item_data(_selected); }
    // Selection by code: any valid index (a disabled item too) or -1; says whether it changed.
    bool select(int index);
    // The user's pick: refused (false) for an index out of range or a disabled item. A pick of the
    // item already selected is still a pick.
    bool pick(int index);

private:
    bool valid(int index) const { return index >= 0 && index < count(); }

    std::vector<Item> _items;
    int _selected = -1;
};
