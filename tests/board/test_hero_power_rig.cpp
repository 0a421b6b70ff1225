/*
 * Checks HeroPowerRig in two ways: the static mapping from game counters to levels and stages, and
 * the effects called on a rig that has no action to play. In the second case the callbacks must
 * still arrive, in order, before the call returns, so that game logic waiting on an impact isn't
 * held up. A shared list records the order in which they fire.
 */
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/board/hero_power/hero_power_rig.h"

#include <QTest>

class TestHeroPowerRig : public QObject {
    Q_OBJECT
private slots:
    // The clock is a singleton, so it is reset before each test to keep time from leaking between
    // them.
    void init() { FrameClock::instance().reset(); }

    void levels_and_stages() {
        // Awakening is shifted up by one and kept within 1 to 3: 0 gives 1, 1 gives 2, and -3 and
        // 9 stop at the ends.
        QCOMPARE(HeroPowerRig::level_for_awakening(-3), 1);
        QCOMPARE(HeroPowerRig::level_for_awakening(0), 1);
        QCOMPARE(HeroPowerRig::level_for_awakening(1), 2);
        QCOMPARE(HeroPowerRig::level_for_awakening(9), 3);
        QCOMPARE(HeroPowerRig::stage_for(0, false), 1);
        QCOMPARE(HeroPowerRig::stage_for(5, false), 2);
        QCOMPARE(HeroPowerRig::stage_for(10, false), 3);
        // Corruption sets stage 4 whatever the count is; a count of 0 would otherwise give stage
        // 1.
        QCOMPARE(HeroPowerRig::stage_for(0, true), 4);
    }

    void an_action_not_offered_shows_its_impacts_at_once() {
        HeroPowerRig rig;
        QStringList hits;
        // Each callback appends its name to hits by reference, so the list must outlive the
        // callbacks.
        const auto hit = [&hits](const char* what) { return OnceCallback([&hits, what] { hits << what; }); };
        Task<> arrow = rig.fire_arrow_at(QPointF(1, 2), hit("arrow"));
        QVERIFY(arrow.is_done());
        // Only "left" carries the true flag, so "adjacent killed" is expected once at the end and
        // "primary killed" not at all.
        QList<HitTarget> adjacent{{QPointF(), hit("left"), true}, {QPointF(), hit("right"), false}};
        Task<> beam = rig.fire_purifying_beam({QPointF(), hit("primary"), false}, adjacent,
                                              hit("primary killed"), hit("adjacent killed"));
        QVERIFY(beam.is_done());
        QCOMPARE(hits, QStringList({"arrow", "primary", "left", "right", "adjacent killed"}));

        // The spore hooks in the figure's order; one arrival per orb, at most four.
        hits.clear();
        // The arguments are passed as applied, neighbours, hosts, but they fire as applied, hosts,
        // neighbours.
        Task<> spores =
            rig.cast_inoculate_spores(QPointF(), {}, hit("applied"), hit("neighbours"), hit("hosts"));
        QVERIFY(spores.is_done());
        // Six orbs are asked for, yet the list below expects four "orb" entries after a single
        // "damage".
        Task<> harvest = rig.fire_biological_harvest(QPointF(), QPointF(), 6, hit("damage"),
                                                     RepeatCallback([&hits] { hits << "orb"; }));
        QVERIFY(harvest.is_done());
        QCOMPARE(hits, QStringList({"applied", "hosts", "neighbours", "damage", "orb", "orb", "orb", "orb"}));

        rig.set_facing(false);
        QVERIFY(!rig.is_local_bottom_player);
        QCOMPARE(rig.medallion_diameter(), 0.0);
    }
};

VD_TEST(TestHeroPowerRig)
#include "test_hero_power_rig.moc"
