/*
 * Shows the selected item on a button and builds a new popup of row buttons each time the list
 * opens. DropDownItems holds the items and the selection, and refresh_text() copies the result to
 * the button. A press on a row goes through pick(), which closes the list and then reports the
 * choice. The rows are made from the items as they are at opening and know their item by its
 * index.
 */
#include "platform/scene/controls/drop_down.h"

#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/style_box_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>

namespace {

// Kept free at the right of the text. The arrow drawn in draw() covers from 13 to 1 pixels off the
// content's right edge, which leaves 9 pixels between text and arrow.
constexpr qreal ARROW_ROOM = 22.0;

StyleBoxFlat popup_panel_style() {
    StyleBoxFlat box;
    box.bg_color = QColor("#1B1F27");
    box.border_color = QColor("#C6A15B");
    box.set_border_width_all(1);
    box.set_corner_radius_all(6);
    box.shadow_color = QColor(0, 0, 0, 0x90);
    box.shadow_size = 8;
    Control::set_content_margins(box, QMarginsF(4, 4, 4, 4));
    return box;
}

StyleBoxFlat row_style(bool highlighted, bool hovered) {
    StyleBoxFlat box;
    // The selected row keeps its highlight under the pointer, as that case is tested before hover.
    box.bg_color = highlighted ? QColor(0xC6, 0xA1, 0x5B, 0x50)
                   : hovered   ? QColor(0xFF, 0xFF, 0xFF, 0x18)
                               : QColor(0, 0, 0, 0);
    box.set_border_width_all(0);
    box.set_corner_radius_all(4);
    Control::set_content_margins(box, QMarginsF(10, 6, 10, 6));
    return box;
}

} // namespace

