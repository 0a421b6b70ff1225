#pragma once
// What holds the match clock still while an animation plays: a nesting count of locks without
// identity. Each holder gives back exactly the locks it took; a pop never goes below zero.
class AnimationLockHolder {
public:
    virtual ~AnimationLockHolder() = default;
    virtual void push_animation_lock() = 0;
    virtual void pop_animation_lock() = 0;
};
