#pragma once
// A full-screen layer above the rest of the screen that dims what lies below with a shade and takes
// every pointer event that reaches it, so nothing under it can be pressed. Its content goes into a
// panel; a primary press outside the panel sends `outside_pressed` and, where asked, hides the
// layer and sends `closed`.
#include "platform/scene/controls/control.h"

#include <QColor>
#include <QMetaObject>
#include <QPointer>

class ModalLayer : public Control {
    Q_OBJECT
public:
    static constexpr int Z_MODAL = Element::Z_MAX - 16;

    explicit ModalLayer(Element* parent = nullptr);

    QColor shade() const { return _shade; }
    void set_shade(const QColor& colour);
    void set_close_on_outside_press(bool close) { _close_on_outside = close; }
    // The element whose rectangle counts as inside (presses there are not "outside").
    void set_panel(Element* panel) { _panel = panel; }
    Element* panel() const { return _panel; }

    void open();
    void close();

    bool has_point(const QPointF& local) const override;
    void pointer_event(PointerEvent& event) override;
    void draw(QPainter& painter, const DrawState& state) override;

signals:
    void outside_pressed();
    void closed();

protected:
    void on_enter_screen() override;
    void on_leave_screen() override;

private:
    void fit_screen();

    QColor _shade{8, 10, 15, 224};
    bool _close_on_outside = false;
    QPointer<Element> _panel;
    QMetaObject::Connection _size_connection;
};
