/*
 * Keeps a tree of elements in step with Qt's object ownership, the scene it is shown in and the
 * frame clock. Children come and go through _adopt and _detach, which take whole subtrees on and
 * off the screen with _enter and _exit. An element constructed under an on-screen parent hears of
 * its entry later, from a queue handed to the clock as frame start work. Setters store a value and
 * report it through placement_changed or queue_redraw, which mark cached pictures stale and the
 * tree dirty. Global transforms, tints and drawing order are worked out up the parent chain when
 * asked for.
 */
#include "platform/scene/element.h"

#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"

#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Elements made under on-screen parents whose entered notifications have not run yet, in the order
// made (a parent before the children its constructor makes).
std::vector<QPointer<Element>>& entering_queue() {
    // An element destroyed before its turn leaves a null entry, which the delivery pass skips.
    static std::vector<QPointer<Element>> queue;
    return queue;
}

qint64 live_elements = 0; // made and not yet destroyed, in the tree or not

} // namespace

qint64 Element::live_count() {
    return live_elements;
}

// The Qt parent starts as null because _adopt sets it together with _parent.
Element::Element(Element* parent) : QObject(nullptr) {
    static quint64 next_id = 0;
    _unique_id = ++next_id;
    ++live_elements;
    if (parent) {
        // The subclass does not exist yet: its on_enter_screen can only run once it does.
        parent->_adopt(this, true);
    }
}

void Element::_deliver_entering() {
    auto& queue = entering_queue();
    // Notifications may make further elements: those join the queue and run in this pass.
    for (size_t i = 0; i < queue.size(); ++i) {
        // Reading by index and copying the pointer out matters: a notification that makes elements
        // can grow the vector and move its storage.
        Element* element = queue[i];
        if (element && element->_enter_pending) {
            // Cleared before notifying, so that a listener that takes the element off the screen
            // again gets the normal leave notifications from _exit.
            element->_enter_pending = false;
            element->_notify_entered();
        }
    }
    queue.clear();
}

Element::~Element() {
    --live_elements;
    // From here on _exit skips the virtual hook, since the subclass part is already gone, and
    // dying children leave this element's list alone.
    _destroying = true;
    // Leaving the screen first, so that every element of the subtree still exists when the
    // notifications run; then the children go, last to first.
    if (_tree) {
        _exit();
    }
    if (_parent) {
        Element* parent = _parent;
        _parent = nullptr;
        if (!parent->_destroying) {
            auto& siblings = parent->_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
            parent->placement_changed();
            parent->queue_redraw();
        }
    }
    // The list is emptied and the back pointers cleared first, so that a child's destructor has no
    // parent to report to. Deleting a child also takes it out of Qt's own child list, so Qt does
    // not delete it again.
    std::vector<Element*> children;
    children.swap(_children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->_parent = nullptr;
        delete *it;
    }
    if (_frame_callback) {
        FrameClock::instance().remove_frame_callback(_frame_callback);
    }
}

void Element::add_child(Element* child) {
    _adopt(child, false);
}

// The flag constructing is passed on to _enter, which then puts off the entered notification. A
// null child, the element itself or a child that is already here is ignored, so adding a child
// twice does not change its place.
void Element::_adopt(Element* child, bool constructing) {
    if (!child || child == this || child->_parent == this) {
        return;
    }
    for (const Element* a = this; a; a = a->_parent) {
        if (a == child) {
            return; // an element cannot contain its own ancestor
        }
    }
    // Leaving the old parent runs the leave notifications before the child is linked here, so a
    // move between parents is heard as leaving and then entering.
    if (child->_parent) {
        child->_parent->remove_child(child);
    } else if (child->_tree) {
        child->_exit(); // a tree's root moved under an element: it belongs to that element now
    }
    child->_parent = this;
    child->setParent(this);
    child->_name = _unique_name(child->_name, child);
    _children.push_back(child);
    child->_cache_dirty = true;
    queue_redraw();
    // Entering comes after the links are set, so listeners find the child in its new place with
    // its final name.
    if (_tree) {
        child->_enter(_tree, constructing);
    }
    emit child_order_changed();
}

