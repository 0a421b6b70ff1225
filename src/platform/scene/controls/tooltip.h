#pragma once
// The hover help of controls: after the pointer has rested on a control with a tooltip text for
// HOVER_DELAY seconds, a small styled panel with the text (plain) shows near the pointer, above
// everything, until the pointer leaves, presses or the control leaves the screen. One at a time.
#include "platform/scene/element.h"
#include "platform/scene/text_style.h"
#include "platform/style_box_flat.h"

#include <QPointer>

class Control;

class Tooltip : public Element {
    Q_OBJECT
public:
    static constexpr double HOVER_DELAY = 0.5;
    static constexpr qreal MAX_WIDTH = 320.0;

    // Called by a control when it first gets a tooltip text.
    static void watch(Control* control);
    // The tooltip shown now, or null.
    static Tooltip* current();
    static void hide_current();

    Tooltip(const QString& text, Control* owner);
    QString text() const { return _text; }
    void draw(QPainter& painter, const DrawState& state) override;

    static StyleBoxFlat default_style_box();

private:
    static void show_for(Control* control);

    QString _text;
    TextStyle _style;
    StyleBoxFlat _box;
};
