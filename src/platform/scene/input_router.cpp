/*
 * Carries the window's pointer and key input to the elements of one scene tree. An event is
 * offered to the filters first; what they leave goes to the element holding the capture, or else
 * to the one hit, and climbs from there through its parents until something stops it. Hover,
 * capture, the last position and the held buttons are shared by these steps, and the order in
 * which they are updated decides what a handler sees when it calls back in. Handlers may destroy
 * elements or change the tree, so elements are held through QPointer across most calls.
 */
#include "platform/scene/input_router.h"

#include "platform/scene/element.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/tooltip_layer.h"

#include <algorithm>

namespace {

PointerEvent make_event(PointerEvent::Type type, const QPointF& position, Qt::MouseButton button,
                        Qt::MouseButtons buttons, bool touch, int touch_id = 0) {
    PointerEvent event;
    event.type = type;
    event.position = position;
    event.button = button;
    event.buttons = buttons;
    event.is_touch = touch;
    // A mouse event carries -1, because 0 is a valid finger and also the default argument.
    event.touch_id = touch ? touch_id : -1;
    return event;
}

} // namespace

InputRouter::InputRouter(SceneTree* tree) : QObject(nullptr), _tree(tree) {}

int InputRouter::add_filter(QObject* owner, int order, Filter filter) {
    const int id = _next_filter++;
    // upper_bound finds the place behind equal orders, which keeps ties in the order they were
    // added: with orders 0, 5, 5, 9 a new 5 goes in just before the 9.
    auto at = std::upper_bound(_filters.begin(), _filters.end(), order,
                               [](int wanted, const FilterEntry& entry) { return wanted < entry.order; });
    _filters.insert(at, FilterEntry{id, order, owner, std::move(filter)});
    return id;
}

void InputRouter::remove_filter(int id) {
    std::erase_if(_filters, [id](const FilterEntry& entry) { return entry.id == id; });
}

bool InputRouter::filtered(PointerEvent& event) {
    std::erase_if(_filters, [](const FilterEntry& entry) { return !entry.owner; });
    const std::vector<FilterEntry> filters = _filters; // a filter may add or remove filters
    for (const FilterEntry& entry : filters) {
        // The owner is tested again here because a filter that ran earlier in this loop may have
        // destroyed it. A filter removed during the loop is still in the copy and sees this event
        // for the last time.
        if (entry.owner && entry.filter.pointer && entry.filter.pointer(event)) {
            return true;
        }
    }
    return false;
}

bool InputRouter::filtered(KeyEvent& event) {
    std::erase_if(_filters, [](const FilterEntry& entry) { return !entry.owner; });
    const std::vector<FilterEntry> filters = _filters;
    for (const FilterEntry& entry : filters) {
        if (entry.owner && entry.filter.key && entry.filter.key(event)) {
            // The caller holds this same event, so the mark tells it that the key was taken.
            event.accepted = true;
            return true;
        }
    }
    return false;
}

Element* InputRouter::element_at(const QPointF& position) {
    const DrawList& list = _tree->hit_list();
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        Element* e = it->element;
        // An ignoring element is passed over, so the pointer reaches what is drawn beneath it.
        if (e->pointer_mode() == PointerMode::Ignore) {
            continue;
        }
        bool invertible = false;
        const QTransform inverse = it->transform.inverted(&invertible);
        // The point is tested twice in different coordinates: mapped back into the element's own
        // for its shape, and as it came, in screen coordinates, for the clip. A transform scaled
        // to zero has no inverse, so such an item cannot be hit.
        if (invertible && e->has_point(inverse.map(position)) && list.clip_contains(it->clip, position)) {
            return e;
        }
    }
    return nullptr;
}

