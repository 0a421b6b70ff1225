#pragma once
// What a player does to a screen in a test: type into a text field, press Enter, click a control.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/control.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/scene_tree.h"

#include <QLineEdit>
#include <QTest>

namespace vd::test {

// Replaces the field's text, key by key, as a player would type it.
inline void type_into(TextField* field, const QString& text) {
    field->line_edit()->clear();
    QTest::keyClicks(field->line_edit(), text);
}

inline void press_enter(TextField* field) {
    QTest::keyClick(field->line_edit(), Qt::Key_Return);
}

// A press and release at the control's centre.
inline void click(SceneTree& tree, Control* control) {
    const QPointF centre = control->to_global(control->rect().center());
    tree.input().pointer_press(centre, Qt::LeftButton);
    tree.input().pointer_release(centre, Qt::LeftButton);
}

// The button below root showing this text, or null.
inline Button* button_with_text(Element* root, const QString& text) {
    for (Element* child : root->children()) {
        auto* button = qobject_cast<Button*>(child);
        if (button && button->text() == text) {
            return button;
        }
        if (Button* found = button_with_text(child, text)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace vd::test
