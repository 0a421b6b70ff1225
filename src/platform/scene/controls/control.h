#pragma once
// An element laid out by containers: it has a minimum size (its own content's and one set by the
// screen), size flags and a stretch ratio for each axis, and can be disabled.
// Containers place it with set_rect; it tells its container when its minimum size changes.
#include "platform/scene/controls/layout_math.h"
#include "platform/scene/element.h"
#include "platform/style_box_flat.h"

#include <QMarginsF>

#include <QRectF>
#include <QSizeF>
#include <QString>

class Control : public Element {
    Q_OBJECT
    // The inverse of disabled, under the name callers that only know QObject properties use.
    Q_PROPERTY(bool enabled READ is_enabled WRITE set_enabled)
public:
    explicit Control(Element* parent = nullptr);
    ~Control() override;

    // The phone layout: on Android or with the user argument "--android-layout-test". Controls
    // read it when they are made (larger touch targets).
    static bool is_phone_layout();

    QSizeF custom_minimum_size() const { return _custom_minimum; }
    void set_custom_minimum_size(const QSizeF& size);
    // The larger of the content's own minimum and the custom one, per axis; kept until
    // update_minimum_size() says it changed.
    QSizeF minimum_size() const;
    // Call when what own_minimum_size() answers has changed.
    void update_minimum_size();

    int h_size_flags() const { return _h_flags; }
    int v_size_flags() const { return _v_flags; }
    void set_h_size_flags(int flags);
    void set_v_size_flags(int flags);
    qreal stretch_ratio() const { return _stretch; }
    void set_stretch_ratio(qreal ratio);

    void set_rect(const QRectF& rect);

    bool is_disabled() const { return _disabled; }
    void set_disabled(bool disabled);
    bool is_enabled() const { return !_disabled; }
    void set_enabled(bool enabled) { set_disabled(!enabled); }

    // A style's content margins (a margin not set counts as 0), and setting all four.
    static QMarginsF content_margins(const StyleBoxFlat& box);
    static void set_content_margins(StyleBoxFlat& box, const QMarginsF& margins);

signals:
    void minimum_size_changed();
    void size_flags_changed();
    void disabled_changed(bool disabled);

protected:
    virtual QSizeF own_minimum_size() const { return QSizeF(0, 0); }
    virtual void on_disabled_changed() {}

private:
    void layout_parent();

    QSizeF _custom_minimum{0, 0};
    mutable QSizeF _minimum{0, 0};
    mutable bool _minimum_known = false;
    int _h_flags = SIZE_FILL;
    int _v_flags = SIZE_FILL;
    qreal _stretch = 1.0;
    bool _disabled = false;
};