Element* Element::add_child(Element* child, const QString& name) {
    if (child) {
        // Set before adding, so that _adopt can check it against the siblings; the child may end
        // up with a numbered form of the name.
        child->_name = name;
        add_child(child);
    }
    return child;
}

// Takes the child and its subtree off the screen without deleting it. Afterwards it has no Qt
// parent, so the caller has to keep, add or delete it.
void Element::remove_child(Element* child) {
    if (!child || child->_parent != this) {
        return;
    }
    _detach(child);
    child->setParent(nullptr);
    queue_redraw();
    emit child_order_changed();
}

void Element::_detach(Element* child) {
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
    // The child is out of the list by now but still has its _parent, so code run by the leave
    // notifications can walk up to its former ancestors.
    if (child->_tree) {
        child->_exit();
    }
    child->_parent = nullptr;
}

void Element::move_child(Element* child, int index) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) {
        return;
    }
    _children.erase(it);
    // The index counts places in the list without the child: in A, B, C, moving A to 1 gives B, A,
    // C. Values out of range go to the nearest end.
    index = std::clamp(index, 0, int(_children.size()));
    _children.insert(_children.begin() + index, child);
    queue_redraw();
    emit child_order_changed();
}

void Element::queue_free() {
    // A second request is ignored, since it would delete the element twice.
    if (_queued_free) {
        return;
    }
    _queued_free = true;
    FrameClock::instance().defer(this, [this] {
        // Notifications run while the element is whole; then it goes with its subtree.
        if (_parent) {
            _parent->remove_child(this);
        } else if (_tree) {
            _exit();
        }
        delete this;
    });
}

Element* Element::child_at(int index) const {
    return index >= 0 && index < int(_children.size()) ? _children[size_t(index)] : nullptr;
}

int Element::index_in_parent() const {
    if (!_parent) {
        return -1;
    }
    const auto& siblings = _parent->_children;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Adds the first free number from 2 up: with Row and Row2 taken, another Row becomes Row3. Empty
// names are left alone and may repeat. The except element is passed over, so renaming an element
// to its present name does not number it.
QString Element::_unique_name(const QString& wanted, const Element* except) const {
    if (wanted.isEmpty()) {
        return wanted;
    }
    auto taken = [&](const QString& name) {
        return std::any_of(_children.begin(), _children.end(),
                           [&](const Element* c) { return c != except && c->_name == name; });
    };
    if (!taken(wanted)) {
        return wanted;
    }
    for (int n = 2;; ++n) {
        const QString candidate = wanted + QString::number(n);
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

void Element::set_name(const QString& name) {
    _name = _parent ? _parent->_unique_name(name, this) : name;
    setObjectName(_name);
}

Element* Element::child(const QString& name) const {
    for (Element* c : _children) {
        if (c->_name == name) {
            return c;
        }
    }
    return nullptr;
}

// Walks a path step by step, with ".." for the parent and "." for staying. "../B/C" goes to the
// parent, then to its child B, then to C. A leading slash starts at the topmost ancestor, whose
// own name is not part of the path. An empty path gives the element itself and a missing step
// gives null.
Element* Element::find(const QString& path) const {
    const Element* at = this;
    if (path.startsWith(u'/')) {
        while (at->_parent) {
            at = at->_parent;
        }
    }
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == u"..") {
            at = at->_parent;
        } else if (part != u".") {
            at = at->child(part);
        }
        if (!at) {
            return nullptr;
        }
    }
    return const_cast<Element*>(at);
}

// The ancestor's own name is left out, which is the form find() takes when called on that
// ancestor. If the given element is not above this one, the path runs from the root and includes
// the root's name.
QString Element::path_from(const Element* ancestor) const {
    QStringList parts;
    for (const Element* e = this; e && e != ancestor; e = e->_parent) {
        parts.prepend(e->_name);
    }
    return parts.join(u'/');
}

// Scene membership and processing.

void Element::_attach_tree(SceneTree* tree) {
    if (tree) {
        _enter(tree);
    } else if (_tree) {
        _exit();
    }
}

// Puts a subtree on the screen, parents before children. With constructing set, the element is on
// the screen at once but its notification waits for _deliver_entering, because a virtual call from
// the base constructor would not reach the subclass.
void Element::_enter(SceneTree* tree, bool constructing) {
    _tree = tree;
    _update_frame_callback();
    if (constructing) {
        static bool installed = false;
        // The delivery pass is handed to the clock once, when the first element needs it.
        if (!installed) {
            installed = true;
            FrameClock::instance().set_frame_start_work(&Element::_deliver_entering);
        }
        _enter_pending = true;
        entering_queue().emplace_back(this);
        return; // a new element has no children yet
    }
    _notify_entered();
    if (_tree != tree) {
        return; // a listener took it off the screen again
    }
    // A child may be removed by a listener: iterate over a copy and check it is still ours.
    const auto children = _children;
    for (Element* c : children) {
        // A child that a listener added meanwhile has entered through _adopt already; the test of
        // its _tree keeps it from being told twice.
        if (c->_parent == this && _tree == tree && !c->_tree) {
            c->_enter(tree);
        }
    }
}

// Takes a subtree off the screen in the reverse order of entering: children first, last to first,
// then the element itself.
void Element::_exit() {
    const auto children = _children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->_tree) {
            (*it)->_exit();
        }
    }
    if (_tree) {
        _tree->_element_leaving(this);
    }
    _tree = nullptr;
    // Hover ends here without pointer_exited, so whoever keeps hover state must also listen to
    // left_screen, as the tooltip does.
    _hovered = false;
    // Must follow the clearing of _tree, which is what makes the frame callback unwanted.
    _update_frame_callback();
    if (_enter_pending) {
        _enter_pending = false; // it left before it was told it entered: it hears neither
        return;
    }
    // During destruction the hook is skipped but the signal is still sent, so outside listeners
    // hear of the leaving either way.
    if (!_destroying) {
        on_leave_screen();
    }
    emit left_screen();
}

