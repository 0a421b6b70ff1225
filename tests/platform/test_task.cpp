/*
 * Drives coroutine tasks with a frame clock stepped by hand, so no test waits for real time, and
 * logs when they resume. A task runs inside the call up to its first wait; later steps of the
 * clock carry it on. Much of the checking is about ownership: a task ends with its owner, which
 * can be the object whose member it is, one named through bind_to(), or the owner of the task that
 * started it.
 */
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/once_callback.h"
#include "platform/time/task.h"
#include "platform/time/tween.h"
#include "support/test_registry.h"

#include <QTest>
#include <memory>

namespace {

class Emitter : public QObject {
    Q_OBJECT
signals:
    void ping();
    void hit(int amount, const QString& who);
    void ready(const QString& name);
};

// Something a task holds and whose end shows that its frame was destroyed.
struct Probe {
    int* destroyed;
    ~Probe() { ++*destroyed; }
};

// A rig-like owner: one action at a time, later requests poll frame by frame.
class Actor : public QObject {
    Q_OBJECT
public:
    // Must be set before act() is called, which writes through it from its first run.
    QStringList* log = nullptr;
    bool busy = false;

    Task<> act(QString name, double seconds) {
        // A loop, not a single test: several tasks may wait for the same release, and whichever
        // resumes first takes busy again. No wait lies between the check and the assignment, so no
        // other task can slip in.
        while (busy) {
            co_await wait_next_frame();
        }
        busy = true;
        *log << name + " begins";
        co_await wait_seconds(seconds);
        busy = false;
        *log << name + " ends";
    }

    Task<int> count_frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await wait_next_frame();
        }
        co_return frames;
    }

    Task<> wait_then(double seconds, OnceCallback on_done, int* probe_count) {
        // Lives in the coroutine frame, so the count rises when the frame goes, whether the task
        // finished or was cancelled mid-wait.
        Probe probe{probe_count};
        co_await wait_seconds(seconds);
        on_done();
    }
};

// Both references must stay valid while the task can still resume. Destroying the actor is
// allowed, since it is also this task's owner and ends it.
Task<> sequence(Actor& actor, QStringList& log) {
    co_await actor.act("first", 0.1);
    log << "sequence resumed";
    co_await actor.act("second", 0.1);
}

Task<> poll_until_free(Actor& actor, QString name) {
    co_await wait_next_frame();
    co_await actor.act(name, 0.1);
}

// A free coroutine: it belongs to the owner of the task that started it.
Task<> inner_step(bool& finished) {
    co_await wait_seconds(0.2);
    finished = true;
}

} // namespace

class TestTask : public QObject {
    Q_OBJECT
    FrameClock& clock = FrameClock::instance();
    static constexpr double FRAME = 1.0 / 60.0;

    Task<> log_after(QStringList& log, double seconds, QString text) {
        co_await wait_seconds(seconds);
        log << text;
    }

    // wait is taken by value so that it lives in the task's frame while suspended. As a member,
    // the task belongs to the test object and outlives an actor destroyed in a test.
    template <typename Await> Task<> on_signal(QStringList& log, QString name, Await wait) {
        co_await std::move(wait);
        log << name;
    }

private slots:
    // Qt Test runs this before each test function; the clock is one shared instance, so it has to
    // start afresh.
    void init() { clock.reset(); }

    void a_task_runs_until_its_first_wait_within_the_call() {
        QStringList log;
        Actor actor;
        actor.log = &log;
        const Task<> task = actor.act("a", 0.28);
        QCOMPARE(log, QStringList{"a begins"});
        QVERIFY(!task.is_done());
        // 16 frames make 0.2667 s, still short of 0.28 s.
        for (int frame = 1; frame <= 16; ++frame) {
            clock.step(FRAME);
        }
        QCOMPARE(log.size(), 1);
        clock.step(FRAME); // the 17th frame ends at 0.2833 s
        QCOMPARE(log, (QStringList{"a begins", "a ends"}));
        QVERIFY(task.is_done() && !task.is_cancelled());
    }

