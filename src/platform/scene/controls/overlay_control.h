#pragma once
// A control whose input is a real Qt widget kept over it, so that keyboards, input methods,
// selection and the clipboard behave as users expect. The widget follows the control every frame
// (geometry, visibility, enabled state) while the control is on a screen shown in a window, hides
// when the control leaves the screen and is destroyed with it. The control draws a picture of the
// same look in its place in the drawing order: that is what shows (and the widget hides, taking no
// input) while an element later in the drawing order covers the control, and in renders without
// a window (screenshots, cached parents).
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
    // Whether an element later in the drawing order lies over the control: one that takes the
    // pointer (a veil, a drawer, a popup) or one of a higher overlay layer (a tip).
    bool is_covered() const;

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
    static QString style_sheet(const char* widget_class, qreal font_pixels);
    void draw_field(QPainter& painter, const DrawState& state, const QString& text,
                    const QString& placeholder, qreal font_pixels, bool multi_line);

private:
    QPointer<QWidget> _widget;
};
