#pragma once
// The bar of a scroll box: a track with a styled grabber whose length is the visible share of the
// content. Dragging the grabber or pressing the track beside it asks the box to scroll.
#include "platform/scene/controls/control.h"

class ScrollBar : public Control {
    Q_OBJECT
public:
    static constexpr qreal THICKNESS = 10.0;
    static constexpr qreal MIN_GRABBER = 24.0;

    explicit ScrollBar(Qt::Orientation orientation, Element* parent = nullptr);

    Qt::Orientation orientation() const { return _orientation; }
    void set_range(qreal content, qreal page);
    void set_value(qreal value);
    qreal value() const { return _value; }
    void set_track_style(const StyleBoxFlat& box);
    void set_grabber_style(const StyleBoxFlat& box, const StyleBoxFlat& highlighted);
    QRectF grabber_rect() const;
    bool is_dragging() const { return _dragging; }

    void pointer_event(PointerEvent& event) override;
    void draw(QPainter& painter, const DrawState& state) override;

signals:
    // The user moved the grabber or pressed the track: the wanted scroll position.
    void value_requested(qreal value);

private:
    qreal along(const QPointF& p) const { return _orientation == Qt::Vertical ? p.y() : p.x(); }
    qreal track_length() const;

    Qt::Orientation _orientation;
    qreal _content = 0.0;
    qreal _page = 0.0;
    qreal _value = 0.0;
    bool _dragging = false;
    qreal _grab_offset = 0.0;
    StyleBoxFlat _track;
    StyleBoxFlat _grabber;
    StyleBoxFlat _grabber_highlight;
};
