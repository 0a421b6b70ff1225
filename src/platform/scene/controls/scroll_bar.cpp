/*
 * Paints a track and grabber for a scroll position and turns presses and drags into
 * value_requested() signals. The bar never moves itself: grabber_rect() works from the content,
 * page and value last set, so a drag shows only once the receiver answers with set_value(). The
 * same rectangle serves hit testing and drawing.
 */
#include "platform/scene/controls/scroll_bar.h"

#include "platform/scene/controls/scroll_range.h"
#include "platform/scene/style_box_painter.h"

ScrollBar::ScrollBar(Qt::Orientation orientation, Element* parent)
    : Control(parent), _orientation(orientation) {
    set_pointer_mode(PointerMode::Consume);
    _track.bg_color = QColor(0, 0, 0, 0x50);
    _track.set_border_width_all(0);
    _track.set_corner_radius_all(int(THICKNESS / 2));
    _grabber.bg_color = QColor(0xC6, 0xA1, 0x5B, 0xB0);
    _grabber.set_border_width_all(0);
    _grabber.set_corner_radius_all(int(THICKNESS / 2));
    _grabber_highlight = _grabber;
    _grabber_highlight.bg_color = QColor("#E0BE7A");
    // draw() picks the highlighted grabber by is_hovered(), so entering and leaving must both
    // repaint.
    connect(this, &Element::pointer_entered, this, [this] { queue_redraw(); });
    connect(this, &Element::pointer_exited, this, [this] { queue_redraw(); });
}

void ScrollBar::set_range(qreal content, qreal page) {
    if (content != _content || page != _page) {
        _content = content;
        _page = page;
        queue_redraw();
    }
}

void ScrollBar::set_value(qreal value) {
    if (value != _value) {
        _value = value;
        queue_redraw();
    }
}

void ScrollBar::set_track_style(const StyleBoxFlat& box) {
    _track = box;
    queue_redraw();
}

void ScrollBar::set_grabber_style(const StyleBoxFlat& box, const StyleBoxFlat& highlighted) {
    _grabber = box;
    _grabber_highlight = highlighted;
    queue_redraw();
}

qreal ScrollBar::track_length() const {
    return _orientation == Qt::Vertical ? size().height() : size().width();
}

QRectF ScrollBar::grabber_rect() const {
    const auto g = ScrollRange::grabber(track_length(), _content, _page, _value, MIN_GRABBER);
    return _orientation == Qt::Vertical ? QRectF(0, g.position, size().width(), g.length)
                                        : QRectF(g.position, 0, g.length, size().height());
}

void ScrollBar::pointer_event(PointerEvent& event) {
    Element::pointer_event(event);
    event.accepted = true; // a drag on the bar is never the list's drag
    switch (event.type) {
    case PointerEvent::Type::Press: {
        if (event.button != Qt::LeftButton) {
            break;
        }
        const QRectF grabber = grabber_rect();
        if (grabber.contains(event.local)) {
            _dragging = true;
            // Keeps the grabbed point under the pointer, so the first move causes no jump: a
            // grabber at 40 pressed at 55 gives 15, and a move to 65 asks for a grabber at 50.
            _grab_offset = along(event.local) - along(grabber.topLeft());
        } else {
            // A press beside the grabber moves one page towards it.
            const bool before = along(event.local) < along(grabber.topLeft());
            // With content 1000, page 200 and value 300, a press before the grabber asks for 100
            // and one after it for 500.
            emit value_requested(ScrollRange::clamp(_value + (before ? -_page : _page), _content, _page));
        }
        queue_redraw();
        break;
    }
    case PointerEvent::Type::Move:
        if (_dragging) {
            emit value_requested(ScrollRange::value_for_grabber(
                track_length(), _content, _page, along(event.local) - _grab_offset, MIN_GRABBER));
        }
        break;
    case PointerEvent::Type::Release:
    case PointerEvent::Type::Cancel:
        // Cancel ends a drag just as a release does; otherwise later moves would go on scrolling
        // and the highlight would stay.
        _dragging = false;
        queue_redraw();
        break;
    case PointerEvent::Type::Wheel:
        // Takes back the acceptance given to every event at the top.
        event.accepted = false; // the box scrolls
        break;
    }
}

void ScrollBar::draw(QPainter& painter, const DrawState& state) {
    // With all the content in view nothing is painted, even when BarMode::Always keeps the bar
    // visible.
    if (_content <= _page) {
        return;
    }
    StyleBoxPainter::draw(painter, _track, rect(), state);
    StyleBoxPainter::draw(painter, (_dragging || is_hovered()) ? _grabber_highlight : _grabber,
                          grabber_rect(), state);
}
