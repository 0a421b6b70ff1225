/*
 * Tracks its buttons through weak pointers and sends each member's press on as its own signal. The
 * queries walk the copy made by buttons(), which leaves out destroyed buttons.
 */
#include "platform/scene/controls/button_group.h"

#include "platform/scene/controls/button.h"

#include <algorithm>

ButtonGroup::ButtonGroup(QObject* parent) : QObject(parent) {}

void ButtonGroup::add(Button* button) {
    if (!button || std::find(_buttons.begin(), _buttons.end(), button) != _buttons.end()) {
        return;
    }
    // The button is listed before set_group() runs, so a call from there back into add() ends at
    // the duplicate check.
    _buttons.emplace_back(button);
    connect(button, &Button::pressed, this, [this, button] { emit pressed(button); });
    button->set_group(this);
}

void ButtonGroup::remove(Button* button) {
    // Entries whose button is gone are dropped too, so remove(nullptr) just tidies the list.
    std::erase_if(_buttons, [button](const QPointer<Button>& b) { return !b || b == button; });
    if (button) {
        disconnect(button, nullptr, this, nullptr);
        if (button->group() == this) {
            button->set_group(nullptr);
        }
    }
}

std::vector<Button*> ButtonGroup::buttons() const {
    std::vector<Button*> result;
    for (const auto& b : _buttons) {
        if (b) {
            result.push_back(b);
        }
    }
    return result;
}

Button* ButtonGroup::pressed_button() const {
    for (Button* b : buttons()) {
        if (b->is_on()) {
            return b;
        }
    }
    return nullptr;
}

void ButtonGroup::_button_turned_on(Button* button) {
    for (Button* b : buttons()) {
        if (b != button && b->is_on()) {
            b->set_on(false);
        }
    }
}
