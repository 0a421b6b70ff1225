#pragma once
// A drop-down list: a button showing the selected item that opens a list of its items (text, id,
// data, possibly disabled) in a popup of bounded height above everything. Only a pick by the user
// sends `item_selected`, once, with the item's index and data; select() by code notifies nobody,
// and a disabled item cannot be picked.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down_items.h"

#include <QPointer>

class ModalLayer;
class ScrollBox;

class DropDown : public Button {
    Q_OBJECT
public:
    static constexpr qreal MAX_POPUP_HEIGHT = 320.0;

    explicit DropDown(Element* parent = nullptr);

    const DropDownItems& items() const { return _items; }
    int add_item(const QString& text, int id = -1, const QVariant& data = QVariant());
    void set_item_disabled(int index, bool disabled);
    void set_item_text(int index, const QString& text);
    void set_item_data(int index, const QVariant& data);
    void clear();
    int item_count() const { return _items.count(); }
    QVariant item_data(int index) const { return _items.item_data(index); }

    int selected() const { return _items.selected(); }
    QVariant selected_data() const { return _items.selected_data(); }
    // Selection by code (-1: none); no notification.
    void select(int index);
    // What the button shows while nothing is selected.
    void set_placeholder(const QString& text);
    // The largest size of the open list (a width of 0: as wide as its rows); rows beyond it scroll.
    void set_max_popup_size(const QSizeF& size) { _max_popup_size = size; }
    QSizeF max_popup_size() const { return _max_popup_size; }

    // Off: the drop-down asks for no width of its own and takes what its container gives it,
    // cutting the shown text, so a long item cannot widen the layout around it. On by default: it
    // asks for the width of its longest item.
    void set_width_from_items(bool on);
    bool width_from_items() const { return _width_from_items; }

    bool is_popup_open() const { return _popup != nullptr; }
    ModalLayer* popup() const;
    void open_popup();
    void close_popup();
    // The user's pick of an item, as a press on its row does.
    bool pick(int index);

    void draw(QPainter& painter, const DrawState& state) override;

signals:
    void item_selected(int index, const QVariant& data);

protected:
    void activate() override;
    QRectF text_rect() const override;
    QSizeF own_minimum_size() const override;
    void on_leave_screen() override;

private:
    void refresh_text();

    DropDownItems _items;
    QString _placeholder;
    QSizeF _max_popup_size{0.0, MAX_POPUP_HEIGHT};
    bool _width_from_items = true;
    QPointer<ModalLayer> _popup;
};
