#pragma once
// What an element's drawing receives from the tree: the tint inherited down to it (components may
// exceed 1 and brighten; the alpha is already set as the painter's opacity), whether it blends
// additively, and the pixel scale of the target so that cached pictures stay sharp.
#include <QColor>
#include <QVector4D>
#include <algorithm>

struct DrawState {
    QVector4D tint{1, 1, 1, 1};
    bool additive = false;
    qreal pixel_scale = 1.0; // device pixels per element unit, for rasterised caches

    bool has_colour_tint() const { return tint.x() != 1.0f || tint.y() != 1.0f || tint.z() != 1.0f; }

    // A colour multiplied by the tint's red, green and blue (clamped); the alpha stays, since the
    // tint's alpha is the painter's opacity.
    QColor apply(const QColor& colour) const {
        if (!has_colour_tint()) {
            return colour;
        }
        const auto c = colour.toRgb();
        return QColor::fromRgbF(std::clamp(float(c.redF()) * tint.x(), 0.0f, 1.0f),
                                std::clamp(float(c.greenF()) * tint.y(), 0.0f, 1.0f),
                                std::clamp(float(c.blueF()) * tint.z(), 0.0f, 1.0f), float(c.alphaF()));
    }
};