    void tasks_waiting_on_one_signal_resume_in_the_order_they_waited() {
        Emitter emitter;
        QStringList log;
        std::optional<std::tuple<int, QString>> got;
        // This lambda takes what it uses as parameters: those are kept in the coroutine frame,
        // while captures would stay in the lambda object and be lost with it.
        auto catch_hit = [](Emitter& e, std::optional<std::tuple<int, QString>>& out) -> Task<> {
            out = co_await wait_signal(&e, &Emitter::hit);
        };
        catch_hit(emitter, got);
        on_signal(log, "second", wait_signal(&emitter, &Emitter::hit));
        on_signal(log, "third", wait_signal(&emitter, &Emitter::hit));
        emit emitter.hit(7, "bishop");
        QVERIFY(log.isEmpty()); // never inside the emission
        emit emitter.hit(8, "ignored");
        clock.step(FRAME);
        QCOMPARE(log, (QStringList{"second", "third"}));
        QVERIFY(got);
        QCOMPARE(std::get<0>(*got), 7);
        QCOMPARE(std::get<1>(*got), QStringLiteral("bishop"));
    }

    void a_signal_wait_ends_empty_when_its_sender_is_destroyed() {
        auto emitter = std::make_unique<Emitter>();
        // The outer optional tells whether the task resumed, the inner whether the signal came.
        // ping carries no arguments, so its wait gives a bool, and pinged starts true so that
        // false must come from the resumed task.
        std::optional<std::optional<QString>> got;
        bool pinged = true;
        auto wait_ready = [](Emitter* e, std::optional<std::optional<QString>>& out) -> Task<> {
            out = co_await wait_signal(e, &Emitter::ready);
        };
        auto wait_ping = [](Emitter* e, bool& out) -> Task<> {
            out = co_await wait_signal(e, &Emitter::ping);
        };
        wait_ready(emitter.get(), got);
        wait_ping(emitter.get(), pinged);
        emitter.reset();
        clock.step(FRAME);
        QVERIFY(got && !*got);
        QVERIFY(!pinged);
    }

    void a_task_whose_owner_is_destroyed_mid_wait_never_resumes() {
        auto actor = std::make_unique<Actor>();
        QObject receiver;
        int probes = 0;
        bool called = false;
        const Task<> task = actor->wait_then(0.1, OnceCallback(&receiver, [&] { called = true; }), &probes);
        QStringList log;
        actor->log = &log;
        sequence(*actor, log); // a chain of tasks of the same owner: none of them resumes
        Emitter emitter;
        // This listener must still log once the clock moves: the actor's end stops its own tasks
        // and not the others.
        on_signal(log, "listener of another owner", wait_signal(&emitter, &Emitter::ping));
        auto listen = [](Actor& a, Emitter& e) -> Task<> {
            co_await wait_signal(&e, &Emitter::ping);
            *a.log << "never either";
        };
        listen(*actor, emitter);
        actor.reset();
        QCOMPARE(probes, 1); // its frame, with what it held, is gone at once
        emit emitter.ping();
        clock.advance(1.0, 0.1);
        QVERIFY(!called);
        QVERIFY(task.is_done() && task.is_cancelled());
        qDebug() << log;
        QCOMPARE(log, (QStringList{"first begins", "listener of another owner"}));
    }

    void a_task_whose_owner_goes_while_it_runs_ends_at_its_next_wait() {
        auto owner = std::make_unique<QObject>();
        QStringList log;
        auto body = [](std::unique_ptr<QObject>& o, QStringList& out) -> Task<> {
            co_await bind_to(o.get());
            // The owner dies while its task is running, and a frame cannot be destroyed under its
            // own running code, so the ending waits for the next co_await.
            o.reset();
            out << "still in the same call";
            co_await wait_next_frame();
            out << "never";
        };
        body(owner, log);
        clock.advance(0.1, FRAME);
        QCOMPARE(log, QStringList{"still in the same call"});
    }

    void an_awaited_task_resumes_its_caller_before_a_task_polling_on_the_next_frame() {
        QStringList log;
        Actor actor;
        actor.log = &log;
        sequence(actor, log);
        poll_until_free(actor, "poller");
        // When "first" ends, its caller resumes and sets busy again through "second" before the
        // poller looks, so the poller has to wait for both.
        clock.advance(0.5, FRAME);
        QCOMPARE(log, (QStringList{"first begins", "first ends", "sequence resumed", "second begins",
                                   "second ends", "poller begins", "poller ends"}));
    }

