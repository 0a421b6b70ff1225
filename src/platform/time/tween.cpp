/*
 * Moves the running tweens forward once per clock frame, then ends and deletes them. The builder
 * calls fill a list of groups whose tracks run together; ease, delay and from act on the track
 * added last. TweenRunner passes each frame's dt to Tween::advance, which spends it on the current
 * group through advance_group and carries the rest into the next group or loop. Tween::end changes
 * the state once and notifies the TweenWait objects. While its loop runs, the runner deletes
 * nothing, so a step may kill its own tween.
 */
#include "platform/time/tween.h"

#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"

#include <QMetaProperty>
#include <algorithm>

namespace {

// Frames are sums of rounded steps: seven steps of 1/60 s must complete a 0.11 s step.
constexpr double EPSILON = 1e-9;

class PropertyTrack : public TweenTrack {
public:
    // Looks the property up once. With a null target or an unknown name _property stays invalid
    // and writable() is false: the step still takes its time in the group but writes nothing.
    PropertyTrack(QObject* target, const char* name, const QVariant& to) : _target(target), _to(to) {
        if (target) {
            const int index = target->metaObject()->indexOfProperty(name);
            if (index >= 0) {
                _property = target->metaObject()->property(index);
            } else {
                qWarning("Tween: %s has no property %s", target->metaObject()->className(), name);
            }
        }
    }

    void begin() override {
        if (!writable()) {
            return;
        }
        // A start given through from() is kept. Otherwise the value is read here, not when the
        // step was added, so the result of an earlier step becomes the start of this one.
        if (!_from.isValid()) {
            _from = _property.read(_target);
        }
        // Converting once here spares lerp_variant a conversion on every frame: a target given as
        // int 5 for a double property becomes 5.0.
        if (QVariant converted = _to;
            _to.metaType() != _from.metaType() && converted.convert(_from.metaType())) {
            _to = converted; // a target that does not convert is written as given at the end
        }
    }
    void apply(double weight) override {
        if (writable()) {
            _property.write(_target, lerp_variant(_from, _to, weight));
        }
    }
    void end() override {
        if (writable()) {
            _property.write(_target, _to);
        }
    }
    void set_from(const QVariant& value) override {
        _from = value;
        _from_given = true;
    }
    void restart() override {
        TweenTrack::restart();
        // A single step that read 0 and moved to 10 reads 10 in its second run and shows no
        // motion, unless another step moves the value back or from() gave the start.
        if (!_from_given) {
            _from = QVariant();
        }
    }

private:
    bool writable() const { return _target && _property.isValid(); }

    QPointer<QObject> _target;
    QMetaProperty _property;
    QVariant _from;
    bool _from_given = false;
    QVariant _to;
};

class CallbackTrack : public TweenTrack {
public:
    // _has_context tells a call made without a context, which needs no check, from one whose
    // context has been destroyed; the QPointer is null in both cases.
    CallbackTrack(QObject* context, std::function<void()> call)
        : _context(context), _has_context(context != nullptr), _call(std::move(call)) {}

    void begin() override {
        if (_call && (!_has_context || _context)) {
            auto call = _call; // the tween may be destroyed from inside the call
            call();
        }
    }

private:
    QPointer<QObject> _context;
    bool _has_context;
    std::function<void()> _call;
};

} // namespace

// Advances every running tween in the clock's Tweens phase and deletes those that ended.
class TweenRunner {
public:
    static TweenRunner& instance() {
        static TweenRunner* runner = new TweenRunner(); // lives for the whole run, like the clock
        return *runner;
    }

    void add(Tween* tween) { _tweens.push_back(tween); }
    // A tween deleted by someone else (deleteLater) leaves an empty place, skipped and swept.
    void forget(Tween* tween) {
        std::replace(_tweens.begin(), _tweens.end(), tween, static_cast<Tween*>(nullptr));
    }

    // A null owner matches only tweens created without one. A tween whose owner was destroyed also
    // holds a null _owner, but is_running() rules it out.
    Tween* find(QObject* owner, const QByteArray& kind) const {
        for (Tween* tween : _tweens) {
            if (tween && tween->is_running() && tween->_owner == owner &&
                tween->_has_owner == (owner != nullptr) && tween->_kind == kind) {
                return tween;
            }
        }
        return nullptr;
    }

private:
    TweenRunner() {
        // The last function tells whether entries remain. It also counts ended tweens and emptied
        // places until delete_ended() sweeps them.
        FrameClock::instance().set_phase(
            FrameClock::Phase::Tweens, [this](double dt) { run(dt); }, [this] { drop_all(); },
            [this] { return !_tweens.empty(); });
    }

