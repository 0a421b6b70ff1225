/*
 * The deck cannon figure is fed player records on a test stage, and its badge, turret picture,
 * aim, shot timing and sounds are checked. Each test gets its own FigureStage, and bottom() and
 * top() feed a record to one side and return the figure shown there. aim_and_fire_at hands back a
 * Task that moves on only as the test steps frames, so the loops step until it is done and note
 * when signals arrive. The shot itself is seen through shot_fired, shot_impact and the stage's
 * record of sounds played.
 */
#include "platform/scene/element_templates.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/text_element.h"
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/deck_cannon/deck_cannon_hero_power.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using C = DeckCannonHeroPower;

namespace {

QJsonObject cannon(int damage = 1, int shots = 1) {
    return QJsonObject{
        {"hero_class", "CAPITAO_CANGACO"},
        {"hero_power_type", "PASSIVE"},
        {"counters",
         QJsonObject{{"DECK_CANNON", 1}, {"DECK_CANNON_DAMAGE", damage}, {"DECK_CANNON_SHOTS", shots}}}};
}

qint64 turret_key(bool supercharged) {
    // A cache key is equal only for copies of the same picture data, so comparing keys relies on
    // load() handing out one shared picture per path, not reading the file afresh.
    return PictureDrawing::load(QString::fromLatin1(C::TEX_DIR) +
                                (supercharged ? C::SUPERCHARGED_TEX : C::TURRET_TEX))
        .cacheKey();
}

} // namespace

class TestDeckCannonHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    C* bottom(const QJsonObject& player = cannon()) { return _stage->feed_as<C>(_stage->bottom, player); }
    C* top(const QJsonObject& player = cannon()) { return _stage->feed_as<C>(_stage->top, player); }

