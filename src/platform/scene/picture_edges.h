#pragma once
// Whether the part of a picture an element draws fades out before its edges, worked out once for
// each picture and part: drawn turned or scaled, such a part shows nothing along its rectangle's
// edges, so they need no antialiasing, which costs a turned picture about four times its drawing.
#include <QImage>
#include <QRectF>

class PictureEdges {
public:
    // At most this alpha (of 255) along every edge counts as clear: the most a pixel on the
    // rectangle's edge then differs from its antialiased drawing.
    static constexpr int CLEAR_ALPHA = 16;

    // Every pixel along the edges of `part` (whole pixels inside the picture) at most CLEAR_ALPHA.
    static bool clear_around(const QImage& picture, const QRect& part);
    // The same, kept for the last picture and `source` asked about.
    bool of(const QImage& picture, const QRectF& source) const;

private:
    mutable qint64 _key = 0;
    mutable QRectF _source;
    mutable bool _clear = false;
};
