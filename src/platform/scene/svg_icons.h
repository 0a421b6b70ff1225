#pragma once
// SVG drawings rasterised once per document text and scale, shared by every element showing them;
// the least recently used are dropped past a bound and rasterised again when shown again.
#include <QImage>
#include <QString>

class SvgIcons {
public:
    // The document at its declared size times scale; a null picture (and nothing stored, so a later
    // call tries again) when the text is not a drawable SVG document.
    static QImage rasterise(const QString& svg, qreal scale = 1.0);
    static int cached_count();
    static void clear();
};