DropDown::DropDown(Element* parent) : Button(QString(), parent) {
    set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int DropDown::add_item(const QString& text, int id, const QVariant& data) {
    const int index = _items.add_item(text, id, data);
    update_minimum_size();
    return index;
}

void DropDown::set_item_disabled(int index, bool disabled) {
    _items.set_item_disabled(index, disabled);
}

void DropDown::set_item_text(int index, const QString& text) {
    _items.set_item_text(index, text);
    refresh_text();
    update_minimum_size();
}

void DropDown::set_item_data(int index, const QVariant& data) {
    _items.set_item_data(index, data);
}

void DropDown::clear() {
    // The open rows refer to items by index, so they go before the items do.
    close_popup();
    _items.clear();
    refresh_text();
}

void DropDown::select(int index) {
    _items.select(index);
    refresh_text();
}

void DropDown::set_placeholder(const QString& text) {
    _placeholder = text;
    refresh_text();
}

void DropDown::refresh_text() {
    set_text(_items.selected() >= 0 ? _items.item_text(_items.selected()) : _placeholder);
}

ModalLayer* DropDown::popup() const {
    return _popup;
}

bool DropDown::pick(int index) {
    // Fails for a disabled item or an index out of range, and then the list stays open. Picking
    // the item that is already selected succeeds and is reported again.
    if (!_items.pick(index)) {
        return false;
    }
    refresh_text();
    close_popup();
    // Sent last, so a handler finds the new text in place and the list closed, and may open it
    // again.
    emit item_selected(index, _items.item_data(index));
    return true;
}

void DropDown::activate() {
    if (is_popup_open()) {
        close_popup();
    } else {
        open_popup();
    }
    // Button::activate() is not called from this override, so the press is reported here, after
    // the list has opened or closed.
    emit pressed();
}

void DropDown::open_popup() {
    // Does nothing when the list is already open, the control is in no tree or there are no items
    // to show.
    if (_popup || !tree() || _items.is_empty()) {
        return;
    }
    auto* layer = new ModalLayer(this);
    layer->set_name(QStringLiteral("Popup"));
    layer->set_shade(QColor(0, 0, 0, 0));
    layer->set_close_on_outside_press(true);
    _popup = layer;
    // When the layer reports itself closed, close_popup() forgets it and frees it.
    connect(layer, &ModalLayer::closed, this, &DropDown::close_popup);

    auto* panel = new PanelContainer(popup_panel_style(), layer);
    panel->set_name(QStringLiteral("Panel"));
    layer->set_panel(panel);
    auto* scroll = new ScrollBox(panel);
    scroll->set_name(QStringLiteral("Scroll"));
    scroll->set_drag_with_mouse(false);
    auto* column = BoxContainer::column(scroll, 2);
    column->set_name(QStringLiteral("Items"));
    qreal rows_height = 0.0;
    for (int i = 0; i < _items.count(); ++i) {
        auto* row = new Button(_items.item_text(i), column);
        row->set_name(QStringLiteral("Item%1").arg(i));
        row->set_font_size(16, i == _items.selected());
        row->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->set_pass_drags(true);
        for (int s = 0; s < STATE_COUNT; ++s) {
            row->set_style_box(State(s), row_style(i == _items.selected(), State(s) == State::Hover));
        }
        row->set_disabled(_items.is_item_disabled(i));
        connect(row, &Button::pressed, this, [this, i] { pick(i); });
        // The 2 is the spacing given to the column above, counted between rows only: three rows of
        // 30 make 94.
        rows_height += row->minimum_size().height() + (i > 0 ? 2 : 0);
    }

    // Below the button, or above it when there is no room, kept on the screen.
    const QRectF anchor = global_transform().mapRect(rect());
    const QSizeF screen = tree()->size();
    const QMarginsF m = Control::content_margins(panel->style_box());
    const qreal height = std::min(_max_popup_size.height(), rows_height + m.top() + m.bottom());
    // At least as wide as the button, even when the rows need less.
    qreal width = std::max(anchor.width(), column->minimum_size().width() + m.left() + m.right() + 12);
    if (_max_popup_size.width() > 0.0) {
        width = std::min(width, _max_popup_size.width());
    }
    qreal y = anchor.bottom() + 2;
    // On a screen 720 high, a button from 600 to 640 with a list of 200 would reach 842, so the
    // list goes above, at 398. It moves up only if it fits there whole.
    if (y + height > screen.height() && anchor.top() - height - 2 >= 0) {
        y = anchor.top() - height - 2;
    }
    // The inner max keeps the upper bound from falling below 0 when the list is wider than the
    // screen, since std::clamp needs ordered bounds.
    const qreal x = std::clamp(anchor.left(), 0.0, std::max(0.0, screen.width() - width));
    panel->set_rect(QRectF(x, std::max(0.0, y), width, height));
    layer->open();
    // Show the selected item.
    if (_items.selected() >= 0) {
        // Layout normally waits for the end of the frame, but the row's position is needed now to
        // scroll to it.
        column->fit_children();
        scroll->fit_children();
        const Element* selected_row = column->child_at(_items.selected());
        if (selected_row) {
            // Puts the row's top about halfway down the list: a row at 300 in a list of 200 asks
            // for a scroll of 200.
            scroll->set_scroll_y(selected_row->y() - height / 2);
        }
    }
}

void DropDown::close_popup() {
    if (_popup) {
        ModalLayer* layer = _popup;
        // Cleared before hide(), so a closed signal sent from there comes back to an empty pointer
        // and stops.
        _popup = nullptr;
        layer->hide();
        // Freed later, not deleted at once, because this may run inside the pressed signal of a
        // row that belongs to the layer.
        layer->queue_free();
    }
}

void DropDown::on_leave_screen() {
    Button::on_leave_screen();
    close_popup();
}

QRectF DropDown::text_rect() const {
    QRectF r = Button::text_rect();
    r.setRight(r.right() - ARROW_ROOM);
    return r;
}

void DropDown::set_width_from_items(bool on) {
    _width_from_items = on;
    update_minimum_size();
}

QSizeF DropDown::own_minimum_size() const {
    QSizeF base = Button::own_minimum_size();
    if (!_width_from_items) {
        // The height still follows the button's text and style, and a custom minimum width still
        // applies.
        return QSizeF(0.0, base.height());
    }
    // Wide enough for the longest item.
    const QFontMetricsF metrics(text_style().font);
    qreal widest = 0.0;
    for (int i = 0; i < _items.count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(_items.item_text(i)));
    }
    const QMarginsF m = content_margins(style_box(State::Normal));
    // Sums the same margins and arrow room that text_rect() takes away, so the longest item fits
    // uncut.
    return base.expandedTo(QSizeF(widest + m.left() + m.right() + ARROW_ROOM, 0));
}

void DropDown::draw(QPainter& painter, const DrawState& state) {
    Button::draw(painter, state);
    // The base version is named on purpose: the arrow belongs in the strip that this class's
    // text_rect() cuts off.
    const QRectF content = Button::text_rect();
    const QPointF c(content.right() - 7, content.center().y());
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(-6, -3));
    arrow.lineTo(c + QPointF(6, -3));
    arrow.lineTo(c + QPointF(0, 4));
    arrow.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(arrow, state.apply(is_disabled() ? QColor(0xF2, 0xEB, 0xDD, 0x70) : QColor("#C6A15B")));
    painter.restore();
}
