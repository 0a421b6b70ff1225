#pragma once
// A one-use curved shot on an effect layer: a glowing bolt with a trail on a quadratic Bezier
// curve bent to one side of its flight, hidden for its delay, then 0.16 s of flight (quadratic
// in-out). On landing bolt and trail are freed and `landed` runs; the flight belongs to the bolt, so
// a bolt freed in flight ends the shot without landing.
#include "platform/scene/style_box_element.h"

#include <QPointer>
#include <functional>

class PolylineElement;

class ProjectileShotEffect : public StyleBoxElement {
    Q_OBJECT
public:
    static constexpr double FLIGHT_SECONDS = 0.16;

    struct Spec {
        QPointF source;
        QPointF target;
        QColor core;
        QColor glow;
        double delay = 0.0;
    };

    static ProjectileShotEffect* spawn(Element* layer, const Spec& spec, std::function<void()> landed);
    ~ProjectileShotEffect() override;

    // The control point of the curve for a flight and the shot's delay.
    static QPointF control_point(const QPointF& source, const QPointF& target, double delay);
    // The unit direction of a flight, straight up for one of 1 px or less.
    static QPointF direction(const QPointF& source, const QPointF& target);

private:
    explicit ProjectileShotEffect(Element* layer);
    void _place(double t);

    QPointF _source;
    QPointF _control;
    QPointF _target;
    QPointer<PolylineElement> _trail;
};
