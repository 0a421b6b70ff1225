#pragma once
// The lobby's look: its colours and the few style boxes and button looks its pieces share.
#include "platform/style_box_flat.h"

#include <QColor>

class Button;

class LobbyStyle {
public:
    static inline const QColor NEAR_BLACK{0x07, 0x09, 0x0C};
    static inline const QColor GREEN{0x4C, 0xE0, 0x9E};
    static inline const QColor AMBER{0xE8, 0xA8, 0x38};
    static inline const QColor GOLD{0xF2, 0xC0, 0x4A};
    static inline const QColor TEXT{0xEE, 0xF2, 0xEE};
    static inline const QColor MUTED{0xA8, 0xB4, 0xAE};

    // The lobby's font sizes: on the phone 1.3 times the desktop's, rounded.
    static int font_size(int size, bool mobile);
    // A flat box with a 2-pixel border and content margins of 14 by 12.
    static StyleBoxFlat panel(const QColor& fill, const QColor& border, int radius = 12);
    // The same, fully rounded, with a 1-pixel border.
    static StyleBoxFlat pill(const QColor& fill, const QColor& border);
    // A borderless rounded box (the tabs).
    static StyleBoxFlat flat(const QColor& fill);
    // A bordered button with a lighter hover and a darker pressed look.
    static void make_button(Button* button, const QColor& fill, const QColor& border);
    // The gold look of the one main button, with a soft glow.
    static void gold_button(Button* button);
};
