#pragma once
// A property animation on the frame clock. Steps run one after another; a step added after
// parallel() runs together with the previous one, and after set_parallel() all following steps
// do, until chain(). Each step has a duration, an easing curve and a delay; a group of steps
// lasts as long as its longest step, and time left over at the end of a group carries into the
// next, so sequences keep time at any frame rate.
//
//     Tween::create(this, "hover")
//         ->property(this, "scale", QPointF(1.22, 1.22), 0.11).ease(Easing::BackOut)
//         .parallel().property(this, "rotation", 0.0, 0.10).ease(Easing::QuadOut);
//
// A tween is bound to its owner: it stops (without `finished`) when the owner is destroyed, and
// does not advance while an owner that is Pausable is not processing (an element off screen). It
// first advances in the frame after the one that created it. Once it has finished or was killed
// it is deleted by the clock: keep it in a QPointer.
#include "platform/time/easing.h"
#include "platform/time/pausable.h"
#include "platform/time/tween_track.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class TweenWait;

class Tween : public QObject {
    Q_OBJECT
public:
    // A new running tween. With a non-empty `kind`, a running tween of the same owner and kind is
    // killed first (one hover lift, one aim animation at a time).
    static Tween* create(QObject* owner, const QByteArray& kind = {});
    // The running tween of that owner and kind, or null.
    static Tween* find(QObject* owner, const QByteArray& kind);

    // A Qt property of `target`, from its value when the step starts to `to`.
    Tween& property(QObject* target, const char* name, const QVariant& to, double seconds);
    // A value read and written through accessors of `target` (member functions or callables taking
    // the target), from its value when the step starts.
    template <typename Target, typename Get, typename Set, typename T>
    requires std::derived_from<Target, QObject> Tween& value(Target* target, Get get, Set set, const T& to,
                                                             double seconds) {
        using V = std::decay_t<std::invoke_result_t<Get, Target*>>; // the getter's type, not the literal's
        return add(std::make_unique<ValueTrack<V>>(
                       target, [target, get] { return static_cast<V>(std::invoke(get, target)); },
                       [target, set](const V& v) { std::invoke(set, target, v); }, static_cast<V>(to)),
                   seconds);
    }
    // A value fed to a routine on every update, from `from` to `to`; nothing once `context` (when
    // given) is gone.
    template <typename Set, typename T>
    Tween& method(QObject* context, Set set, const T& from, const std::type_identity_t<T>& to,
                  double seconds) {
        auto track = std::make_unique<ValueTrack<T>>(
            context, std::function<T()>{}, [set](const T& v) { std::invoke(set, v); }, to);
        track->set_from_value(from);
        return add(std::move(track), seconds);
    }
    template <typename Set, typename T>
    Tween& method(Set set, const T& from, const std::type_identity_t<T>& to, double seconds) {
        return method(nullptr, std::move(set), from, to, seconds);
    }
    // A pause.
    Tween& interval(double seconds);
    // A call; with a context, skipped once the context is gone.
    Tween& callback(std::function<void()> call);
    Tween& callback(QObject* context, std::function<void()> call);

    // The last step's easing curve, delay within its group and start value.
    Tween& ease(Easing curve);
    Tween& delay(double seconds);
    Tween& from(const QVariant& start);
    template <typename T> Tween& from(const T& start) { return from(QVariant::fromValue(start)); }

    Tween& parallel();
    Tween& set_parallel(bool together = true);
    Tween& chain();
    // Runs the steps `count` times in all, or without end for 0 (a breathing figure, a pulse); a
    // looping tween stops with its owner or kill(), and `finished` comes after the last run. Each
    // run reads again the start values that were not given.
    Tween& set_loops(int count = 0);
    int loops() const { return _loops; }
    // The easing curve of the steps added from now on (linear unless set).
    Tween& set_easing(Easing curve);

    // Stops where it stands, without `finished`; waiting tasks resume with false.
    void kill();
    // Neither finished nor killed, and its owner (if it has one) still exists.
    bool is_running() const { return _state == State::Running && !owner_gone(); }
    QObject* owner() const { return _owner; }

signals:
    void finished();

private:
    friend class TweenRunner;
    friend class TweenWait;
    enum class State { Running, Finished, Killed };
    struct Group {
        std::vector<std::unique_ptr<TweenTrack>> tracks;
        double length() const;
    };

    Tween(QObject* owner, const QByteArray& kind);
    ~Tween() override;
    Tween& add(std::unique_ptr<TweenTrack> track, double seconds);
    // One frame: false while it is held back (paused, or created in this frame).
    void advance(double dt);
    bool advance_group(size_t group);
    bool owner_gone() const { return _has_owner && !_owner; }
    bool is_paused();
    void end(State state);

    QPointer<QObject> _owner;
    bool _has_owner;
    Pausable::OwnerCheck _owner_check;
    QByteArray _kind;
    std::vector<Group> _groups;
    TweenTrack* _last = nullptr;
    size_t _group = 0;
    double _group_time = 0.0;
    bool _join_next = false;
    bool _join_all = false;
    Easing _easing = Easing::Linear;
    int _loops = 1;
    int _loops_done = 0;
    State _state = State::Running;
    quint64 _first_frame;
    double _created_at;
    bool _advanced = false;
    std::vector<TweenWait*> _waits;
    bool _owned_by_runner = true;
};
