#pragma once
// The deck studio's look, shared by its parts: the colours, the panels, buttons and labels, and the
// theme of its text fields, drop-downs and scroll bars.
#include "platform/style_box_flat.h"

#include <QColor>
#include <QString>

class Button;
class DropDown;
class Label;
class ScrollBox;
class TextField;

class DeckStudioStyle {
public:
    static inline const QColor TEXT{0xe3, 0xe9, 0xd8};
    static inline const QColor MUTED{0xA5, 0xB0, 0xA8};
    static inline const QColor GOLD{0xE6, 0xC8, 0x7A};
    static inline const QColor COMPLETE{0x7B, 0xFF, 0x95};
    static inline const QColor INCOMPLETE{0xFF, 0xD1, 0x66};
    static inline const QColor TEAL_FILL{0x19, 0x3c, 0x43};
    static inline const QColor TEAL_BORDER{0x3c, 0x7c, 0x83};
    static inline const QColor BROWN_FILL{0x76, 0x5c, 0x30};
    static inline const QColor BROWN_BORDER{0xd3, 0xb6, 0x79};
    static inline const QColor BUTTON_FILL{0x1f, 0x47, 0x44};
    static inline const QColor BUTTON_BORDER{0x6f, 0x9c, 0x86};
    static inline const QColor GOLD_FILL{0x8a, 0x64, 0x22};
    static inline const QColor GOLD_BORDER{0xe8, 0xc8, 0x7a};
    static inline const QColor RED_FILL{0x5a, 0x22, 0x22};
    static inline const QColor RED_BORDER{0xc0, 0x5a, 0x5a};

    // A fill moved part of the way to white.
    static QColor towards_white(const QColor& c, qreal amount);
    // A panel: 2 px border, corner radius 10, margins of 12 at the sides and 10 above and below.
    static StyleBoxFlat _sb(const QColor& fill, const QColor& border);
    static Button* _btn(const QString& text, const QColor& fill, const QColor& border, int font_size = 13,
                        int min_height = 34);
    static Label* _studio_label(const QString& text, int size, const QColor& colour);
    // A wrapped label at least this many lines high, so that shorter texts keep its place.
    static void reserve_lines(Label* label, int lines);

    // The studio's boxes on a drop-down and on its open list.
    static void theme_drop_down(DropDown* drop);
    static void theme_text_field(TextField* field);
    static void theme_scroll(ScrollBox* scroll);
};
