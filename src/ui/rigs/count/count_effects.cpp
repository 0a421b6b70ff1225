/*
 * Makes one-off sprites that live in screen coordinates although they are children of the
 * medallion. The burst and the beam both start from spawn, add a tween and free the sprite when it
 * ends; a caller of spawn itself must see to that.
 */
#include "ui/rigs/count/count_effects.h"

#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/tween.h"

#include <QLineF>
#include <cmath>

double CountEffects::screen_scale() const {
    // Only the x scale is read, without its sign, so a mirrored owner still gives a positive size.
    const QPointF scale = _owner->global_scale();
    return std::abs(scale.x());
}

SpriteElement* CountEffects::spawn(const QString& path, const QPointF& at, int z, double scale, bool additive,
                                   const QVector4D& tint) const {
    auto* sprite = new SpriteElement();
    _owner->add_child(sprite);
    sprite->set_top_level(true);
    sprite->set_picture(PictureDrawing::load(path), true);
    sprite->set_centered(true);
    sprite->set_smooth(true);
    sprite->set_additive(additive);
    sprite->set_z_index(z);
    sprite->set_modulate(tint);
    sprite->set_position(at);
    sprite->set_scale(scale * screen_scale());
    return sprite;
}

void CountEffects::burst(const QString& path, const QPointF& at, double size, double seconds,
                         const QVector4D& tint, double start_scale, double rotation) const {
    SpriteElement* sprite = spawn(path, at, 122, start_scale * size, true, tint);
    // With size 0.5, 0.45 s and a screen scale of 1, the scale goes from 0.1 to 0.31 and the fade
    // starts at 0.16 s.
    sprite->set_rotation(rotation);
    const double to = 0.62 * size * screen_scale();
    Tween::create(sprite)
        ->property(sprite, "scale", QPointF(to, to), seconds)
        .ease(Easing::CubicOut)
        .parallel()
        .property(sprite, "opacity", 0.0, seconds)
        .delay(0.35 * seconds)
        .callback(sprite, [sprite] { sprite->queue_free(); });
}

void CountEffects::beam(const QPointF& from, const QPointF& to) const {
    SpriteElement* sprite = spawn(QString::fromLatin1(BANQUET_BEAM), (from + to) / 2, 120, 1.0, true);
    const QLineF line(from, to);
    // The beam picture's length runs along its height, hence the quarter turn and the stretch in
    // y.
    sprite->set_rotation(std::atan2(line.dy(), line.dx()) + M_PI / 2);
    const double height = std::max(1.0, double(sprite->picture().height()));
    sprite->set_scale(QPointF(0.42 * screen_scale(), std::max(0.05, line.length() / height)));
    Tween::create(sprite)->property(sprite, "opacity", 0.0, 0.3).delay(0.08).callback(sprite, [sprite] {
        sprite->queue_free();
    });
}