    void awaiting_a_task_gives_its_result_or_a_default_when_it_was_cancelled() {
        auto worker = std::make_unique<Actor>();
        QObject caller;
        std::vector<int> results;
        // run is started from outer's task and so belongs to caller, not to the worker it points
        // to. That lets it live on when the worker goes.
        auto run = [](Actor* w, std::vector<int>& out) -> Task<> {
            out.push_back(co_await w->count_frames(2));
            out.push_back(co_await w->count_frames(50));
        };
        auto outer = [&](QObject& c) -> Task<> {
            co_await bind_to(&c);
            co_await run(worker.get(), results);
        };
        outer(caller);
        clock.advance(0.1, FRAME);
        QCOMPARE(results, std::vector<int>{2});
        worker.reset(); // the awaited task goes; its caller carries on
        clock.step(FRAME);
        // 0 is the default int given for the cancelled count_frames(50). About six frames had
        // passed, enough for the count of 2 but not for that of 50.
        QCOMPARE(results, (std::vector<int>{2, 0}));
    }

    void a_task_whose_caller_is_gone_runs_on_alone() {
        auto caller = std::make_unique<QObject>();
        Actor actor;
        QStringList log;
        actor.log = &log;
        auto outer = [](QObject* c, Actor& a, QStringList& out) -> Task<> {
            co_await bind_to(c);
            co_await a.act("action", 0.2);
            out << "caller resumed";
        };
        outer(caller.get(), actor, log);
        // The action belongs to the actor and needs 0.2 s; the caller goes at 0.1 s, and the clock
        // then runs on to 0.4 s.
        clock.step(0.1);
        caller.reset();
        clock.advance(0.3, 0.1);
        QCOMPARE(log, (QStringList{"action begins", "action ends"}));
        QVERIFY(!actor.busy);
    }

    void a_free_coroutine_belongs_to_the_owner_of_the_task_that_started_it() {
        auto owner = std::make_unique<QObject>();
        bool finished = false;
        bool unbound_finished = false;
        auto outer = [](QObject* o, bool& f) -> Task<> {
            co_await bind_to(o);
            inner_step(f); // not awaited: runs on its own, with the same owner
            // Keeps outer waiting while inner_step runs, so that the owner goes with both still
            // suspended.
            co_await wait_seconds(10.0);
        };
        outer(owner.get(), finished);
        inner_step(unbound_finished); // started outside any task: no owner
        owner.reset();
        clock.advance(0.5, 0.1);
        QVERIFY(!finished);
        QVERIFY(unbound_finished);
    }

    void bind_to_a_gone_owner_ends_the_task_there() {
        QStringList log;
        QPointer<QObject> gone;
        auto body = [](QObject* o, QStringList& out) -> Task<> {
            co_await bind_to(o);
            out << "never";
        };
        body(gone, log);
        QVERIFY(log.isEmpty());
    }

    void a_task_can_wait_for_a_tween_to_end() {
        QObject owner;
        double weight = 0.0;
        std::vector<bool> ends;
        auto* finishing = Tween::create(&owner);
        finishing->method([&](double v) { weight = v; }, 0.0, 1.0, 0.1);
        QPointer<Tween> killed = Tween::create(&owner);
        killed->interval(1.0);
        auto wait_for = [](Tween* t, std::vector<bool>& out) -> Task<> {
            out.push_back(co_await wait_tween(t));
        };
        wait_for(finishing, ends);
        wait_for(killed, ends);
        clock.step(0.05);
        killed->kill();
        QVERIFY(ends.empty());
        clock.step(0.05);
        QCOMPARE(weight, 1.0);
        // false is for the tween killed at 0.05 s, true for the one that ran its full 0.1 s,
        // although that one was waited for first.
        QCOMPARE(ends, (std::vector<bool>{false, true})); // in the order they ended
        wait_for(nullptr, ends);                          // nothing to wait for: at once
        QCOMPARE(ends.back(), false);
    }

    void a_zero_second_wait_still_waits_for_the_next_frame() {
        QStringList log;
        log_after(log, 0.0, "later");
        // Zero seconds have already passed, yet the wait must not end inside the call that began
        // it.
        QVERIFY(log.isEmpty());
        clock.step(FRAME);
        QCOMPARE(log, QStringList{"later"});
    }
};

VD_TEST(TestTask)
#include "test_task.moc"
