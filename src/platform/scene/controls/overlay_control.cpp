/*
 * Keeps a native QWidget lying over a scene element and matches its place, font size, enabled
 * state and visibility to it. While the control is on screen, process defers sync_widget to the
 * end of the frame, and that method decides whether the widget can show: it needs a host window, a
 * visible control with a size and nothing lying over it. _widget_shown records the answer and
 * tells draw_field whether the scene has to paint the text instead. The control deletes the widget
 * itself, but a host window that is destroyed takes its child widgets with it, hence the null
 * checks.
 */
#include "platform/scene/controls/overlay_control.h"

#include "platform/scene/draw_list.h"
#include "platform/scene/fonts.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_drawing.h"
#include "platform/time/frame_clock.h"

#include <QEvent>
#include <cmath>

namespace {

// What the clip and every clip around it let show of a rectangle of the target.
QRectF clipped(const DrawList& list, int clip, QRectF area) {
    // Walks outwards through the parents until the index is negative or nothing is left. Each clip
    // counts as its bounding rectangle, so a rounded or rotated one lets through slightly more
    // than it really shows.
    for (; clip >= 0 && !area.isEmpty(); clip = list.clips[size_t(clip)].parent) {
        const DrawClip& c = list.clips[size_t(clip)];
        area = area.intersected(c.transform.map(c.path).boundingRect());
    }
    return area;
}

} // namespace

OverlayControl::OverlayControl(QWidget* widget, Element* parent) : Control(parent), _widget(widget) {
    // The widget stays hidden until sync_widget has found it a host; a widget shown without a
    // parent would open as a window of its own.
    _widget->hide();
    _widget->installEventFilter(this);
    set_pointer_mode(PointerMode::Consume); // the scene under the field does not see its clicks
}

// After leaving the screen the widget has no parent that would delete it, so this must. Deleting a
// null pointer does nothing.
OverlayControl::~OverlayControl() {
    delete _widget.data();
}

void OverlayControl::on_enter_screen() {
    set_process(true);
    sync_widget();
}

void OverlayControl::on_leave_screen() {
    set_process(false);
    _widget_shown = false;
    if (_widget) {
        _widget->hide();
        _widget->clearFocus();
        _widget->setParent(nullptr); // the window it was over may go before this control does
    }
}

void OverlayControl::on_disabled_changed() {
    sync_widget();
}

void OverlayControl::process(double) {
    // At the end of the frame, once the frame's layouts have placed whatever may cover it.
    FrameClock::instance().defer(this, [this] { sync_widget(); });
}

// The edges are rounded rather than the size, so controls that share an edge still meet. QRect
// counts its bottom-right corner as inside, hence the - 1: edges at 10.4 and 110.6 become 10 and
// 111, stored as 10 to 110, a width of 101.
QRect OverlayControl::widget_geometry() const {
    const qreal scale = tree() ? tree()->content_scale() : 1.0; // the window's units
    const QRectF global = (global_transform() * QTransform::fromScale(scale, scale)).mapRect(rect());
    return QRect(QPoint(int(std::round(global.left())), int(std::round(global.top()))),
                 QPoint(int(std::round(global.right())) - 1, int(std::round(global.bottom())) - 1));
}

void OverlayControl::sync_widget() {
    if (!_widget) {
        return;
    }
    _widget->setEnabled(!is_disabled());
    QWidget* host = tree() ? tree()->overlay_parent() : nullptr;
    if (!host) {
        _widget->hide();
        if (_widget_shown) {
            _widget_shown = false;
            queue_redraw();
        }
        return;
    }
    if (_widget->parentWidget() != host) {
        // Focus is read before setParent, which hides the widget and can cost it the focus, and is
        // given back afterwards. The isVisible test further down shows the widget again.
        const bool focused = _widget->hasFocus();
        _widget->setParent(host);
        if (focused) {
            _widget->setFocus();
        }
    }
    // is_covered comes last because it walks the whole hit list, which the cheaper tests can
    // spare.
    const bool shown = is_visible_in_tree() && size().width() > 0 && size().height() > 0 && !is_covered();
    if (shown != _widget_shown) {
        _widget_shown = shown;
        queue_redraw(); // the text is drawn by the widget or by the scene, never by both
    }
    if (shown) {
        const QPointF scale = global_scale();
        // One font size has to serve both axes, so the geometric mean of their scales is used: 2
        // across and 0.5 down give 1. Differences of 0.001 or less are ignored, so rounding noise
        // does not set a new font each frame.
        const qreal shown_scale =
            tree()->content_scale() * std::sqrt(std::abs(scale.x()) * std::abs(scale.y()));
        if (std::isfinite(shown_scale) && shown_scale > 0 && std::abs(shown_scale - _shown_scale) > 1e-3) {
            _shown_scale = shown_scale;
            apply_widget_font();
        }
        const QRect geometry = widget_geometry();
        if (_widget->geometry() != geometry) {
            _widget->setGeometry(geometry);
        }
        if (!_widget->isVisible()) {
            _widget->show();
            _widget->raise();
        }
    } else if (_widget->isVisible()) {
        _widget->hide();
    }
}

