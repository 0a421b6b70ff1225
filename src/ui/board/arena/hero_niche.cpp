/*
 * Paints an arched portrait frame with shadow and glow by computing every pixel on the CPU into an
 * image that is kept between draws. The setters and _place_surface write _params, mark the image
 * stale and queue a redraw; _draw_surface then calls shade only if the parameters or the pixel
 * size changed. shade takes its layers from shape_distance, which is negative inside the niche, 0
 * on its edge and positive outside. The image lies on a child surface larger than the niche, so
 * shadow and glow can spread past its box.
 */
#include "ui/board/arena/hero_niche.h"

#include "platform/scene/custom_draw_element.h"
#include "platform/scene/picture_drawing.h"
#include "platform/time/frame_clock.h"

#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double CORNER = 26.0;

// Equal edges would divide by zero, so they act as a hard step instead.
double smoothstep(double e0, double e1, double x) {
    if (e0 == e1) {
        return x < e0 ? 0.0 : 1.0;
    }
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// Source-over of unpremultiplied colours.
void over(Rgba& dst, double r, double g, double b, double a) {
    a = std::clamp(a, 0.0, 1.0);
    // Leaving early for a zero alpha also guarantees that out_a below is above 0. Example: alpha
    // 0.5 over alpha 0.5 gives 0.75, with the new colour weighing two thirds.
    if (a <= 0.0) {
        return;
    }
    const double out_a = a + dst.a * (1.0 - a);
    const double k = dst.a * (1.0 - a);
    dst.r = (r * a + dst.r * k) / out_a;
    dst.g = (g * a + dst.g * k) / out_a;
    dst.b = (b * a + dst.b * k) / out_a;
    dst.a = out_a;
}

// Blends from c0 at 0 to c1 at 0.55 and on to c2 at 1. t must already lie within 0 to 1, as the
// caller's clamp ensures.
QVector3D gold_at(double t) {
    const QVector3D c0(0.965f, 0.824f, 0.478f);
    const QVector3D c1(0.706f, 0.478f, 0.149f);
    const QVector3D c2(0.941f, 0.784f, 0.400f);
    if (t <= 0.55) {
        return c0 + (c1 - c0) * float(t / 0.55);
    }
    return c1 + (c2 - c1) * float((t - 0.55) / 0.45);
}

} // namespace

HeroNiche::HeroNiche(Element* parent) : Element(parent) {
    set_pointer_mode(PointerMode::Consume);
    set_cursor_shape(CursorShape::PointingHand);
    _surface = new CustomDrawElement(this);
    _surface->set_name(QStringLiteral("NicheSurface"));
    _surface->set_pointer_mode(PointerMode::Ignore);
    // The first child: drawn before (under) whatever the owner puts into the niche.
    _surface->set_painter(
        [this](QPainter& p, const DrawState& s, const CustomDrawElement&) { _draw_surface(p, s); });
    connect(this, &Element::resized, this, &HeroNiche::_place_surface);
    _place_surface();
}

void HeroNiche::on_enter_screen() {
    _place_surface();
}

// The surface starts at -MARGIN, so the niche's own origin lies at MARGIN inside it; shade
// subtracts the same margin to get back. The comparison keeps a repeated call with nothing changed
// from forcing a new shading.
void HeroNiche::_place_surface() {
    const QSizeF s = size();
    const QSizeF surface_size(s.width() + 2 * MARGIN.x(), s.height() + MARGIN.y() + MARGIN_BOTTOM);
    _surface->set_position(-MARGIN);
    _surface->set_size(surface_size);
    if (_params.rect_px != surface_size || _params.box != s || _params.margin != MARGIN) {
        _params.rect_px = surface_size;
        _params.margin = MARGIN;
        _params.box = s;
        _shaded_stale = true;
        _surface->queue_redraw();
    }
}

void HeroNiche::set_portrait(const QImage& tex) {
    // Copies of one QImage share a cache key, while equal pixels loaded separately do not and
    // merely cost another shading. Two null images compare equal as well.
    if (tex.cacheKey() == _params.portrait.cacheKey()) {
        return; // the same picture again (each snapshot sets it)
    }
    _params.portrait = tex;
    _params.has_tex = tex.isNull() ? 0.0 : 1.0;
    if (!tex.isNull() && tex.height() > 0) {
        _params.tex_aspect = double(tex.width()) / tex.height();
    }
    _shaded_stale = true;
    _surface->queue_redraw();
}

void HeroNiche::set_glow(const QVector4D& c) {
    if (c != _params.glow_color) {
        _params.glow_color = c;
        _shaded_stale = true;
        _surface->queue_redraw();
    }
}

// Tests the whole bounding box, so the empty corners beside the arch count as hits. The second
// limit is in global coordinates: points at or below that line are refused.
bool HeroNiche::has_point(const QPointF& local) const {
    if (!QRectF(QPointF(0, 0), size()).contains(local)) {
        return false;
    }
    return to_global(local).y() < input_limit_global_y;
}

