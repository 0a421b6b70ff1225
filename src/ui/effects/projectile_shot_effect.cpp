/*
 * Flies a bolt along a quadratic curve and drags a short trail behind it. spawn() fixes the
 * source, control point and target once, then a tween feeds a value from 0 to 1 to _place(), which
 * sets both bolt and trail from it. The trail is a separate element on the same layer, tied to the
 * bolt only by a guarded pointer and the destructor.
 */
#include "ui/effects/projectile_shot_effect.h"

#include "models/combat_event_reading.h"
#include "platform/scene/polyline_element.h"
#include "platform/time/tween.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double BOLT = 18.0;
// Measured in the curve's parameter, not in pixels or seconds: at t = 0.5 the tail stands at t =
// 0.28.
constexpr double TRAIL_SPAN = 0.22;

// At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the curve reaches only half of the control
// point's sideways offset.
QPointF bezier(const QPointF& a, const QPointF& c, const QPointF& b, double t) {
    const double u = 1.0 - t;
    return u * u * a + 2 * u * t * c + t * t * b;
}
} // namespace

ProjectileShotEffect::ProjectileShotEffect(Element* layer) : StyleBoxElement(layer) {}

// The trail is a child of the layer, not of the bolt, so it would stay behind if it were not freed
// here. The QPointer is null when the trail was destroyed first.
ProjectileShotEffect::~ProjectileShotEffect() {
    if (_trail) {
        _trail->queue_free();
    }
}

QPointF ProjectileShotEffect::direction(const QPointF& source, const QPointF& target) {
    const QPointF flight = target - source;
    const double length = std::hypot(flight.x(), flight.y());
    // The fallback also keeps a flight of zero length from dividing by zero.
    return length <= 1.0 ? QPointF(0, -1) : flight / length;
}

QPointF ProjectileShotEffect::control_point(const QPointF& source, const QPointF& target, double delay) {
    const QPointF flight = target - source;
    const double length = std::hypot(flight.x(), flight.y());
    const QPointF dir = direction(source, target);
    const QPointF side(-dir.y(), dir.x());
    const double bend = CombatEventReading::shot_bend(delay);
    // The offset from the midpoint is a tenth of the length, held between 12 and 34 px and
    // multiplied by the bend. From (0, 0) to (200, 0) the side is (0, 1) and the control point is
    // (100, 20 x bend).
    return (source + target) / 2 + side * bend * std::clamp(length * 0.1, 12.0, 34.0);
}

ProjectileShotEffect* ProjectileShotEffect::spawn(Element* layer, const Spec& spec,
                                                  std::function<void()> landed) {
    if (!layer) {
        return nullptr;
    }
    auto* bolt = new ProjectileShotEffect(layer);
    StyleBoxFlat box;
    box.bg_color = spec.core;
    box.border_color = spec.glow;
    box.set_border_width_all(3);
    box.set_corner_radius_all(9);
    QColor shadow = spec.glow;
    shadow.setAlphaF(0.9f);
    box.shadow_color = shadow;
    box.shadow_size = 10;
    bolt->set_style_box(box);
    bolt->set_size(BOLT, BOLT);
    bolt->set_pivot_centered();
    bolt->set_z_index(46);
    bolt->_source = spec.source;
    bolt->_target = spec.target;
    bolt->_control = control_point(spec.source, spec.target, spec.delay);

    auto* trail = new PolylineElement(layer);
    trail->set_width(6);
    trail->set_colours({spec.glow});
    trail->set_z_index(45);
    bolt->_trail = trail;
    // Puts the bolt on its source before the tween's first step; head and tail coincide at t = 0.
    bolt->_place(0.0);

    Tween& tween = *Tween::create(bolt);
    if (spec.delay > 0) {
        bolt->set_visible(false);
        trail->set_visible(false);
        tween.interval(spec.delay).callback(bolt, [bolt] {
            bolt->set_visible(true);
            if (bolt->_trail) {
                bolt->_trail->set_visible(true);
            }
        });
    }
    tween
        .method(
            bolt, [bolt](double t) { bolt->_place(t); }, 0.0, 1.0, FLIGHT_SECONDS)
        .ease(Easing::QuadInOut)
        .callback(bolt, [bolt, landed = std::move(landed)] {
            bolt->queue_free(); // the trail goes with it
            if (landed) {
                landed();
            }
        });
    return bolt;
}

void ProjectileShotEffect::_place(double t) {
    const QPointF at = bezier(_source, _control, _target, t);
    set_position(at - QPointF(BOLT / 2, BOLT / 2));
    if (_trail) {
        const QPointF tail = bezier(_source, _control, _target, std::max(0.0, t - TRAIL_SPAN));
        _trail->set_points(QPolygonF{tail, at});
    }
}