// A native widget shows above whatever the scene paints beneath it, so it has to give way to
// elements meant to lie over the control. Only items listed after the control count as such. A
// control that is not in the list counts as uncovered.
bool OverlayControl::is_covered() const {
    SceneTree* on = tree();
    if (!on) {
        return false;
    }
    const DrawList& list = on->hit_list();
    const QRectF mine = global_transform().mapRect(rect());
    int own_layer = 0;
    bool after = false;
    for (const DrawItem& item : list.items) {
        Element* e = item.element;
        if (e == this) {
            after = true;
            own_layer = item.layer;
            continue;
        }
        // Items before the control lie under it, and nearly transparent ones hide nothing.
        if (!after || item.tint.w() <= 0.01f) {
            continue;
        }
        if (e->pointer_mode() == PointerMode::Ignore && item.layer <= own_layer) {
            continue; // a drawing that takes no pointer in the same layer: a label beside it
        }
        bool inside = false; // the control's own parts
        // Climbs the item's ancestors; if this control is among them, the item belongs to it and
        // does not cover it.
        for (const Element* a = e->parent_element(); a && !inside; a = a->parent_element()) {
            inside = a == this;
        }
        // Only the part its clips let show can cover anything. The overlap must exceed 4 in both
        // directions, so a strip 100 wide and 3 high leaves the widget in place.
        const QRectF over = clipped(list, item.clip, item.transform.mapRect(e->rect())).intersected(mine);
        if (!inside && over.width() > 4.0 && over.height() > 4.0) {
            return true; // more than a shared edge
        }
    }
    return false;
}

void OverlayControl::grab_focus() {
    if (_widget) {
        _widget->setFocus(Qt::OtherFocusReason);
    }
}

void OverlayControl::release_focus() {
    if (_widget) {
        _widget->clearFocus();
    }
}

bool OverlayControl::has_focus() const {
    return _widget && _widget->hasFocus();
}

// Turns the widget's focus changes into the control's own signals, with a redraw because the
// border colour in draw_field depends on has_focus. The event is not consumed here but handed on
// to the base class.
bool OverlayControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _widget) {
        if (event->type() == QEvent::FocusIn) {
            queue_redraw();
            emit focus_entered();
        } else if (event->type() == QEvent::FocusOut) {
            queue_redraw();
            emit focus_exited();
        }
    }
    return Control::eventFilter(watched, event);
}

void OverlayControl::set_font_pixels(qreal pixels) {
    _font_pixels = pixels;
    apply_widget_font();
    queue_redraw();
    update_minimum_size();
}

// The scene's transform does not reach a native widget, so the scale goes into its font: 16 pixels
// at a scale of 1.5 become 24. Both set_font_pixels and a change of scale in sync_widget must
// therefore end here.
void OverlayControl::apply_widget_font() {
    if (_widget) {
        _widget->setFont(Fonts::font(_font_pixels * _shown_scale));
    }
}

// The font comes from the widget's own font (set_font_pixels), so that it follows the shown scale.
QString OverlayControl::style_sheet(const char* widget_class) {
    // The single arg call fills in every %1, so the focus and disabled rules get the same class
    // name.
    return QStringLiteral(
               "%1 { background: #1B1F27; color: #F2EBDD; border: 2px solid #4A5163; border-radius: 8px;"
               " padding: 4px 8px; selection-background-color: #C6A15B; selection-color: #14171E; }"
               " %1:focus { border-color: #C6A15B; } %1:disabled { color: #7A7F8A; }")
        .arg(QLatin1String(widget_class));
}

// Repeats the look of style_sheet, so the field stays the same when the widget and the scene take
// turns showing it. The colours, the border of 2 and the radius of 8 must be changed in both
// places.
void OverlayControl::draw_field(QPainter& painter, const DrawState& state, const QString& text,
                                const QString& placeholder, bool multi_line) {
    StyleBoxFlat box;
    box.bg_color = QColor("#1B1F27");
    box.border_color = has_focus() ? QColor("#C6A15B") : QColor("#4A5163");
    box.set_border_width_all(2);
    box.set_corner_radius_all(8);
    StyleBoxPainter::draw(painter, box, rect(), state);
    if (_widget_shown) {
        return; // the widget over the control shows the text
    }
    TextStyle style;
    style.font = Fonts::font(_font_pixels);
    style.colour =
        text.isEmpty() ? QColor("#7A7F8A") : (is_disabled() ? QColor("#7A7F8A") : QColor("#F2EBDD"));
    style.alignment = multi_line ? (Qt::AlignLeft | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignVCenter);
    style.wrap = multi_line;
    style.ellipsis = !multi_line;
    // The inset equals the sheet's border plus padding, 2 + 8 = 10 at the sides and 2 + 4 = 6
    // above and below, which keeps the text from jumping when the widget appears.
    TextDrawing::draw(painter, rect().adjusted(10, 6, -10, -6), text.isEmpty() ? placeholder : text, style,
                      state);
}