void Element::_notify_entered() {
    on_enter_screen();
    emit entered_screen();
}

// Tells whether the element may process now: on a screen that is not paused, with no disabled
// element from here up to the root. It does not look at whether set_process asked for frames.
bool Element::is_processing() const {
    if (!_tree || _tree->is_paused()) {
        return false;
    }
    for (const Element* e = this; e; e = e->_parent) {
        if (!e->_process_enabled) {
            return false;
        }
    }
    return true;
}

void Element::set_process_enabled(bool enabled) {
    // No callback needs updating, because is_processing reads this flag up the chain whenever it
    // is asked.
    _process_enabled = enabled;
}

void Element::set_process(bool enabled) {
    _process_on = enabled;
    _update_frame_callback();
}

void Element::_update_frame_callback() {
    // The callback exists while the element is both on screen and asked to process, so this has to
    // run after either of the two changes.
    const bool want = _tree && _process_on;
    if (want && !_frame_callback) {
        // The clock holds it while the element is not processing.
        _frame_callback = FrameClock::instance().add_frame_callback(this, [this](double dt) { process(dt); });
    } else if (!want && _frame_callback) {
        FrameClock::instance().remove_frame_callback(_frame_callback);
        _frame_callback = 0;
    }
}

// Hover tips and pointer shapes.

void Element::_take_pointer_for_hover() {
    if (_pointer_mode == PointerMode::Ignore) {
        _pointer_mode = PointerMode::ConsumeAndPass; // to be hovered at all
    }
}

void Element::set_tooltip_text(const QString& text) {
    if (text == _tooltip_text) {
        return;
    }
    _tooltip_text = text;
    // Emptying the text later leaves the pointer mode as it is.
    if (!text.isEmpty()) {
        _take_pointer_for_hover();
    }
    emit tooltip_changed();
}

void Element::set_tooltip_builder(TooltipBuilder builder) {
    _tooltip_builder = std::move(builder);
    if (_tooltip_builder) {
        _take_pointer_for_hover();
    }
    emit tooltip_changed();
}

void Element::set_cursor_shape(CursorShape shape) {
    if (shape == _cursor) {
        return;
    }
    _cursor = shape;
    if (shape != CursorShape::Unset) {
        _take_pointer_for_hover();
    }
    if (_tree) {
        _tree->input().refresh_cursor();
    }
}

// Transform.