private slots:
    // Registration is needed once for the whole class and must come before the first figure is fed
    // or instantiated by name.
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    // QTest calls this after a failed test as well, so the old stage is gone before init() builds
    // the next. Figure pointers must not be kept from one test to another.
    void cleanup() { _stage.reset(); }

    void the_tier_shows_on_turret_and_badge_data() {
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("shots");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("supercharged");
        // Damage 0 still shows as 1, the lowest tier.
        QTest::newRow("none") << 0 << 1 << "1"
                              << "#f4e6c8" << false;
        // Damage 7 shows as 4 and uses the supercharged turret, so the badge does not follow the
        // raw number upwards.
        QTest::newRow("7") << 7 << 1 << "4"
                           << "#ff9a4d" << true;
        // Three shots read the same as two: the badge says +1 for extra shots and does not count
        // them.
        QTest::newRow("three shots") << 2 << 3 << "2+1"
                                     << "#ffd166" << true;
        // A second shot alone is enough for the gold badge and the supercharged turret, even at
        // damage 1.
        QTest::newRow("1+1") << 1 << 2 << "1+1"
                             << "#ffd166" << true;
        QTest::newRow("3+1") << 3 << 2 << "3+1"
                             << "#ffd166" << true;
    }
    void the_tier_shows_on_turret_and_badge() {
        QFETCH(int, damage);
        QFETCH(int, shots);
        QFETCH(QString, badge);
        QFETCH(QString, colour);
        QFETCH(bool, supercharged);
        C* figure = bottom(cannon(damage, shots));
        QVERIFY(figure);
        const auto* label = figure->find_as<TextElement>("TierBadge");
        QCOMPARE(label->text(), badge);
        QCOMPARE(label->colour().name(), colour);
        QCOMPARE(figure->find_as<SpriteElement>("TurretPivot/TurretSprite")->picture().cacheKey(),
                 turret_key(supercharged));
        // The five rows have five different badges, so no picture overwrites another.
        _stage->shoot(QStringLiteral("deck_cannon_tier_%1").arg(badge));
    }

    void a_tier_set_before_entering_shows_on_entering() {
        auto* figure = qobject_cast<C*>(ElementTemplates::instance().instantiate("DeckCannonHeroPower"));
        QVERIFY(figure);
        // The order is what is tested: the tier arrives before add_child, and entering the tree
        // must apply it without a further refresh.
        figure->refresh_visual_state(3, 2); // stored only, off the screen
        _stage->tree.root()->add_child(figure);
        QCOMPARE(figure->find_as<TextElement>("TierBadge")->text(), QStringLiteral("3+1"));
        QCOMPARE(figure->find_as<SpriteElement>("TurretPivot/TurretSprite")->picture().cacheKey(),
                 turret_key(true));
    }

    void it_rests_toward_its_side_and_turns_the_short_way() {
        C* figure = bottom();
        C* opponent = top();
        QCOMPARE(figure->find("TurretPivot")->rotation(), 0.0);
        QCOMPARE(opponent->find("TurretPivot")->rotation(), M_PI);
        // A target behind the bottom turret, a little to the left.
        const QPointF behind = figure->global_position() + QPointF(-20, 300);
        double largest = 0;
        Task<> shot = figure->aim_and_fire_at(behind, 1, 0);
        while (!shot.is_done()) {
            _stage->frames(1);
            // The peak is taken after each single frame, since the overshoot has settled by the
            // end; the absolute value covers turns to either side.
            largest = std::max(largest, std::abs(figure->find("TurretPivot")->rotation()));
        }
        QVERIFY(largest < M_PI * 1.08); // the back-out overshoot aside, under half a turn
        Task<> rest = figure->reset_aim_forward();
        _stage->step(0.4);
        QVERIFY(rest.is_done());
        // The angle must come back to 0 itself; a full turn would look the same but fail here.
        QCOMPARE(figure->find("TurretPivot")->rotation(), 0.0);
    }

    void a_shot_fires_then_lands_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("damage");
        QTest::addColumn<double>("fire_pitch");
        QTest::addColumn<double>("hit_pitch");
        // Fire pitch depends on whether the index is even or odd. Hit pitch falls from 1.02 at
        // damage 1 to 0.90 at 3; at that pace it reaches 0.84 at 4, which is also what 9 expects,
        // while -5 sounds like 1.
        QTest::newRow("even, 1") << 0 << 1 << 1.0 << 1.02;
        QTest::newRow("odd, 3") << 1 << 3 << 0.94 << 0.90;
        QTest::newRow("even, 9") << 2 << 9 << 1.0 << 0.84;
        QTest::newRow("odd, negative") << 3 << -5 << 0.94 << 1.02;
    }
    void a_shot_fires_then_lands() {
        QFETCH(int, index);
        QFETCH(int, damage);
        QFETCH(double, fire_pitch);
        QFETCH(double, hit_pitch);
        C* figure = bottom();
        // -1 marks an event that has not happened, so a missing signal fails the timing checks
        // below.
        double fired = -1;
        double landed = -1;
        connect(figure, &HeroPowerRig::shot_fired, this, [&](int i) {
            // A failed QCOMPARE leaves only the lambda, so a wrong index also keeps fired at -1.
            QCOMPARE(i, index);
            fired = _stage->now();
        });
        connect(figure, &HeroPowerRig::shot_impact, this, [&](int i, QPointF at, int d) {
            QCOMPARE(i, index);
            QCOMPARE(at, QPointF(480, 200));
            // The signal carries the damage as given, -5 included; only the sound limits it.
            QCOMPARE(d, damage);
            landed = _stage->now();
        });
        // Both connections are made before this call because the shot starts at once: the figure
        // must be busy before any frame has passed.
        Task<> shot = figure->aim_and_fire_at(QPointF(480, 200), damage, index);
        QVERIFY(figure->is_busy());
        double ended = -1;
        // The limit of 3 seconds turns a shot that never ends into a failure instead of a hang.
        while (ended < 0 && _stage->now() < 3) {
            _stage->frames(1);
            // Frames need not land exactly on 0.6, so any within 0.009 of it will do, and just one
            // row takes the picture.
            if (index == 0 && std::abs(_stage->now() - 0.6) < 0.009) {
                _stage->shoot("deck_cannon_firing");
            }
            ended = shot.is_done() ? _stage->now() : -1;
        }
        QVERIFY(std::abs(fired - 0.575) < 0.03);
        QVERIFY(std::abs(landed - fired - 0.35) < 0.03);
        // The shot fires near 0.575, lands near 0.925 and may not end before 1.55; the upper bound
        // leaves 0.07 for frame steps.
        QVERIFY(ended >= 1.55 - 1e-6 && ended < 1.62);
        QVERIFY(!figure->is_busy());
        QCOMPARE(_stage->plays("cannon_fire.wav"), 1);
        QCOMPARE(_stage->plays("cannon_hit.wav"), 1);
        for (const auto& play : _stage->audio->plays()) {
            // Anything that is not the firing sound is held to the hit pitch, so an unexpected
            // extra sound would most likely fail here.
            const double want = play.file.endsWith("cannon_fire.wav") ? fire_pitch : hit_pitch;
            QVERIFY(std::abs(play.pitch - want) < 1e-9);
        }
        QVERIFY(figure->find("TurretPivot/TurretSprite")->is_visible());
        QVERIFY(!figure->find("TurretPivot/FireAnimSprite")->is_visible());
    }

    void slow_frames_keep_a_short_rest() {
        C* figure = bottom();
        Task<> shot = figure->aim_and_fire_at(QPointF(480, 200), 1, 0);
        double last_busy = 0;
        while (!shot.is_done() && _stage->now() < 5) {
            FrameClock::instance().step(0.25);
            // The still turret is also visible while aiming, so times up to 0.5 are ignored. The
            // test for 0 keeps the first frame on which it is back.
            if (figure->find("TurretPivot/TurretSprite")->is_visible() && _stage->now() > 0.5 &&
                last_busy == 0) {
                last_busy = _stage->now(); // the firing frames are over
            }
        }
        QVERIFY(shot.is_done());
        // One frame of 0.25 is shorter than the 0.3 rest, so at this frame length the shot must
        // last at least two more frames, 0.5 in all.
        QVERIFY(_stage->now() - last_busy >= 0.3 - 1e-6);
    }
};

VD_TEST(TestDeckCannonHeroPower)
#include "test_deck_cannon_hero_power.moc"
