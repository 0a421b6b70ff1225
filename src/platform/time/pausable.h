#pragma once
// An owner whose clock-driven work pauses while it is not active: a screen element off screen.
// Tweens and frame callbacks bound to such an owner do not advance while is_processing() is false.
#include <QObject>

class Pausable {
public:
    virtual ~Pausable() = default;
    virtual bool is_processing() const = 0;

    // Whether the work bound to one owner is held now. The owner's Pausable is looked up on the
    // first check, not when the work is bound: an owner may bind work in its constructor, before
    // it is a Pausable.
    class OwnerCheck {
    public:
        bool holds(QObject* owner) {
            if (!_known) {
                _pausable = dynamic_cast<Pausable*>(owner);
                _known = true;
            }
            return _pausable && !_pausable->is_processing();
        }

    private:
        Pausable* _pausable = nullptr;
        bool _known = false;
    };
};