void Element::placement_changed() {
    // Starts at the parent: the element's own cached picture is in its own coordinates and
    // outlasts a move. The walk does not stop at the first cached ancestor, since that one's
    // picture may be part of another.
    for (Element* e = _parent; e; e = e->_parent) {
        if (e->_cached) {
            e->_cache_dirty = true;
        }
    }
    if (_tree) {
        _tree->mark_dirty();
    }
}

// Unlike placement_changed, this starts at the element itself, whose own cached picture now shows
// old content.
void Element::queue_redraw() {
    ++_redraws;
    for (Element* e = this; e; e = e->_parent) {
        if (e->_cached) {
            e->_cache_dirty = true;
        }
    }
    if (_tree) {
        _tree->mark_dirty();
    }
}

// Reads and clears the mark in one step, so a caller that gets true has to make the picture again;
// the next call says false unless something changed.
bool Element::_take_cache_dirty() {
    const bool dirty = _cache_dirty;
    _cache_dirty = false;
    return dirty;
}

void Element::set_position(const QPointF& position) {
    if (position != _position) {
        _position = position;
        placement_changed();
    }
}

void Element::set_size(const QSizeF& wanted) {
    // Negative sides become 0 before the comparison, so asking for -5 on a side that is already 0
    // changes nothing and emits nothing.
    const QSizeF size(std::max(0.0, wanted.width()), std::max(0.0, wanted.height()));
    if (size != _size) {
        _size = size;
        queue_redraw();
        placement_changed();
        emit resized();
    }
}

void Element::set_offset(const QPointF& offset) {
    if (offset != _offset) {
        _offset = offset;
        // The offset has no part in local_transform, so a change to it is a change of drawing and
        // not just of placement.
        queue_redraw();
        placement_changed();
    }
}

void Element::set_pivot(const QPointF& pivot) {
    if (pivot != _pivot) {
        _pivot = pivot;
        placement_changed();
    }
}

void Element::set_scale(const QPointF& scale) {
    if (scale != _scale) {
        _scale = scale;
        placement_changed();
    }
}

void Element::set_rotation(qreal radians) {
    if (radians != _rotation) {
        _rotation = radians;
        placement_changed();
    }
}

void Element::set_skew(qreal radians) {
    if (radians != _skew) {
        _skew = radians;
        placement_changed();
    }
}

void Element::set_top_level(bool top_level) {
    if (top_level != _top_level) {
        _top_level = top_level;
        placement_changed();
    }
}

void Element::set_layer(int layer) {
    if (layer != _layer) {
        _layer = layer;
        placement_changed();
    }
}

QTransform Element::local_transform() const {
    // x axis turned by the rotation, y axis by the rotation plus the skew; the pivot stays put.
    const qreal c = std::cos(_rotation), s = std::sin(_rotation);
    const qreal cy = std::cos(_rotation + _skew), sy = std::sin(_rotation + _skew);
    const qreal m11 = c * _scale.x(), m12 = s * _scale.x();
    const qreal m21 = -sy * _scale.y(), m22 = cy * _scale.y();
    // The translation makes the pivot land on position plus pivot. With position (10, 0), pivot
    // (5, 5), scale 1 and a quarter turn, dx is 10 + 5 + 5 = 20 and dy is 0 + 5 - 5 = 0, and the
    // pivot maps to (15, 5).
    const qreal dx = _position.x() + _pivot.x() - (m11 * _pivot.x() + m21 * _pivot.y());
    const qreal dy = _position.y() + _pivot.y() - (m12 * _pivot.x() + m22 * _pivot.y());
    return QTransform(m11, m12, m21, m22, dx, dy);
}

// Multiplies from the element outwards, as Qt applies the left factor first. A top-level or
// layered element starts afresh from the screen, so the walk ends once such an ancestor's own
// transform is included.
QTransform Element::global_transform() const {
    QTransform t = local_transform();
    if (_top_level || _layer != 0) {
        return t;
    }
    for (const Element* e = _parent; e; e = e->_parent) {
        t *= e->local_transform();
        if (e->_top_level || e->_layer != 0) {
            break;
        }
    }
    return t;
}

