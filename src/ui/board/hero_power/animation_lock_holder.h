#pragma once
// What holds the match clock still while an animation plays: a nesting count of locks without
// identity. Each holder gives back exactly the locks it took; a pop never goes below zero.
class AnimationLockHolder {
public:
    virtual ~AnimationLockHolder() = default;
    virtual void push_animation_lock() = 0;
    virtual void pop_animation_lock() = 0;
    // Every reset of the locks starts a new generation. A holder that remembers the generation it
    // took its lock in gives it back through pop_animation_lock_of, and a lock a reset dropped then
    // takes nothing from the locks of the new generation.
    virtual int animation_lock_generation() const { return 0; }
    void pop_animation_lock_of(int generation) {
        if (generation == animation_lock_generation()) {
            pop_animation_lock();
        }
    }
};
