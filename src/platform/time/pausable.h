#pragma once
// An owner whose clock-driven work pauses while it is not active: a screen element off screen.
// Tweens bound to such an owner do not advance while is_processing() is false.
class Pausable {
public:
    virtual ~Pausable() = default;
    virtual bool is_processing() const = 0;
};
