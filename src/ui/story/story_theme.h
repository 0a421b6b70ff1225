#pragma once
// The look the story screen's parts share: its colours, the push button style (light text on a
// rounded box in the button's colours, 15 % lighter under the pointer, a dark grey box while
// disabled), panel boxes, plain labels and the dialogs' lines.
#include "platform/style_box_flat.h"

#include <QColor>
#include <QString>

class BoxContainer;
class Button;
class Element;
class Label;
class ScrollBox;

class StoryTheme {
public:
    static inline const QColor TEXT{0xFF, 0xF8, 0xEB};
    static inline const QColor DISABLED_BG{0x24, 0x24, 0x28};
    static inline const QColor MUTED{0xC9, 0xBF, 0xAE};
    static inline const QColor GOLD{0xED, 0xD1, 0x8B};
    static inline const QColor PANEL_BG{0x10, 0x13, 0x12, 0xE6};
    static inline const QColor PANEL_BORDER{0x3C, 0x4A, 0x42};
    static inline const QColor NEUTRAL_BG{0x23, 0x2B, 0x30};
    static inline const QColor NEUTRAL_BORDER{0x5B, 0x6E, 0x78};
    static inline const QColor ACTION_BG{0x1D, 0x5C, 0x3E};
    static inline const QColor ACTION_BORDER{0x59, 0xFF, 0x9F};
    static inline const QColor EPIC_BG{0x3B, 0x24, 0x52};
    static inline const QColor EPIC_BORDER{0xC8, 0x8B, 0xFF};
    static inline const QColor LINE_TEXT{0xE8, 0xDF, 0xCF};
    static inline const QColor HEADING_TEXT{0xFF, 0xE0, 0x82};

    static StyleBoxFlat box(const QColor& background, const QColor& border, int border_width = 2,
                            int radius = 10, double margin = 8.0);
    // Colours every state of the button; the disabled state keeps the border on the grey box.
    static void style_button(Button* button, const QColor& background, const QColor& border,
                             int border_width = 2);
    // A label of plain text; wrapping at word boundaries when asked.
    static Label* label(const QString& text, int size, const QColor& colour, bool wrap = false,
                        Element* parent = nullptr);
    // A push button of the screen, 36 pixels high (48 on the phone, where drags over it reach the
    // enclosing scroll area).
    static Button* push_button(const QString& text, int font_size, const QColor& background,
                               const QColor& border, bool mobile, Element* parent);
    // A vertical scroll area with the touch dead zone; the phone's scrolls by dragging with the mouse
    // too.
    static ScrollBox* vertical_scroll(Element* parent, bool mobile);
    // A wrapping line of a dialog that ignores the pointer; the phone's text is 4 pixels larger.
    static Label* dialog_line(BoxContainer* column, const QString& text, int size, const QColor& colour,
                              bool mobile);
};
