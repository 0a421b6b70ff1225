/*
 * Checks a callback that runs at most once, however many copies exist and whether it is called or
 * flushed, and that dropping it or losing its owner disarms it.
 */
#include "platform/time/once_callback.h"
#include "support/test_registry.h"

#include <QTest>
#include <memory>

class TestOnceCallback : public QObject {
    Q_OBJECT
private slots:
    void copies_share_one_call() {
        int calls = 0;
        OnceCallback hit([&] { ++calls; });
        OnceCallback copy = hit;
        QVERIFY(copy.is_valid());
        copy();
        hit.flush();
        hit();
        QCOMPARE(calls, 1);
        // The call went through copy, yet hit reports it, so the copies share their state.
        QVERIFY(hit.was_called() && !hit.is_valid());
    }

    void a_dropped_or_ownerless_callback_does_nothing() {
        int calls = 0;
        OnceCallback dropped([&] { ++calls; });
        dropped.drop();
        dropped();
        auto owner = std::make_unique<QObject>();
        OnceCallback orphan(owner.get(), [&] { ++calls; });
        owner.reset();
        QVERIFY(!orphan.is_valid());
        orphan.flush();
        OnceCallback empty;
        QVERIFY(!empty.is_valid());
        empty();
        QCOMPARE(calls, 0);
        QVERIFY(!orphan.was_called());
    }

    void a_callback_that_reenters_itself_runs_once() {
        int calls = 0;
        // Declared empty first so that the lambda can capture self and find the later assignment
        // in it.
        OnceCallback self;
        self = OnceCallback([&] {
            ++calls;
            // The callback must be marked as spent before its function runs, or this would recurse
            // without end.
            self(); // the impact handler triggers the same path again
        });
        self();
        QCOMPARE(calls, 1);
    }
};

VD_TEST(TestOnceCallback)
#include "test_once_callback.moc"
