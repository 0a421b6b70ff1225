/*
 * Shows a hover tip after a wait and takes it away again. hover_changed() starts a frame-clock
 * timer, whose callback calls show_tip() to build, place and record the tip. The record is shared
 * by all layers, so a new tip removes one of another screen, while hide_own() leaves a tip of
 * another layer alone. _timer goes back to 0 when a wait ends or is cancelled.
 */
#include "platform/scene/tooltip_layer.h"

#include "platform/scene/element.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/tooltip.h"

#include <algorithm>

namespace {

struct Shown {
    QPointer<Element> tip;
    QPointer<TooltipLayer> layer;
};

Shown& shown_tip() {
    static Shown shown;
    return shown;
}

constexpr qreal POINTER_GAP_X = 12.0;
constexpr qreal POINTER_GAP_Y = 20.0;

} // namespace

TooltipLayer::TooltipLayer(SceneTree* tree) : QObject(tree), _tree(tree) {}

TooltipLayer::~TooltipLayer() {
    stop_waiting();
}

Element* TooltipLayer::shown() {
    return shown_tip().tip;
}

void TooltipLayer::hide_shown() {
    Shown& shown = shown_tip();
    if (Element* tip = shown.tip) {
        tip->hide();
        tip->queue_free();
    }
    shown = Shown{};
}

void TooltipLayer::hide_own() {
    if (shown_tip().layer == this) {
        hide_shown();
    }
}

void TooltipLayer::hover_changed(Element* hovered) {
    // The same element again must not restart a running wait or take its tip away.
    if (hovered == _hovered) {
        return;
    }
    disconnect(_tip_connection);
    stop_waiting();
    hide_own();
    _hovered = hovered;
    if (hovered) {
        _tip_connection = connect(hovered, &Element::tooltip_changed, this, &TooltipLayer::owner_tip_changed);
        start_waiting();
    }
}

// The hovered element is kept, so the tip stays away until that element or its tip changes.
void TooltipLayer::pointer_pressed() {
    stop_waiting();
    hide_own();
}

void TooltipLayer::owner_tip_changed() {
    const bool showing = shown_tip().layer == this && shown_tip().tip;
    if (!showing) {
        // A running wait goes on as it is, since show_tip() reads the tip only when the wait ends.
        if (!_timer) {
            start_waiting();
        }
        return;
    }
    if (_hovered && _hovered->has_tooltip()) {
        show_tip(); // the new tip takes the old one's place
    } else {
        hide_own();
    }
}

void TooltipLayer::start_waiting() {
    if (!_hovered || !_hovered->has_tooltip()) {
        return;
    }
    _timer = FrameClock::instance().start_timer(Tooltip::HOVER_DELAY, this, [this] {
        // Cleared first: the timer has fired, and a leftover id would make owner_tip_changed()
        // take the wait for still running.
        _timer = 0;
        if (_hovered && _hovered->is_hovered() && _hovered->is_visible_in_tree()) {
            show_tip();
        }
    });
}

void TooltipLayer::stop_waiting() {
    if (_timer) {
        FrameClock::instance().cancel_timer(_timer);
        _timer = 0;
    }
}

void TooltipLayer::show_tip() {
    hide_shown();
    Element* owner = _hovered;
    if (!owner || !owner->has_tooltip() || !_tree->root()) {
        return;
    }
    Element* tip = owner->tooltip_builder() ? owner->tooltip_builder()() : new Tooltip(owner->tooltip_text());
    if (!tip) {
        return;
    }
    tip->set_pointer_mode(PointerMode::Ignore);
    tip->set_top_level(true);
    tip->set_layer(LAYER);
    tip->set_z_relative(false);
    tip->set_z_index(Element::Z_MAX);
    // Near the pointer, kept inside the screen.
    const QSizeF screen = _tree->size();
    const QSizeF size = tip->size();
    // With a screen of 800 × 600, a tip of 200 × 50 and the pointer at (700, 580), x 712 is
    // clamped to 600. At y 600 the tip would run off the bottom, so y becomes 600 - 40 - 50 = 510,
    // which leaves the tip's lower edge 20 above the pointer.
    QPointF at = _tree->input().pointer_position() + QPointF(POINTER_GAP_X, POINTER_GAP_Y);
    at.setX(std::clamp(at.x(), 0.0, std::max(0.0, screen.width() - size.width())));
    if (at.y() + size.height() > screen.height()) {
        at.setY(std::max(0.0, at.y() - POINTER_GAP_Y * 2 - size.height()));
    }
    tip->set_position(at);
    _tree->root()->add_child(tip);
    shown_tip() = Shown{tip, this};
}
