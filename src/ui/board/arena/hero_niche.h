#pragma once
// The gold arched frame around a hero portrait: a soft shadow below, an optional selection glow, a
// dark contour, the gold frame with a diagonal sheen, a dark inner border and the portrait, cut to
// cover. The drawing lies on a surface behind everything else the niche holds, reaching beyond the
// niche for the shadow and glow; it is shaded per pixel on the CPU and redone only when a
// parameter or the size changes and holds. The niche takes presses only inside its own rectangle and above
// `input_limit_global_y`.
#include "platform/scene/element.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QVector4D>
#include <limits>

class CustomDrawElement;

class HeroNiche : public Element {
    Q_OBJECT
public:
    static constexpr QPointF MARGIN{44, 44};
    static constexpr qreal MARGIN_BOTTOM = 70;

    // The shader's parameters, with their defaults.
    struct ShaderParams {
        QImage portrait;
        QSizeF rect_px{284, 318};
        QPointF margin{44, 44};
        QSizeF box{196, 204};
        qreal tex_aspect = 1.0;
        qreal has_tex = 0.0;
        QVector4D glow_color{0.34f, 1.0f, 0.61f, 0.0f};
    };

    explicit HeroNiche(Element* parent = nullptr);

    // A point lower than this (in the tree's coordinates) is not the niche's.
    qreal input_limit_global_y = std::numeric_limits<qreal>::infinity();

    void set_portrait(const QImage& tex);
    void set_glow(const QVector4D& c);
    const ShaderParams& params() const { return _params; }
    CustomDrawElement* surface() const { return _surface; }

    bool has_point(const QPointF& local) const override;

    // Signed distance from the niche shape's edge (negative inside) of a point relative to the
    // niche box's top-left corner.
    static double shape_distance(const QPointF& p, const QSizeF& box);
    // The surface shaded at `pixels`, not premultiplied.
    static QImage shade(const ShaderParams& params, const QSize& pixels);

protected:
    void on_enter_screen() override;

private:
    void _place_surface();
    void _draw_surface(QPainter& painter, const DrawState& state);

    ShaderParams _params;
    CustomDrawElement* _surface = nullptr;
    QImage _shaded;
    QSize _shaded_pixels;
    qreal _asked_scale = 0.0; // the scale the last frame drew it at
    bool _shaded_stale = true;
};
