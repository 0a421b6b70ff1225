/*
 * Turns the hover events of a watched control into one floating panel. Entering the control starts
 * a clock timer, whose callback checks the control again and builds the panel. Leaving, pressing,
 * turning the wheel or going off screen cancels the timer and removes that control's panel. The
 * panel is reached through one static pointer, so showing a new one first hides the one before.
 * The constructor measures the text and fixes the size, because placing the panel near the pointer
 * needs it.
 */
#include "platform/scene/controls/tooltip.h"

#include "platform/scene/controls/control.h"
#include "platform/scene/fonts.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_drawing.h"
#include "platform/time/frame_clock.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// A QPointer turns null by itself when the panel is destroyed along with its owner.
QPointer<Tooltip>& shown() {
    static QPointer<Tooltip> tooltip;
    return tooltip;
}

// The hover timer of one control, kept as a child object of it.
class TooltipWatch : public QObject {
public:
    explicit TooltipWatch(Control* control) : QObject(control) {}
    FrameClock::TimerId timer = 0;
    void stop() {
        if (timer) {
            FrameClock::instance().cancel_timer(timer);
            timer = 0;
        }
    }
};

constexpr qreal POINTER_GAP_X = 12.0;
constexpr qreal POINTER_GAP_Y = 20.0;

} // namespace

StyleBoxFlat Tooltip::default_style_box() {
    StyleBoxFlat box;
    box.bg_color = QColor(0x14, 0x17, 0x1E, 0xF0);
    box.border_color = QColor("#C6A15B");
    box.set_border_width_all(1);
    box.set_corner_radius_all(6);
    box.shadow_color = QColor(0, 0, 0, 0x80);
    box.shadow_size = 6;
    Control::set_content_margins(box, QMarginsF(10, 6, 10, 6));
    return box;
}

void Tooltip::watch(Control* control) {
    if (control->pointer_mode() == PointerMode::Ignore) {
        control->set_pointer_mode(PointerMode::ConsumeAndPass); // to be hovered at all
    }
    // The watch is a child of the control and the context of the connections below, so they end
    // when it is destroyed.
    auto* watch = new TooltipWatch(control);
    QObject::connect(control, &Element::pointer_entered, watch, [control, watch] {
        watch->stop();
        if (!control->tooltip_text().isEmpty()) {
            watch->timer = FrameClock::instance().start_timer(HOVER_DELAY, watch, [control, watch] {
                // The timer has fired; with the id cleared, a later stop() does not cancel a spent
                // one.
                watch->timer = 0;
                if (control->is_hovered() && control->is_visible_in_tree()) {
                    show_for(control);
                }
            });
        }
    });
    auto leave = [control, watch] {
        watch->stop();
        // The panel may belong to another control by now, and that one must stay.
        if (shown() && shown()->parent_element() == control) {
            hide_current();
        }
    };
    QObject::connect(control, &Element::pointer_exited, watch, leave);
    QObject::connect(control, &Element::left_screen, watch, leave);
    QObject::connect(control, &Element::pointer_input, watch, [leave](PointerEvent* event) {
        if (event->type == PointerEvent::Type::Press || event->type == PointerEvent::Type::Wheel) {
            leave();
        }
    });
}

Tooltip* Tooltip::current() {
    return shown();
}

void Tooltip::hide_current() {
    if (shown()) {
        // queue_free() deletes later, so the panel is hidden first.
        shown()->hide();
        shown()->queue_free();
        shown() = nullptr;
    }
}

void Tooltip::show_for(Control* control) {
    hide_current();
    if (!control->tree()) {
        return;
    }
    auto* tooltip = new Tooltip(control->tooltip_text(), control);
    shown() = tooltip;
    // Near the pointer, kept inside the screen.
    const QSizeF screen = control->tree()->size();
    QPointF at = control->tree()->input().pointer_position() + QPointF(POINTER_GAP_X, POINTER_GAP_Y);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a panel
    // wider than the screen starts at 0.
    at.setX(std::clamp(at.x(), 0.0, std::max(0.0, screen.width() - tooltip->size().width())));
    if (at.y() + tooltip->size().height() > screen.height()) {
        // Flips above the pointer: on a screen 600 high, with the pointer at 580 and a panel 40
        // high, y goes from 600 to 520 and the panel ends 20 above the pointer.
        at.setY(std::max(0.0, at.y() - POINTER_GAP_Y * 2 - tooltip->size().height()));
    }
    tooltip->set_position(at);
}

Tooltip::Tooltip(const QString& text, Control* owner)
    : Element(nullptr), _text(text), _box(default_style_box()) {
    _style.font = Fonts::font(14);
    _style.colour = QColor("#F2EBDD");
    _style.wrap = true;
    _style.alignment = Qt::AlignLeft | Qt::AlignTop;
    const QFontMetricsF metrics(_style.font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, MAX_WIDTH, 1e6), Qt::TextWordWrap, text);
    const QMarginsF m = Control::content_margins(_box);
    set_size(std::ceil(bounds.width() + m.left() + m.right() + 1),
             std::ceil(bounds.height() + m.top() + m.bottom()));
    // A top-level element is placed in screen coordinates, whatever the owner's transform.
    set_top_level(true);
    set_z_relative(false);
    set_z_index(Z_MAX);
    set_name(QStringLiteral("Tooltip"));
    owner->add_child(this);
}

void Tooltip::draw(QPainter& painter, const DrawState& state) {
    StyleBoxPainter::draw(painter, _box, rect(), state);
    TextDrawing::draw(painter, StyleBoxPainter::content_rect(_box, rect()), _text, _style, state);
}
