#pragma once
// The small motion rules the class figures pose themselves with: frame-rate independent smoothing
// of values and angles (the shorter way round), a damped spring step, the two ways of finding the
// rotation that turns a figure's up direction toward a screen point, and the plane geometry and
// colour multipliers every figure shares.
#include <QColor>
#include <QPointF>
#include <QVector4D>

class Element;

class FigureMotion {
public:
    // The angle wrapped into [-π, π].
    static double wrap_angle(double radians);
    // value moved toward goal by the fraction 1 - e^(-rate·dt).
    static double smooth(double value, double goal, double rate, double dt);
    // value moved toward goal by at most step, stopping on it.
    static double step_toward(double value, double goal, double step);
    // The same for an angle, along the shorter arc.
    static double smooth_angle(double value, double goal, double rate, double dt);
    // One semi-implicit step of a damped spring at angular frequency omega.
    static void spring_step(double& x, double& v, double target, double omega, double damping, double dt);

    // The pivot rotation, relative to the figure, that turns the pivot's up direction toward a screen
    // point. By direction: the screen angle from the pivot toward the point, less the figure's own
    // screen rotation.
    static double aim_by_direction(const Element* figure, const Element* pivot, const QPointF& target);
    // By the figure's frame: the point in the figure's coordinates, seen from the pivot's position
    // there (follows the figure's whole transform; within [-π, π]).
    static double aim_in_frame(const Element* figure, const Element* pivot, const QPointF& target);
    // The heading of an offset: 0 straight up, growing clockwise on screen.
    static double heading(const QPointF& d);

    // A point of the quadratic Bézier curve from a to b bent by c.
    static QPointF bezier(const QPointF& a, const QPointF& c, const QPointF& b, double u);
    static QPointF lerp(const QPointF& a, const QPointF& b, double t) { return a + (b - a) * t; }
    // A colour multiplier mixed toward another.
    static QVector4D mix(const QVector4D& a, const QVector4D& b, double t) { return a + (b - a) * float(t); }
    // A colour as a multiplier, with an opacity.
    static QVector4D tint(const QColor& colour, double alpha = 1.0);
    static constexpr QVector4D WHITE{1.0f, 1.0f, 1.0f, 1.0f};

    // The smooth Hermite step: 0 up to `from`, 1 from `to` on.
    static double smoothstep(double from, double to, double x);
    static double length(const QPointF& d);
    // Whether both coordinates are numbers (an unknown spot is NaN).
    static bool is_finite(const QPointF& p);
    // The screen angle of an offset: 0 along +x, growing clockwise on screen.
    static double direction(const QPointF& d);
    // A point turned about the origin.
    static QPointF rotated(const QPointF& p, double radians);
};