// The upper 30 % of the height is half an ellipse, the rest a rectangle with rounded lower
// corners. On the line where they join, both formulas give the horizontal distance to the side, so
// no seam shows.
double HeroNiche::shape_distance(const QPointF& p, const QSizeF& box) {
    const double w = box.width();
    const double h = box.height();
    const double arch = 0.3 * h;
    if (p.y() < arch) {
        // First-order distance to the arch's ellipse.
        const double rx = std::max(w / 2.0, 1e-6);
        const double ry = std::max(arch, 1e-6);
        const double qx = p.x() - w / 2.0;
        const double qy = p.y() - arch;
        const double k0 = std::hypot(qx / rx, qy / ry);
        const double k1 = std::max(std::hypot(qx / (rx * rx), qy / (ry * ry)), 0.0001);
        // In a 200 × 200 box the arch is 60 high. The point (100, -10) has k0 = 70 / 60 and k1 =
        // 70 / 3600, which gives exactly 10, its distance above the top.
        return k0 * (k0 - 1.0) / k1;
    }
    // A rectangle of width w from far above down to h, lower corners rounded.
    const double top = -1.0e5;
    // The top edge is put far away so that it is never the nearest one and the sides run straight
    // up into the arch.
    const double cx = w / 2.0;
    const double cy = (top + h) / 2.0;
    const double hx = w / 2.0;
    const double hy = (h - top) / 2.0;
    // In a box narrower than 52 the radius shrinks to half the width, which keeps the corners from
    // overlapping.
    const double r = std::min({CORNER, hx, hy});
    const double qx = std::abs(p.x() - cx) - hx + r;
    const double qy = std::abs(p.y() - cy) - hy + r;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

QImage HeroNiche::shade(const ShaderParams& params, const QSize& pixels) {
    QImage out(pixels, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    if (pixels.isEmpty() || params.rect_px.isEmpty()) {
        return out;
    }
    const double w = params.box.width();
    const double h = params.box.height();
    // Niche units per output pixel: a surface 300 wide drawn on 600 pixels gives 0.5. pos samples
    // at pixel centres and returns niche coordinates.
    const double sx = params.rect_px.width() / pixels.width();
    const double sy = params.rect_px.height() / pixels.height();
    const int W = pixels.width();
    const int H = pixels.height();
    auto pos = [&](int x, int y) {
        return QPointF((x + 0.5) * sx - params.margin.x(), (y + 0.5) * sy - params.margin.y());
    };
    // Distances on a grid one wider and higher, for the edge softness.
    std::vector<double> dist(size_t(W + 1) * size_t(H + 1));
    // The extra column and row let the loop below read the right and lower neighbour of the last
    // pixel without leaving the array.
    for (int y = 0; y <= H; ++y) {
        for (int x = 0; x <= W; ++x) {
            dist[size_t(y) * (W + 1) + x] = shape_distance(pos(x, y), params.box);
        }
    }

    // The portrait scaled to cover the inner box, read pixel for pixel.
    const QSizeF inner(std::max(1.0, w - 18.0), std::max(1.0, h - 18.0));
    QImage cover;
    QRectF cover_rect; // where the cover picture lies relative to the niche box
    if (params.has_tex > 0.5 && !params.portrait.isNull()) {
        const double aspect = params.tex_aspect > 0 ? params.tex_aspect : 1.0;
        const double inner_aspect = inner.width() / inner.height();
        // Whichever side would fall short is fitted and the other overflows equally at both ends.
        // A 182 × 190 box has an inner box of 164 × 172; a square portrait becomes 172 × 172 and
        // starts at x = 5.
        QSizeF cover_size = aspect > inner_aspect ? QSizeF(inner.height() * aspect, inner.height())
                                                  : QSizeF(inner.width(), inner.width() / aspect);
        cover_rect = QRectF(QPointF(9 + (inner.width() - cover_size.width()) / 2.0,
                                    9 + (inner.height() - cover_size.height()) / 2.0),
                            cover_size);
        // Sized in output pixels, so one cover pixel matches one output pixel and the lookup needs
        // no filtering.
        const QSize cover_pixels(std::max(1, int(std::ceil(cover_size.width() / sx))),
                                 std::max(1, int(std::ceil(cover_size.height() / sy))));
        cover = params.portrait.convertToFormat(QImage::Format_ARGB32)
                    .scaled(cover_pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    const QPointF centre(w / 2.0, h / 2.0);
    const double dir_x = 0.342;
    const double dir_y = 0.940;
    // The box's extent along the sheen direction, so t runs from 0 at the top-left corner to 1 at
    // the bottom-right.
    const double span = std::max(1e-6, dir_x * w + dir_y * h);
    const QVector4D glow = params.glow_color;
    const QVector3D contour(0.290f, 0.137f, 0.059f);
    const QVector3D inner_border(0.227f, 0.102f, 0.039f);

    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const QPointF p = pos(x, y);
            const double d = dist[size_t(y) * (W + 1) + x];
            // The change of distance to the neighbouring pixels sets how wide an edge is blended;
            // the floor of 0.75 keeps it soft at high resolutions.
            const double aa = std::max(0.75, std::abs(dist[size_t(y) * (W + 1) + x + 1] - d) +
                                                 std::abs(dist[size_t(y + 1) * (W + 1) + x] - d));
            // The layers are laid from back to front, so their order matters: the contour also
            // fills the inside and relies on frame and portrait to cover it.
            Rgba c;
            // 1. Shadow of the shape moved 18 down.
            const double ds = shape_distance(p - QPointF(0, 18), params.box);
            over(c, 0, 0, 0, 0.65 * (1.0 - smoothstep(-20, 22, ds)));
            // 2. Glow beyond the contour.
            if (glow.w() > 0) {
                // Nothing up to a distance of 4, full strength at 5, then a fading tail: at 14
                // about 37 % is left.
                const double g =
                    std::clamp((1.0 - smoothstep(-1, 0, 4 - d)) * std::exp(-(d - 5) / 9.0), 0.0, 1.0);
                over(c, glow.x(), glow.y(), glow.z(), glow.w() * g);
            }
            // 3. Dark contour.
            over(c, contour.x(), contour.y(), contour.z(), 1.0 - smoothstep(5 - aa, 5 + aa, d));
            // 4. Gold frame with its diagonal sheen.
            const double frame_a = 1.0 - smoothstep(-aa, aa, d);
            if (frame_a > 0) {
                const double t = std::clamp(
                    ((p.x() - centre.x()) * dir_x + (p.y() - centre.y()) * dir_y) / span + 0.5, 0.0, 1.0);
                const QVector3D gold = gold_at(t);
                over(c, gold.x(), gold.y(), gold.z(), frame_a);
            }
            // 5. Portrait, with a dark border between it and the frame.
            const double portrait_a = 1.0 - smoothstep(-9 - aa, -9 + aa, d);
            if (portrait_a > 0) {
                QVector3D col(0.07f, 0.07f, 0.07f);
                if (!cover.isNull()) {
                    const int px = std::clamp(int((p.x() - cover_rect.left()) / sx), 0, cover.width() - 1);
                    const int py = std::clamp(int((p.y() - cover_rect.top()) / sy), 0, cover.height() - 1);
                    const QRgb t = cover.pixel(px, py);
                    const float ta = qAlpha(t) / 255.0f;
                    col = col * (1.0f - ta) + QVector3D(qRed(t), qGreen(t), qBlue(t)) / 255.0f * ta;
                }
                // k is 1 near the frame and 0 deeper in, so the border colour fills the band
                // between 9 and 12 inside the edge.
                const float k = float(smoothstep(-12 - aa, -12 + aa, d));
                col = col * (1.0f - k) + inner_border * k;
                over(c, col.x(), col.y(), col.z(), portrait_a);
            }
            // The colours are not premultiplied, which matches Format_ARGB32; _draw_surface
            // converts the finished image.
            line[x] = qRgba(int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                            int(std::lround(c.b * 255)), int(std::lround(c.a * 255)));
        }
    }
    return out;
}

void HeroNiche::_draw_surface(QPainter& painter, const DrawState& state) {
    const QSizeF s = _surface->size();
    if (s.isEmpty()) {
        return;
    }
    // Limits the cost of shading: beyond a scale of 3 the image is stretched instead of computed
    // finer.
    const qreal scale = std::clamp(state.pixel_scale, 0.5, 3.0);
    const QSize pixels(int(std::ceil(s.width() * scale)), int(std::ceil(s.height() * scale)));
    // Growing or shrinking right now (a hit's bounce): the shading at the size it held is drawn
    // scaled until the size holds still for a frame, then shaded again at its pixels.
    const bool resizing =
        !_shaded.isNull() && !_shaded_stale && pixels != _shaded_pixels && state.pixel_scale != _asked_scale;
    _asked_scale = state.pixel_scale;
    if (resizing) {
        CustomDrawElement* surface = _surface;
        // Without this further redraw the stretched image could remain once the motion stops.
        FrameClock::instance().defer(surface, [surface] { surface->queue_redraw(); });
    } else if (_shaded_stale || pixels != _shaded_pixels) {
        _shaded = shade(_params, pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        _shaded_pixels = pixels;
        _shaded_stale = false;
    }
    PictureDrawing::draw(painter, _shaded, QRectF(QPointF(0, 0), s), StretchMode::Scale, state);
}
