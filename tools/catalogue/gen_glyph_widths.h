#pragma once
// How wide the interface fonts draw a text, from a table of character advances: the generator
// measures names and rule texts with it without a window system or the font files.
#include <QChar>
#include <QString>

class GenGlyphWidths {
public:
    // The advance of one character, as a fraction of the pixel size.
    static qreal advance(QChar character, bool bold);
    static qreal width(const QString& text, qreal pixel_size, bool bold);
};
