#pragma once
// How a text is drawn in its box: font, colour, outline, alignment, wrapping, ellipsis, clipping.
#include <QColor>
#include <QFont>
#include <Qt>

struct TextStyle {
    QFont font;
    QColor colour{Qt::white};
    int outline_size = 0; // pixels of outline around each glyph
    QColor outline_colour{0, 0, 0, 255};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool ellipsis = false; // a text too long ends in "…"
    bool clip = true;      // nothing is drawn outside the box
};
