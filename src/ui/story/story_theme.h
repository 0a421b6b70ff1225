#pragma once
// The look the story screen's parts share: the push button style (light text on a rounded box in the
// button's colours, 15 % lighter under the pointer, a dark grey box while disabled), panel boxes and
// plain labels.
#include "platform/style_box_flat.h"

#include <QColor>
#include <QString>

class Button;
class Element;
class Label;

class StoryTheme {
public:
    static inline const QColor TEXT{0xFF, 0xF8, 0xEB};
    static inline const QColor DISABLED_BG{0x24, 0x24, 0x28};
    static inline const QColor MUTED{0xC9, 0xBF, 0xAE};

    static StyleBoxFlat box(const QColor& background, const QColor& border, int border_width = 2,
                            int radius = 10, double margin = 8.0);
    // Colours every state of the button; the disabled state keeps the border on the grey box.
    static void style_button(Button* button, const QColor& background, const QColor& border,
                             int border_width = 2);
    // A label of plain text; wrapping at word boundaries when asked.
    static Label* label(const QString& text, int size, const QColor& colour, bool wrap = false,
                        Element* parent = nullptr);
};
