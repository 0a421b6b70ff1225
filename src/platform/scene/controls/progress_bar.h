#pragma once
// A bar filled to a value between a minimum and a maximum, on a background style box, with the
// percentage written over it when asked.
#include "platform/scene/controls/control.h"
#include "platform/scene/text_style.h"
#include "platform/style_box_flat.h"

class ProgressBar : public Control {
    Q_OBJECT
    Q_PROPERTY(qreal value READ value WRITE set_value)

public:
    explicit ProgressBar(Element* parent = nullptr);

    qreal value() const { return _value; }
    void set_value(qreal value);
    void set_range(qreal minimum, qreal maximum);
    qreal minimum() const { return _min; }
    qreal maximum() const { return _max; }
    // How full the bar is, from 0 to 1.
    qreal ratio() const;
    void set_show_percentage(bool show);
    void set_background(const StyleBoxFlat& box);
    void set_fill(const StyleBoxFlat& box);

    void draw(QPainter& painter, const DrawState& state) override;

protected:
    QSizeF own_minimum_size() const override;

private:
    qreal _value = 0.0;
    qreal _min = 0.0;
    qreal _max = 100.0;
    bool _show_percentage = false;
    StyleBoxFlat _background;
    StyleBoxFlat _fill;
    TextStyle _text_style;
};
