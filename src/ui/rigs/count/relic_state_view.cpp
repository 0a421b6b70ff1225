/*
 * Draws a relic picture through a per-pixel look chosen by its state. The setters store named
 * parameters and then call _mirror_parameters(), which works out the values all pixels share and
 * keeps them in _frame; the program installed by the constructor passes each pixel and that frame
 * to shade(). State and time must therefore be changed through the setters, as set_parameter()
 * alone leaves _frame behind.
 */
#include "ui/rigs/count/relic_state_view.h"
#include "ui/rigs/frame/figure_motion.h"

#include "models/conde_relic_table.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"

#include <algorithm>
#include <cmath>

namespace {

QRgb premultiplied(double r, double g, double b, double a) {
    a = std::clamp(a, 0.0, 1.0);
    const double scale = a * 255.0;
    const auto channel = [scale](double c) { return int(std::clamp(c, 0.0, 1.0) * scale + 0.5); };
    return qRgba(channel(r), channel(g), channel(b), int(scale + 0.5));
}

} // namespace

RelicStateView::RelicStateView(Element* parent)
    : PostProcessGroup(parent, 2.0), _sprite(new SpriteElement()) {
    add_child(_sprite, QStringLiteral("Picture"));
    set_program(
        [this](QRgb colour, const QPointF& uv, const Parameters&) { return shade(colour, uv, _frame); });
    // _frame needs no mirroring yet: it also starts in state 0, whose look reads neither pulse nor
    // sweep.
    set_parameter(QStringLiteral("state"), 0);
    set_parameter(QStringLiteral("time_offset"), 0.0);
    set_parameter(QStringLiteral("time"), 0.0);
}

void RelicStateView::_mirror_parameters() {
    _frame = frame_of(parameter(QStringLiteral("state")).toInt(),
                      parameter(QStringLiteral("time")).toDouble() +
                          parameter(QStringLiteral("time_offset")).toDouble());
}

RelicStateView::Frame RelicStateView::frame_of(int state, double t) {
    Frame frame;
    frame.state = state;
    // Swings between 0.6 and 1.0, about once every 1.57 seconds.
    frame.pulse = 0.8 + 0.2 * std::sin(4.0 * t);
    // The second fmod keeps negative times in range: t = -1 gives -0.45, then 1.15, then 0.85. The
    // result runs from -0.3 to 1.3, so the gleam jumps back while it is outside the picture.
    frame.sweep = std::fmod(std::fmod(t * 0.45, 1.6) + 1.6, 1.6) - 0.3;
    return frame;
}

QRgb RelicStateView::shade(QRgb colour, const QPointF& uv, int state, double time) {
    return shade(colour, uv, frame_of(state, time));
}

void RelicStateView::set_relic(int index, qreal side, bool centred) {
    const QImage picture = PictureDrawing::load(CondeRelicTable::relic_texture_path(index));
    _sprite->set_picture(picture);
    _sprite->set_smooth(true);
    QSizeF box(side, side);
    if (!picture.isNull()) {
        // A 200 by 100 picture in a side of 80 becomes 80 by 40, placed at (0, 20) when not
        // centred. Without a picture the box stays square.
        box = QSizeF(picture.size()).scaled(side, side, Qt::KeepAspectRatio);
    }
    _sprite->set_stretch(StretchMode::Scale);
    _sprite->set_size(box);
    if (centred) {
        _sprite->set_centered(true);
        _sprite->set_position(0, 0);
    } else {
        _sprite->set_centered(false);
        _sprite->set_position((side - box.width()) / 2, (side - box.height()) / 2);
    }
    // Comes last, since it measures the sprite's final size and position.
    fit_to_children();
}

int RelicStateView::state() const {
    return _frame.state;
}

void RelicStateView::set_state(int state) {
    set_parameter(QStringLiteral("state"), state);
    _mirror_parameters();
}

void RelicStateView::set_time_offset(double seconds) {
    set_parameter(QStringLiteral("time_offset"), seconds);
    _mirror_parameters();
}

void RelicStateView::set_time(double seconds) {
    // In other states the time is dropped, not stored, so a relic that starts moving continues
    // from the last stored time until the next call.
    const bool moving = _frame.state == 1 || _frame.state == 2;
    // The look moves slowly: drawn again at most 30 times a second.
    if (moving && std::abs(seconds - parameter(QStringLiteral("time")).toDouble()) >= 1.0 / 30 - 1e-9) {
        set_parameter(QStringLiteral("time"), seconds);
        _mirror_parameters();
    }
}

QRgb RelicStateView::shade(QRgb colour, const QPointF& uv, const Frame& frame) {
    // Fully transparent pixels leave early, as the colours below are divided by alpha.
    const double a = qAlpha(colour) / 255.0;
    if (a <= 0.0) {
        return colour;
    }
    const double r = qRed(colour) / 255.0 / a;
    const double g = qGreen(colour) / 255.0 / a;
    const double b = qBlue(colour) / 255.0 / a;
    switch (frame.state) {
    case 1: {
        // The soft edge of the picture (partly transparent pixels) becomes a pulsing red outline.
        const double pulse = frame.pulse;
        // Full between alpha 0.35 and 0.55 and zero from 0.95, so opaque pixels get no outline and
        // are only dimmed to 85%.
        const double band =
            FigureMotion::smoothstep(0.02, 0.35, a) * (1.0 - FigureMotion::smoothstep(0.55, 0.95, a));
        const double edge = std::min(1.0, 1.4 * band * pulse);
        const double keep = 0.85 * (1.0 - edge);
        return premultiplied(r * keep + 0.95 * edge, g * keep + 0.06 * edge, b * keep + 0.1 * edge,
                             std::max(a, edge * 0.95));
    }
    case 2: {
        // Golden: the colours lean toward gold, and a gleam sweeps across the picture.
        const double lum = 0.3 * r + 0.59 * g + 0.11 * b;
        const double sweep = frame.sweep;
        // A diagonal band that fades to nothing 0.12 from its middle: at (0.5, 0.5) with sweep
        // 0.44 the gleam is 0.5.
        const double gleam = std::max(0.0, 1.0 - std::abs((uv.x() + uv.y()) / 2.0 - sweep) / 0.12);
        const double base_r = 0.3 * r + 0.7 * (lum * 1.2 + 0.3);
        const double base_g = 0.3 * g + 0.7 * (lum * 0.95 + 0.2);
        const double base_b = 0.3 * b + 0.7 * (lum * 0.4);
        return premultiplied(base_r + 0.55 * gleam, base_g + 0.45 * gleam, base_b + 0.2 * gleam, a);
    }
    // Any unknown state is also drawn as undiscovered.
    default: {
        const double lum = 0.3 * r + 0.59 * g + 0.11 * b;
        const double grey = 0.12 + 0.5 * lum;
        return premultiplied(grey, grey, grey, a * 0.85);
    }
    }
}