// Climbs from the target to its ancestors. Elements that ignore the pointer are skipped without
// ending the climb, and the local position is worked out afresh for each receiver.
void InputRouter::deliver(Element* target, PointerEvent& event) {
    QPointer<Element> at = target;
    while (at) {
        Element* e = at;
        const PointerMode mode = e->pointer_mode();
        if (e->tree() == _tree && mode != PointerMode::Ignore) {
            event.local = e->to_local(event.position);
            e->pointer_event(event);
            // A null pointer here means the handler destroyed its own element, so there is no
            // parent left to ask. A wheel event climbs past a consuming element until one accepts
            // it, so a scrolling container still gets the wheel over a button inside it.
            if (!at || event.accepted ||
                (mode == PointerMode::Consume && event.type != PointerEvent::Type::Wheel)) {
                return;
            }
        }
        at = at->parent_element();
    }
}

void InputRouter::update_hover(Element* element) {
    if (element == _hovered) {
        return;
    }
    // The new element is stored before either callback runs, so a handler that asks for the
    // hovered element gets the new one. Both are weak pointers, since the first callback may
    // destroy either element.
    QPointer<Element> old = _hovered;
    _hovered = element;
    if (old) {
        old->_set_hovered(false);
    }
    if (_hovered) {
        _hovered->_set_hovered(true);
    }
    _tree->tooltips().hover_changed(_hovered);
    refresh_cursor();
}

void InputRouter::refresh_cursor() {
    CursorShape shape = CursorShape::Arrow;
    for (Element* e = _captured ? _captured.data() : _hovered.data(); e; e = e->parent_element()) {
        if (e->cursor_shape() != CursorShape::Unset) {
            shape = e->cursor_shape();
            break;
        }
    }
    if (shape != _cursor) {
        _cursor = shape;
        emit cursor_changed(shape);
    }
}

void InputRouter::touch_point(PointerEvent::Type type, const QPointF& position, int touch_id) {
    Element::_deliver_entering();
    const bool pressed = type == PointerEvent::Type::Press || type == PointerEvent::Type::Move;
    // The pointer position, held buttons, hover and capture stay untouched, and the filters'
    // answer is dropped because no delivery follows.
    PointerEvent event =
        make_event(type, position, type == PointerEvent::Type::Move ? Qt::NoButton : Qt::LeftButton,
                   pressed ? Qt::LeftButton : Qt::NoButton, true, touch_id);
    filtered(event);
}

void InputRouter::pointer_press(const QPointF& position, Qt::MouseButton button, bool touch, int touch_id) {
    Element::_deliver_entering();
    _pointer = position;
    // During a captured press a second button is added, so left then right gives both; with no
    // capture the set starts again from this button alone.
    _buttons = _captured ? _buttons | button : Qt::MouseButtons(button); // nothing stale survives a new press
    PointerEvent raw = make_event(PointerEvent::Type::Press, position, button, _buttons, touch, touch_id);
    if (filtered(raw)) {
        return;
    }
    Element* target = element_at(position);
    // A further button pressed during a capture goes to the same holder, wherever the pointer is.
    if (!_captured) {
        update_hover(target);
        _captured = target;
    }
    _tree->tooltips().pointer_pressed();
    // Built anew because the filters received the first event by reference and may have changed
    // it.
    PointerEvent event = make_event(PointerEvent::Type::Press, position, button, _buttons, touch, touch_id);
    deliver(_captured ? _captured.data() : target, event);
}

void InputRouter::pointer_move(const QPointF& position, Qt::MouseButtons buttons, bool touch, int touch_id) {
    Element::_deliver_entering();
    _pointer = position;
    _buttons = buttons;
    PointerEvent raw = make_event(PointerEvent::Type::Move, position, Qt::NoButton, buttons, touch, touch_id);
    if (filtered(raw)) {
        return;
    }
    // Only a mouse is judged by its buttons; a touch keeps its holder. After the Cancel, the move
    // goes on below as an ordinary hover move.
    if (_captured && buttons == Qt::NoButton && !touch) {
        take_capture(nullptr); // the release never came (the window lost the mouse): the press ends
    }
    PointerEvent event =
        make_event(PointerEvent::Type::Move, position, Qt::NoButton, buttons, touch, touch_id);
    if (_captured) {
        deliver(_captured, event);
        return;
    }
    Element* target = element_at(position);
    update_hover(target);
    deliver(target, event);
}

