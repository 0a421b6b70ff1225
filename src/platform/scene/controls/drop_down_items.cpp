/*
 * Holds the items of a list and the index of the selected one, with -1 for none. Reads with an
 * index out of range give an empty answer, and writes with one are ignored. Selection has two ways
 * in: select() for code and pick() for the user.
 */
#include "platform/scene/controls/drop_down_items.h"

int DropDownItems::add_item(const QString& text, int id, const QVariant& data) {
    const int index = count();
    // A negative id is replaced by the item's index, so the third item added without an id gets 2.
    _items.push_back(Item{text, id < 0 ? index : id, data, false});
    return index;
}

void DropDownItems::clear() {
    _items.clear();
    _selected = -1;
}

void DropDownItems::remove_item(int index) {
    if (!valid(index)) {
        return;
    }
    _items.erase(_items.begin() + index);
    if (_selected == index) {
        // Keeps the same item selected after the shift: with 3 selected, removing 1 makes it 2.
        _selected = -1;
    } else if (_selected > index) {
        --_selected;
    }
}

// The pointer leads into the vector, so use it before items are added or removed.
const DropDownItems::Item* DropDownItems::item(int index) const {
    return valid(index) ? &_items[size_t(index)] : nullptr;
}

QString DropDownItems::item_text(int index) const {
    return valid(index) ? _items[size_t(index)].text : QString();
}

int DropDownItems::item_id(int index) const {
    return valid(index) ? _items[size_t(index)].id : -1;
}

QVariant DropDownItems::item_data(int index) const {
    return valid(index) ? _items[size_t(index)].data : QVariant();
}

bool DropDownItems::is_item_disabled(int index) const {
    return valid(index) && _items[size_t(index)].disabled;
}

void DropDownItems::set_item_text(int index, const QString& text) {
    if (valid(index)) {
        _items[size_t(index)].text = text;
    }
}

void DropDownItems::set_item_data(int index, const QVariant& data) {
    if (valid(index)) {
        _items[size_t(index)].data = data;
    }
}

void DropDownItems::set_item_disabled(int index, bool disabled) {
    if (valid(index)) {
        _items[size_t(index)].disabled = disabled;
    }
}

int DropDownItems::index_of_id(int id) const {
    // Ids need not be unique; the first match wins.
    for (int i = 0; i < count(); ++i) {
        if (_items[size_t(i)].id == id) {
            return i;
        }
    }
    return -1;
}

int DropDownItems::index_of_data(const QVariant& data) const {
    for (int i = 0; i < count(); ++i) {
        if (_items[size_t(i)].data == data) {
            return i;
        }
    }
    return -1;
}

bool DropDownItems::select(int index) {
    // An invalid index clears the selection. A disabled item is accepted here, unlike in pick(),
    // and the result tells whether the selection changed.
    const int wanted = valid(index) ? index : -1;
    if (wanted == _selected) {
        return false;
    }
    _selected = wanted;
    return true;
}

bool DropDownItems::pick(int index) {
    if (!valid(index) || _items[size_t(index)].disabled) {
        return false;
    }
    // The result means the pick was accepted, even when the item was already selected.
    _selected = index;
    return true;
}