    void run(double dt) {
        // While this is set, drop_all() only kills; deleting there would destroy a tween whose
        // advance() may still be on the stack.
        _running = true;
        // Tweens created while this runs are appended and held back by their first frame.
        for (size_t i = 0; i < _tweens.size(); ++i) {
            if (Tween* tween = _tweens[i]) {
                tween->advance(dt);
            }
        }
        _running = false;
        delete_ended();
    }

    // Takes the ended tweens off the list before deleting any, because a destructor wakes tasks
    // and emits destroyed(), and code run from there may add tweens and change _tweens. A tween
    // that lost its owner is also collected here, and its destructor tells the waits.
    void delete_ended() {
        std::vector<Tween*> ended;
        std::erase_if(_tweens, [&](Tween* tween) {
            if (tween && tween->is_running()) {
                return false;
            }
            if (tween) {
                ended.push_back(tween);
            }
            return true;
        });
        for (Tween* tween : ended) {
            tween->_owned_by_runner = false;
            delete tween;
        }
    }

    void drop_all() {
        for (size_t i = 0; i < _tweens.size(); ++i) {
            if (Tween* tween = _tweens[i]) {
                tween->kill();
            }
        }
        if (!_running) {
            delete_ended();
        }
    }

    std::vector<Tween*> _tweens;
    bool _running = false;
};

double Tween::Group::length() const {
    double length = 0.0;
    for (const auto& track : tracks) {
        // Tracks of 0.11 s without delay and 0.10 s with a delay of 0.05 s give a group of 0.15 s.
        length = std::max(length, track->delay + track->duration);
    }
    return length;
}

Tween* Tween::create(QObject* owner, const QByteArray& kind) {
    if (!kind.isEmpty()) {
        // Killing only marks the old tween, which the runner deletes later; find() stops returning
        // it at once.
        if (Tween* running = find(owner, kind)) {
            running->kill();
        }
    }
    auto* tween = new Tween(owner, kind);
    TweenRunner::instance().add(tween);
    FrameClock::instance().request_frame();
    return tween;
}

Tween* Tween::find(QObject* owner, const QByteArray& kind) {
    return TweenRunner::instance().find(owner, kind);
}

Tween::Tween(QObject* owner, const QByteArray& kind)
    : _owner(owner), _has_owner(owner != nullptr), _kind(kind),
      _first_frame(FrameClock::instance().frame_count() + 1), _created_at(FrameClock::instance().now()) {}

Tween::~Tween() {
    end(State::Killed); // wakes tasks still waiting
    if (_owned_by_runner) {
        TweenRunner::instance().forget(this);
    }
}

// A new group starts unless parallel() or set_parallel() joins the step to the last one; the very
// first step opens a group in any case. A negative or NaN duration becomes 0. _last points at the
// track itself, which stays in place when the vectors grow.
Tween& Tween::add(std::unique_ptr<TweenTrack> track, double seconds) {
    track->duration = seconds > 0.0 ? seconds : 0.0;
    track->easing = _easing;
    _last = track.get();
    if (_groups.empty() || !(_join_next || _join_all)) {
        _groups.emplace_back();
    }
    _groups.back().tracks.push_back(std::move(track));
    _join_next = false;
    return *this;
}

Tween& Tween::property(QObject* target, const char* name, const QVariant& to, double seconds) {
    return add(std::make_unique<PropertyTrack>(target, name, to), seconds);
}

Tween& Tween::interval(double seconds) {
    return add(std::make_unique<TweenTrack>(), seconds);
}

Tween& Tween::callback(std::function<void()> call) {
    return callback(nullptr, std::move(call));
}

Tween& Tween::callback(QObject* context, std::function<void()> call) {
    return add(std::make_unique<CallbackTrack>(context, std::move(call)), 0.0);
}

Tween& Tween::ease(Easing curve) {
    if (_last) {
        _last->easing = curve;
    }
    return *this;
}

Tween& Tween::delay(double seconds) {
    if (_last) {
        _last->delay = seconds > 0.0 ? seconds : 0.0;
    }
    return *this;
}

Tween& Tween::from(const QVariant& start) {
    if (_last) {
        _last->set_from(start);
    }
    return *this;
}

Tween& Tween::parallel() {
    _join_next = true;
    return *this;
}

Tween& Tween::set_parallel(bool together) {
    _join_all = together;
    return *this;
}

Tween& Tween::chain() {
    _join_next = false;
    _join_all = false;
    return *this;
}

Tween& Tween::set_loops(int count) {
    // A negative count becomes 0 and so means looping without end.
    _loops = std::max(0, count);
    return *this;
}

Tween& Tween::set_easing(Easing curve) {
    _easing = curve;
    return *this;
}

void Tween::kill() {
    end(State::Killed);
}

