/*
 * Holds the layout state of a control and carries changes up the tree. A change that affects
 * layout goes through layout_parent(), which queues the container's sort and makes it drop its own
 * cached minimum size, and so on upwards. Minimum sizes are worked out again only when next asked
 * for.
 */
#include "platform/scene/controls/control.h"

#include "platform/platform_identity.h"
#include "platform/scene/controls/container.h"

#include <algorithm>

Control::Control(Element* parent) : Element(parent) {
    // A control shown or hidden changes its container's layout.
    connect(this, &Element::visibility_changed, this, &Control::layout_parent);
}

Control::~Control() {
    // The element layer drops a destroyed child without a notification: the container re-fits.
    if (auto* container = qobject_cast<Container*>(parent_element())) {
        container->_child_destroyed();
    }
}

bool Control::is_phone_layout() {
    const PlatformIdentity& identity = PlatformIdentity::instance();
    return identity.has_feature(QStringLiteral("android")) ||
           identity.user_args().contains(QStringLiteral("--android-layout-test"));
}

void Control::set_custom_minimum_size(const QSizeF& size) {
    if (size != _custom_minimum) {
        _custom_minimum = size;
        update_minimum_size();
    }
}

QSizeF Control::minimum_size() const {
    // Each axis is compared separately: content of 80x30 with a custom minimum of 100x20 gives
    // 100x30.
    if (!_minimum_known) {
        const QSizeF own = own_minimum_size();
        _minimum = QSizeF(std::max(own.width(), _custom_minimum.width()),
                          std::max(own.height(), _custom_minimum.height()));
        _minimum_known = true;
    }
    return _minimum;
}

void Control::update_minimum_size() {
    // The cache is dropped before the signal, so a listener that asks for minimum_size() gets the
    // new value.
    _minimum_known = false;
    emit minimum_size_changed();
    layout_parent();
}

void Control::layout_parent() {
    if (auto* container = qobject_cast<Container*>(parent_element())) {
        container->queue_sort();
        // This calls layout_parent() on the container in turn, so the change climbs until a parent
        // is not a Container.
        container->update_minimum_size();
    }
}

void Control::set_h_size_flags(int flags) {
    if (flags != _h_flags) {
        _h_flags = flags;
        emit size_flags_changed();
        layout_parent();
    }
}

void Control::set_v_size_flags(int flags) {
    if (flags != _v_flags) {
        _v_flags = flags;
        emit size_flags_changed();
        layout_parent();
    }
}

void Control::set_stretch_ratio(qreal ratio) {
    if (ratio != _stretch) {
        _stretch = ratio;
        emit size_flags_changed();
        layout_parent();
    }
}

void Control::set_rect(const QRectF& rect) {
    set_position(rect.topLeft());
    set_size(rect.size());
}

void Control::set_disabled(bool disabled) {
    if (disabled != _disabled) {
        _disabled = disabled;
        // The subclass hook already sees the new state, and runs before listeners of
        // disabled_changed do.
        on_disabled_changed();
        queue_redraw();
        emit disabled_changed(disabled);
    }
}

QMarginsF Control::content_margins(const StyleBoxFlat& box) {
    // A negative margin counts as 0, so it cannot make the content larger than the box.
    return QMarginsF(std::max(0.0, box.content_margin_left), std::max(0.0, box.content_margin_top),
                     std::max(0.0, box.content_margin_right), std::max(0.0, box.content_margin_bottom));
}

void Control::set_content_margins(StyleBoxFlat& box, const QMarginsF& margins) {
    box.content_margin_left = margins.left();
    box.content_margin_top = margins.top();
    box.content_margin_right = margins.right();
    box.content_margin_bottom = margins.bottom();
}