void Element::set_global_position(const QPointF& global) {
    QPointF local_origin = global;
    if (!_top_level && _layer == 0 && _parent) {
        local_origin = _parent->global_transform().inverted().map(global);
    }
    // What is placed is the element's origin, which a scale or rotation about the pivot shifts
    // away from _position. With pivot (5, 5) and scale 2 the shift is -5, so an origin at 100
    // needs a position of 105.
    const QPointF translation_part = local_transform().map(QPointF(0, 0)) - _position;
    set_position(local_origin - translation_part);
}

void Element::set_global_transform(const QTransform& global) {
    QTransform local = global;
    if (!_top_level && _layer == 0 && _parent) {
        bool invertible = false;
        const QTransform inverse = _parent->global_transform().inverted(&invertible);
        // An ancestor squeezed flat, by a scale of 0 for example, cannot be undone, so the request
        // is dropped and the old placement stays.
        if (!invertible) {
            return;
        }
        local = global * inverse;
    }
    // x axis = scale.x at the rotation; y axis = scale.y at the rotation plus the skew. A mirrored
    // transform (negative determinant) keeps the x axis and flips the y scale.
    const qreal sx = std::hypot(local.m11(), local.m12());
    const qreal rotation = std::atan2(local.m12(), local.m11());
    qreal sy = std::hypot(local.m21(), local.m22());
    qreal y_angle = std::atan2(-local.m21(), local.m22());
    // For a plain vertical flip (m11 1, m22 -1) the y axis measures length 1 at half a turn.
    // Negating the scale and adding another half turn brings the skew back to 0.
    if (local.determinant() < 0) {
        sy = -sy;
        y_angle += std::numbers::pi;
    }
    // The remainder folds the difference into minus to plus half a turn, so a whole turn picked up
    // above does not count as skew.
    const qreal skew = std::remainder(y_angle - rotation, 2 * std::numbers::pi);
    // The fields are written directly, so that the parts change together and a single
    // placement_changed reports them.
    _rotation = rotation;
    _skew = skew;
    _scale = QPointF(sx, sy);
    // With the pivot kept, the translation follows from where the origin must land.
    const QTransform linear(local.m11(), local.m12(), local.m21(), local.m22(), 0, 0);
    const QPointF turned_pivot = linear.map(_pivot);
    _position = QPointF(local.dx(), local.dy()) - _pivot + turned_pivot;
    placement_changed();
}

qreal Element::global_rotation() const {
    const QTransform t = global_transform();
    return std::atan2(t.m12(), t.m11());
}