void InputRouter::pointer_release(const QPointF& position, Qt::MouseButton button, bool touch, int touch_id) {
    Element::_deliver_entering();
    _pointer = position;
    _buttons &= ~Qt::MouseButtons(button);
    PointerEvent event = make_event(PointerEvent::Type::Release, position, button, _buttons, touch, touch_id);
    if (filtered(event)) {
        // While another button is still down the capture stays, even though a filter took this
        // release.
        if (_buttons == Qt::NoButton && _captured) {
            take_capture(nullptr); // the holder's press ends without a release
        }
        return;
    }
    // A filter may mark the event accepted and still let it through; left set, the mark would stop
    // the climb at the first receiver.
    event.accepted = false;
    Element* target = _captured ? _captured.data() : element_at(position);
    // The target is picked first, so the holder gets its release even when the pointer is
    // elsewhere. The capture ends before delivery, so a handler that takes it anew during the
    // release keeps it.
    if (_buttons == Qt::NoButton) {
        _captured = nullptr;
    }
    deliver(target, event);
    if (touch) {
        update_hover(nullptr); // a lifted finger hovers nothing
    } else if (!_captured) {
        update_hover(element_at(position));
    }
    // update_hover returns early when the hovered element is the same, yet the shape may have come
    // from the holder that was just let go.
    refresh_cursor();
}

void InputRouter::wheel(const QPointF& position, const QPointF& steps) {
    Element::_deliver_entering();
    _pointer = position;
    PointerEvent event = make_event(PointerEvent::Type::Wheel, position, Qt::NoButton, _buttons, false);
    event.wheel_steps = steps;
    if (filtered(event)) {
        return;
    }
    event.accepted = false;
    _tree->tooltips().pointer_pressed();
    // The wheel goes to what lies under the pointer, even while another element holds a press.
    deliver(element_at(position), event);
}

void InputRouter::pointer_left_window() {
    if (!_captured) {
        update_hover(nullptr);
    }
}

void InputRouter::key(KeyEvent& event) {
    Element::_deliver_entering();
    if (filtered(event)) {
        return;
    }
    const DrawList& list = _tree->hit_list();
    // The receivers are collected before any handler runs, since a handler may change the tree and
    // with it the draw list. The topmost is asked first, and one destroyed or taken out of the
    // tree meanwhile is skipped.
    std::vector<QPointer<Element>> receivers;
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        if (it->element->wants_keys()) {
            receivers.emplace_back(it->element);
        }
    }
    for (const auto& receiver : receivers) {
        if (receiver && receiver->tree() == _tree) {
            receiver->key_event(event);
            if (event.accepted) {
                return;
            }
        }
    }
    // Only the key going down counts, so its release does not ask to go back a second time.
    if (event.pressed && event.is_back()) {
        emit back_requested();
    }
}

void InputRouter::take_capture(Element* element) {
    if (element == _captured) {
        return;
    }
    QPointer<Element> old = _captured;
    // Stored before the Cancel goes out, so the old holder's handler already sees the new one.
    _captured = element;
    if (old && old->tree() == _tree) {
        PointerEvent cancel = make_event(PointerEvent::Type::Cancel, _pointer, Qt::NoButton, _buttons, false);
        cancel.local = old->to_local(_pointer);
        old->pointer_event(cancel); // the old holder only: it is no longer pressed
    }
}

// Ends the capture silently, whereas take_capture(nullptr) sends the holder a Cancel.
void InputRouter::release_capture() {
    _captured = nullptr;
}

// Both pointers are cleared before the tooltip and cursor are updated, so neither works from the
// leaving element. The element itself gets no hover or Cancel call.
void InputRouter::_element_leaving(Element* element) {
    const bool was_hovered = _hovered == element;
    if (was_hovered) {
        _hovered = nullptr;
    }
    if (_captured == element) {
        _captured = nullptr;
    }
    if (was_hovered) {
        _tree->tooltips().hover_changed(nullptr);
        refresh_cursor();
    }
}
