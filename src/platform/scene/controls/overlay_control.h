#pragma once
// A control whose input is a real Qt widget kept over it, so that keyboards, input methods,
// selection and the clipboard behave as users expect. The widget follows the control every frame
// (geometry, visibility, enabled state) while the control is on a screen shown in a window, hides
// when the control leaves the screen and is destroyed with it; its font follows the scale the
// control is shown at. The control draws a picture of the same look in its place in the drawing
// order: its box always, its text only where the widget does not show it (while an element later in
// the drawing order covers the control, when the widget hides and takes no input, and in renders
// without a window: screenshots, cached parents), so the text never shows twice.
#include "platform/scene/controls/control.h"

#include <QPointer>
#include <QWidget>

class OverlayControl : public Control {
    Q_OBJECT
public:
    ~OverlayControl() override;

    QWidget* widget() const { return _widget; }
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // Where the widget stands in its window's coordinates (empty while not shown).
    QRect widget_geometry() const;
    // Whether the visible part of an element later in the drawing order (what its clipping
    // ancestors, such as a scroll box, show of it) lies over the control: one that takes the
    // pointer (a veil, a drawer, a popup) or one of a higher overlay layer (a tip).
    bool is_covered() const;
    // Whether the widget stands over the control now, showing the text itself.
    bool is_widget_shown() const { return _widget_shown; }

    void process(double dt) override;

signals:
    void focus_entered();
    void focus_exited();

protected:
    // Takes ownership of the widget (made without a parent).
    OverlayControl(QWidget* widget, Element* parent);
    void on_enter_screen() override;
    void on_leave_screen() override;
    void on_disabled_changed() override;
    void sync_widget();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The look of the widget, and the same look drawn by the control (text or placeholder).
    static QString style_sheet(const char* widget_class);
    void draw_field(QPainter& painter, const DrawState& state, const QString& text,
                    const QString& placeholder, bool multi_line);
    qreal font_pixels() const { return _font_pixels; }
    // The text's size in the control's units; the widget's font is this at the shown scale.
    void set_font_pixels(qreal pixels);

private:
    void apply_widget_font();

    QPointer<QWidget> _widget;
    qreal _font_pixels = 18.0;
    qreal _shown_scale = 1.0;
    bool _widget_shown = false;
};
