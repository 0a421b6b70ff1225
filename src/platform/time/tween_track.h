#pragma once
// One step of a tween: a value that moves from a start to a target over its duration along an
// easing curve, a callback, or a pause. A step starts after its delay within its group; a value
// step reads its start value then, unless it was given one.
#include "platform/time/easing.h"
#include "platform/time/value_lerp.h"

#include <QPointer>
#include <functional>
#include <optional>

class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    // Starting: reads the start value (value steps) or runs (callback steps).
    virtual void begin() {}
    // Moves to the blend `weight` of start and target (already eased).
    virtual void apply(double) {}
    // Lands exactly on the target.
    virtual void end() {}
    // Replaces the start value (a value of the step's own type, or one that converts to it).
    virtual void set_from(const QVariant&) {}
    // Makes the step ready to run again (the tween loops): a start value read when it began is
    // read again, one given stays.
    virtual void restart() {
        started = false;
        done = false;
    }

    double delay = 0.0;
    double duration = 0.0;
    Easing easing = Easing::Linear;
    bool started = false;
    bool done = false;
};

// A value reached through a setter, with an optional getter for the start; the step does nothing
// once its target (when it has one) is gone.
template <typename T> class ValueTrack : public TweenTrack {
public:
    ValueTrack(QObject* target, std::function<T()> get, std::function<void(const T&)> set, const T& to)
        : _target(target), _has_target(target != nullptr), _get(std::move(get)), _set(std::move(set)),
          _to(to) {}

    void begin() override {
        if (!_from && _get && alive()) {
            _from = _get();
        }
        if (!_from) {
            _from = _to;
        }
    }
    void apply(double weight) override {
        if (alive()) {
            _set(lerp_value(*_from, _to, weight));
        }
    }
    void end() override {
        if (alive()) {
            _set(_to);
        }
    }
    void set_from(const QVariant& value) override {
        if (value.canConvert<T>()) {
            set_from_value(value.value<T>());
        }
    }
    void set_from_value(const T& value) {
        _from = value;
        _from_given = true;
    }
    void restart() override {
        TweenTrack::restart();
        if (!_from_given) {
            _from.reset();
        }
    }

private:
    bool alive() const { return !_has_target || _target; }

    QPointer<QObject> _target;
    bool _has_target;
    std::function<T()> _get;
    std::function<void(const T&)> _set;
    std::optional<T> _from;
    bool _from_given = false;
    T _to;
};