// These are axis lengths, so a mirrored element reports positive values.
QPointF Element::global_scale() const {
    const QTransform t = global_transform();
    return QPointF(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

QPointF Element::to_local(const QPointF& global) const {
    bool invertible = false;
    const QTransform inverse = global_transform().inverted(&invertible);
    // Without an inverse the point is infinitely far away and lies in no rectangle, so the element
    // is not hit.
    return invertible ? inverse.map(global) : QPointF(qInf(), qInf());
}

// Look.

void Element::set_visible(bool visible) {
    if (visible != _visible) {
        _visible = visible;
        placement_changed();
        emit visibility_changed();
    }
}

// Looks at the visible flags alone: an element that is fully transparent or not on any screen can
// still count as visible.
bool Element::is_visible_in_tree() const {
    for (const Element* e = this; e; e = e->_parent) {
        if (!e->_visible) {
            return false;
        }
    }
    return true;
}

void Element::set_modulate(const QVector4D& tint) {
    if (tint != _modulate) {
        _modulate = tint;
        placement_changed(); // a cached picture holds untinted content and is tinted when drawn
    }
}

void Element::set_self_modulate(const QVector4D& tint) {
    if (tint != _self_modulate) {
        _self_modulate = tint;
        if (_cached) {
            queue_redraw(); // inside its own picture
        } else {
            placement_changed(); // drawn with the element's tint, as its placement is
        }
    }
}

void Element::set_opacity(qreal opacity) {
    // Opacity is the alpha of the modulate tint, so it fades the children too.
    set_modulate(QVector4D(_modulate.x(), _modulate.y(), _modulate.z(), float(opacity)));
}

// The element's own self tint is included but those of its ancestors are not, since a self tint
// does not reach children. A layered element ends the walk after adding its own tint, because a
// layer starts afresh.
QVector4D Element::inherited_modulate() const {
    QVector4D tint = _self_modulate;
    for (const Element* e = this; e; e = e->_parent) {
        tint *= e->_modulate;
        if (e->_layer != 0) {
            break;
        }
    }
    return tint;
}

void Element::set_additive(bool additive) {
    if (additive != _additive) {
        _additive = additive;
        queue_redraw();
    }
}

void Element::set_z_index(int z) {
    z = std::clamp(z, Z_MIN, Z_MAX);
    if (z != _z) {
        _z = z;
        placement_changed();
    }
}

void Element::set_z_relative(bool relative) {
    if (relative != _z_relative) {
        _z_relative = relative;
        placement_changed();
    }
}

// Index 3 under a parent with an effective 5 gives 8 when relative and 3 when not. The sum is
// clamped at each level, as DrawList does when it walks down.
int Element::effective_z() const {
    const int z = _z_relative && _parent && _layer == 0 ? _parent->effective_z() + _z : _z;
    return std::clamp(z, Z_MIN, Z_MAX);
}

void Element::set_clip(ClipShape shape, qreal corner_radius) {
    _clip = shape;
    _clip_radius = corner_radius;
    queue_redraw();
}

void Element::set_clips_own_drawing(bool clips) {
    if (clips != _clip_own) {
        _clip_own = clips;
        queue_redraw();
    }
}

QPainterPath Element::clip_path() const {
    // Kept while the shape and size hold: the same path each frame compares equal at once where
    // the renderer looks for what changed.
    const QRectF bounds = rect();
    // Shape, radius and size are all compared, because set_clip and set_size do not clear the kept
    // path.
    if (_clip_path_made && _clip_path_shape == _clip && _clip_path_radius == _clip_radius &&
        _clip_path_rect == bounds) {
        return _clip_path;
    }
    _clip_path = make_clip_path();
    _clip_path_made = true;
    _clip_path_shape = _clip;
    _clip_path_radius = _clip_radius;
    _clip_path_rect = bounds;
    return _clip_path;
}

QPainterPath Element::make_clip_path() const {
    QPainterPath path;
    switch (_clip) {
    case ClipShape::None:
        break;
    case ClipShape::Rect:
        path.addRect(rect());
        break;
    case ClipShape::RoundedRect:
        path.addRoundedRect(rect(), _clip_radius, _clip_radius);
        break;
    case ClipShape::Ellipse:
        path.addEllipse(rect());
        break;
    }
    return path;
}

// The margin widens the picture for drawing that reaches past the rectangle. The picture is marked
// stale even when the same values are set again.
void Element::set_cached(bool cached, qreal margin) {
    _cached = cached;
    _cache_margin = std::max(0.0, margin);
    _cache_dirty = true;
    if (!cached) {
        _cache_image = QImage(); // the picture is only kept while it is used
        _cache_scale = 0.0;
    }
    queue_redraw();
}

void Element::set_drawn_in_steps(bool stepped) {
    if (stepped != _drawn_in_steps) {
        _drawn_in_steps = stepped;
        placement_changed();
    }
}

bool Element::has_point(const QPointF& local) const {
    // Points on the edge count as inside, while an element with no width or no height contains
    // none.
    return rect().contains(local);
}

void Element::draw(QPainter&, const DrawState&) {
    _drew_nothing = true; // a class that draws overrides this
}

void Element::process(double) {}

void Element::pointer_event(PointerEvent& event) {
    // The signal carries a pointer to the caller's own event, so what a directly connected
    // listener changes in it is seen by the caller.
    emit pointer_input(&event);
}

void Element::key_event(KeyEvent& event) {
    emit key_input(&event);
}

void Element::_set_hovered(bool hovered) {
    if (hovered != _hovered) {
        // Set before the signals, so listeners that ask is_hovered get the new state. After _exit
        // has cleared the flag, a late call with false emits nothing.
        _hovered = hovered;
        if (hovered) {
            emit pointer_entered();
        } else {
            emit pointer_exited();
        }
    }
}
