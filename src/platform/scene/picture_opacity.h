#pragma once
// Whether a picture is opaque in every pixel, worked out once for each picture an element is given:
// a picture without an alpha channel always is, one with it when no pixel lets anything through.
#include <QImage>

class PictureOpacity {
public:
    bool of(const QImage& picture) const;

private:
    mutable qint64 _key = 0;
    mutable bool _opaque = false;
};
