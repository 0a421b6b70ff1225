/*
 * Animates one sprite from two numbers: a clock that turns and pulses it, and a lock-in level from
 * 0 to 1 that shrinks it and fades it in. Showing the mark or stepping a frame changes these
 * numbers, and the pose is then worked out afresh from them. Frame steps stop once the reticle is
 * found hidden.
 */
#include "ui/board/token/prey_mark_reticle.h"

#include "platform/random_source.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"

#include <algorithm>
#include <cmath>

PreyMarkReticle::PreyMarkReticle(Element* parent) : Element(parent) {}

void PreyMarkReticle::on_enter_screen() {
    if (!_picture) {
        _picture = new SpriteElement();
        _picture->set_centered(true);
        _picture->set_smooth(true);
        _picture->set_picture(PictureDrawing::load(QString::fromLatin1(TEXTURE)), true);
        add_child(_picture, QStringLiteral("ReticleSprite"));
        // A random start phase, so that several reticles do not turn in step.
        _t = RandomSource::global().randf_range(0.0, 10.0);
    }
    pose();
    set_process(is_visible());
}

void PreyMarkReticle::show_mark(bool animate) {
    if (animate && (!is_visible() || _lock_in >= 1.0)) {
        _lock_in = 0.0;
    }
    show();
    pose();
    set_process(true);
}

void PreyMarkReticle::process(double dt) {
    if (!is_visible()) {
        set_process(false); // a hidden reticle does no work
        return;
    }
    _t += dt;
    _lock_in = std::min(1.0, _lock_in + dt / LOCK_IN_TIME);
    pose();
}

void PreyMarkReticle::pose() {
    if (!_picture) {
        return;
    }
    const qreal width = _picture->picture().width();
    if (width <= 0.0) {
        // Without its picture there is nothing to scale to the diameter.
        _picture->hide();
        return;
    }
    // A cubic ease-out: halfway through the lock-in e is 1 - 0.125 = 0.875, so the size factor is
    // 1.7 - 0.7 * 0.875 = 1.0875. At level 0 the opacity is 0; once locked in it swings between
    // 0.69 and 0.95.
    const double e = 1.0 - std::pow(1.0 - _lock_in, 3.0);
    const double s = std::sin(3.2 * _t);
    _picture->set_scale((diameter / width) * (1.0 + 0.04 * s) * (1.7 + (1.0 - 1.7) * e));
    _picture->set_rotation(SPIN_SPEED * _t + 1.2 * (1.0 - e));
    _picture->set_opacity(e * (0.82 + 0.13 * s));
}