bool Tween::is_paused() {
    return _has_owner && _owner_check.holds(_owner.data());
}

void Tween::advance(double dt) {
    if (!is_running()) {
        return;
    }
    if (owner_gone()) {
        end(State::Killed);
        return;
    }
    if (FrameClock::instance().frame_count() < _first_frame || is_paused()) {
        return;
    }
    if (!_advanced) {
        // Made between frames of the real-time clock: only the time since then counts.
        _advanced = true;
        // For a tween made at 10.000 s and first advanced at 10.010 s with dt 0.016, only 0.010 s
        // counts. The inner maximum prevents a negative step if the creation time lies after the
        // frame's time.
        dt = std::min(dt, std::max(0.0, FrameClock::instance().time() - _created_at));
    }
    _group_time += dt;
    while (is_running()) {
        if (_group >= _groups.size()) {
            // An endless tween does not count its runs. With set_loops(3) the counter reaches 3
            // after the third run and the tween finishes. A tween without steps arrives here on
            // its first advance.
            if (_loops != 0 && ++_loops_done >= _loops) {
                end(State::Finished);
                return;
            }
            double length = 0.0;
            for (Group& group : _groups) {
                length += group.length();
                for (auto& track : group.tracks) {
                    track->restart();
                }
            }
            _group = 0;
            if (length <= EPSILON) {
                _group_time = 0.0;
                return; // a loop that takes no time runs once a frame, never endlessly within one
            }
            // Leftover time stays in _group_time: 0.12 s spent on a 0.10 s loop starts the next
            // run at 0.02 s, in this same frame.
            continue;
        }
        if (!advance_group(_group) || !is_running()) {
            return; // the group goes on next frame, or a step ended the tween
        }
        const double length = _groups[_group].length();
        // Seven frames of 1/60 s on a 0.11 s group leave about 0.0067 s for the next. A group may
        // complete up to EPSILON early, so the rest is kept from going below zero.
        _group_time = std::max(0.0, _group_time - length);
        ++_group;
    }
}

bool Tween::advance_group(size_t group) {
    bool all_done = true;
    // Steps may be added (and the tween killed, or its owner destroyed) from inside a step; the
    // list of groups may then move, so the group is looked up anew for every step.
    for (size_t i = 0; i < _groups[group].tracks.size(); ++i) {
        TweenTrack* track = _groups[group].tracks[i].get();
        if (track->done) {
            continue;
        }
        // With a delay of 0.1 s and a duration of 0.2 s, group time 0.15 s gives local 0.05 s and
        // a weight of 0.25 before easing.
        const double local = _group_time - track->delay;
        if (local < -EPSILON) {
            all_done = false;
            continue;
        }
        if (!track->started) {
            track->started = true;
            track->begin();
            // begin() may run a callback that kills the tween or destroys its owner. After a kill,
            // end() does nothing more; after a lost owner it notifies the waits now.
            if (!is_running() || owner_gone()) {
                end(State::Killed);
                return false;
            }
        }
        // A step of zero duration ends in the frame it starts, so the division below never meets
        // 0. end() writes the exact target instead of an eased value close to it.
        if (local >= track->duration - EPSILON) {
            track->done = true;
            track->end();
        } else {
            track->apply(::ease(track->easing, local / track->duration));
            all_done = false;
        }
        if (!is_running() || owner_gone()) {
            end(State::Killed);
            return false;
        }
    }
    return all_done;
}

void Tween::end(State state) {
    if (_state != State::Running) {
        return;
    }
    // Set before the signal and the wakes, so a kill() from a slot of finished returns at the
    // check above and the outcome cannot change.
    _state = state;
    const bool finished_normally = state == State::Finished;
    if (finished_normally) {
        emit finished();
    }
    std::vector<TweenWait*> waits = std::move(_waits);
    _waits.clear();
    for (TweenWait* wait : waits) {
        wait->tween_ended(finished_normally);
    }
}

TweenWait::TweenWait(Tween* tween)
    : _tween(tween), _finished(tween && tween->_state == Tween::State::Finished) {}

TweenWait::~TweenWait() {
    // A wait destroyed before its tween ends must leave the list, or end() would call a dead
    // object.
    if (_registered && _tween) {
        std::erase(_tween->_waits, this);
    }
}

// The tween must not be null; the pointer is not tested here.
void TweenWait::register_with_tween() {
    _tween->_waits.push_back(this);
    _registered = true;
}

void TweenWait::tween_ended(bool finished) {
    // With the flag cleared the destructor leaves the tween's list alone. The result is stored
    // before the wake, so the resumed task can read it.
    _registered = false;
    _finished = finished;
    TaskScheduler::instance().wake(_core, _wait);
}
