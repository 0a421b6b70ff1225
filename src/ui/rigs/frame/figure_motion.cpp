/*
 * Pure calculations with no state kept between calls, so a caller stores its own values, speeds
 * and angles and passes them in each frame. Angles are in radians and y grows downward, so a
 * positive turn is clockwise on screen. The aim functions yield a pivot rotation in which 0 means
 * the picture points up, and smooth_angle then eases toward it by way of wrap_angle.
 */
#include "ui/rigs/frame/figure_motion.h"

#include "platform/scene/element.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double FigureMotion::wrap_angle(double radians) {
    constexpr double tau = 2.0 * std::numbers::pi;
    double wrapped = std::fmod(radians + std::numbers::pi, tau);
    // fmod keeps the sign of its input, so a negative remainder is lifted by one turn. For 3π/2
    // the remainder is π/2 and the result -π/2; an input of exactly π gives -π.
    if (wrapped < 0) {
        wrapped += tau;
    }
    return wrapped - std::numbers::pi;
}

double FigureMotion::smooth(double value, double goal, double rate, double dt) {
    // The gap shrinks by a factor e^(-rate·dt), so two half steps equal one whole step; at rate 10
    // and dt 0.1 about 63% of it closes.
    return value + (goal - value) * (1.0 - std::exp(-rate * dt));
}

double FigureMotion::step_toward(double value, double goal, double step) {
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

double FigureMotion::smooth_angle(double value, double goal, double rate, double dt) {
    // Wrapping the difference picks the shorter arc: from 3.0 to -3.0 the gap of -6 becomes about
    // 0.28. The result itself is not wrapped and may pass π.
    return value + wrap_angle(goal - value) * (1.0 - std::exp(-rate * dt));
}

void FigureMotion::spring_step(double& x, double& v, double target, double omega, double damping, double dt) {
    // The speed is updated first and the position then uses the new speed; swapping the two lines
    // would make the spring less stable.
    v += (omega * omega * (target - x) - 2.0 * damping * omega * v) * dt;
    x += v * dt;
}

double FigureMotion::aim_by_direction(const Element* figure, const Element* pivot, const QPointF& target) {
    const QPointF d = target - pivot->global_position();
    return std::atan2(d.y(), d.x()) + std::numbers::pi / 2 - figure->global_rotation();
}

double FigureMotion::aim_in_frame(const Element* figure, const Element* pivot, const QPointF& target) {
    // The pivot's position is read as figure coordinates, so the pivot has to be a direct child of
    // the figure.
    return heading(figure->to_local(target) - pivot->position());
}

double FigureMotion::heading(const QPointF& d) {
    return std::atan2(d.x(), -d.y());
}

QPointF FigureMotion::bezier(const QPointF& a, const QPointF& c, const QPointF& b, double u) {
    const double r = 1.0 - u;
    return a * (r * r) + c * (2.0 * r * u) + b * (u * u);
}

QVector4D FigureMotion::tint(const QColor& colour, double alpha) {
    return QVector4D(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), float(alpha));
}

double FigureMotion::smoothstep(double from, double to, double x) {
    // The two edges must differ, since their distance is the divisor.
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double FigureMotion::length(const QPointF& d) {
    return std::hypot(d.x(), d.y());
}

bool FigureMotion::is_finite(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

double FigureMotion::direction(const QPointF& d) {
    return std::atan2(d.y(), d.x());
}

QPointF FigureMotion::rotated(const QPointF& p, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
}
