/*
 * Derives the shown frame from the total time since play, so a slow tick skips frames instead of
 * slowing the run. The clock callback exists from play until stop, and step does the work on each
 * tick.
 */
#include "platform/scene/controls/sprite_frame_animation.h"

#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"

#include <cmath>
#include <cstdlib>

SpriteFrameAnimation::SpriteFrameAnimation(SpriteElement* sprite) : QObject(sprite), _sprite(sprite) {}

SpriteFrameAnimation::~SpriteFrameAnimation() {
    stop();
}

void SpriteFrameAnimation::play(int first, int last, double fps, bool loop) {
    if (!_sprite) {
        return;
    }
    _first = first;
    _last = last;
    // A rate of 0 holds the first frame and never finishes.
    _fps = std::isfinite(fps) && fps > 0.0 ? fps : 0.0;
    _loop = loop;
    _elapsed = 0.0;
    _playing = true;
    _sprite->set_frame(first);
    if (!_callback) {
        _callback = FrameClock::instance().add_frame_callback(this, [this](double dt) { step(dt); });
    }
}

void SpriteFrameAnimation::stop() {
    _playing = false;
    if (_callback) {
        FrameClock::instance().remove_frame_callback(_callback);
        _callback = 0;
    }
}

int SpriteFrameAnimation::current_frame() const {
    return _sprite ? _sprite->frame() : -1;
}

void SpriteFrameAnimation::step(double dt) {
    if (!_playing || !_sprite || !_sprite->is_processing() || _fps <= 0.0) {
        return;
    }
    _elapsed += dt;
    const int count = std::abs(_last - _first) + 1;
    const int direction = _last >= _first ? 1 : -1;
    // The small addend lifts products that rounding left just below a whole frame. For frames 5 to
    // 2, index 3 shows frame 2.
    int index = int(std::floor(_elapsed * _fps + 1e-9));
    bool done = false;
    if (_loop) {
        index %= count;
    } else if (index >= count - 1) {
        index = count - 1;
        done = true;
    }
    _sprite->set_frame(_first + direction * index);
    if (done) {
        // Stopped before the signal, so a handler may call play again.
        stop();
        emit finished();
    }
}
