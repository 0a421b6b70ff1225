/*
 * Sets up board minion tokens from small JSON records, steps their scene by hand and checks the
 * marks laid over them: shield bubble, rarity gem, effect icon, sleep label, parasite ring and
 * prey reticle. The tests share a temporary package folder holding two plain pictures and a
 * two-card catalogue, which stays in force from initTestCase to cleanupTestCase. The frame clock
 * and the random source are process-wide, so both are put back to a fixed start before each test.
 * A typical test calls setup with a record, steps the scene, then reads the parts by their node
 * path.
 */
#include "board_minion_fixture.h"
#include "core/card_database.h"
#include "platform/random_source.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "support/test_registry.h"
#include "ui/board/token/minion_effect_icon.h"
#include "ui/board/token/prey_mark_reticle.h"

#include <QFile>
#include <QTest>
#include <cmath>

using namespace board_test;

namespace {
// Looks a part up by its path under the token's visual root. The result is null while the part has
// not been built, and several tests use that to show that a mark is created only when needed.
template <class T = Element> T* part(BoardMinion* token, const char* path) {
    return token->visual_root()->find_as<T>(QString::fromLatin1(path));
}
} // namespace

class TestPreyMarkReticle : public QObject {
    Q_OBJECT
    QTemporaryDir _package;

private slots:
    void initTestCase() {
        // The width of 128 matters later: the reticle's expected scale is worked out as its
        // diameter over 128.
        QVERIFY(write_picture(_package.path(), PreyMarkReticle::TEXTURE, 128, 128));
        QVERIFY(write_picture(_package.path(), BoardMinion::PARASITE_RING_TEXTURE, 192, 192,
                              QColor(0x90, 0xF0, 0x60)));
        QVERIFY(QDir(_package.path()).mkpath("data"));
        QFile cards(_package.filePath("data/cards.json"));
        QVERIFY(cards.open(QIODevice::WriteOnly));
        // The trigger decides the icon checked below: ON_DEATH gives the kind "eco", ON_TURN_END
        // gives "trigger".
        cards.write(R"([{"id":"layer_skull","card_type":"MINION","effects":[{"trigger":"ON_DEATH"}]},
                        {"id":"layer_bolt","card_type":"MINION","effects":[{"trigger":"ON_TURN_END"}]}])");
        cards.close();
        PackagedFiles::instance().set_package_dir(_package.path());
    }
    // The folder is deleted along with _package, so the process-wide resolver has to stop pointing
    // at it before then.
    void cleanupTestCase() { PackagedFiles::instance().set_package_dir({}); }
    void init() {
        FrameClock::instance().reset();
        RandomSource::global().seed(7);
    }

    void shield_gem_icon_and_sleep_label() {
        CardDatabase catalogue;
        // The records below carry only a card_id; the effects that choose the icon are in the
        // catalogue, so it is offered before the first setup.
        Services::add("CardDatabase", &catalogue);
        TokenScene scene;
        BoardMinion* token = scene.token;
        token->setup(record_of(R"({"card_id":"layer_skull","rarity":"EPICA","summoned_this_turn":true,
            "keywords":["CORPO_FECHADO"]})"));
        Element* bubble = part(token, "ShieldBubble");
        Element* gem = part(token, "RarityGem");
        auto* icon = part<MinionEffectIcon>(token, "EffectIcon");
        Element* sleep = part(token, "SleepZzz");
        QVERIFY(bubble->is_visible() && gem->is_visible() && icon->is_visible() && sleep->is_visible());
        QCOMPARE(icon->kind(), QString("eco"));
        QCOMPARE(gem->find_as<ShapeElement>("Fill")->colour(), QColor(0xA3, 0x6B, 0xE0));
        QCOMPARE(bubble->z_index(), 4);
        QCOMPARE(part(token, "GroundShadow")->index_in_parent(), 0);

        // The bubble pulses down to 0.55 and the label bobs up to -14, both over 0.9 to 1.1 s.
        scene.step(1.1);
        QVERIFY(std::abs(bubble->opacity() - 0.55) < 0.01);
        // The label needs 0.9 s to reach -14 and then eases back toward -6. At 1.1 s it is 0.2 s
        // into the way back: -14 + 8 * (1 - cos(0.698)) / 2, about -13.06.
        QVERIFY(std::abs(sleep->y() - (-14 + 8 * (1 - std::cos(0.2 / 0.9 * M_PI)) / 2)) < 0.2);
        scene.step(1.1);
        // One way of the pulse lasts 1.1 s, so after 2.2 s the bubble is back at full opacity, and
        // after 3.3 s it is low again.
        QVERIFY(std::abs(bubble->opacity() - 1.0) < 0.01);
        scene.step(1.1);
        QVERIFY(bubble->opacity() < 0.6); // endless

        // The same token takes a new record: can_attack hides the sleep label although the minion
        // was summoned this turn, and COMUM shows no gem.
        token->setup(record_of(R"({"card_id":"layer_bolt","rarity":"COMUM","summoned_this_turn":true,
            "can_attack":true,"keywords":["CORPO_FECHADO"]})"));
        QCOMPARE(icon->kind(), QString("trigger"));
        QVERIFY(!gem->is_visible());
        QVERIFY(!sleep->is_visible());

        // Apart from is_dormant this is the first record again, so dormancy alone hides all four
        // parts.
        token->setup(record_of(R"({"card_id":"layer_skull","rarity":"EPICA","summoned_this_turn":true,
            "is_dormant":true,"keywords":["CORPO_FECHADO"]})"));
        QVERIFY(!bubble->is_visible() && !gem->is_visible() && !icon->is_visible() && !sleep->is_visible());
        // Silence hides the icon even though the card still has its ON_DEATH effect in the
        // catalogue.
        token->setup(record_of(R"({"card_id":"layer_skull","is_silenced":true})"));
        QVERIFY(!icon->is_visible());
        Services::remove("CardDatabase");
    }

    void parasite_ring_breathes_and_holds() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        QVERIFY(!part(token, "ParasiteRingSprite"));
        token->setup(record_of(R"({"statuses":["PARASITADO"]})"));
        auto* ring = part<SpriteElement>(token, "ParasiteRingSprite");
        QVERIFY(ring);
        QVERIFY(!ring->is_visible()); // decided by the next frame
        double low = 1.0, high = 0.0;
        // 300 frames of 1/60 s cover 5 s, long enough to meet both ends of the breathing. The
        // lowest and highest opacity seen must lie near 0.71 and 0.95, and the ring may not blink
        // off in between.
        for (int i = 0; i < 300; ++i) {
            scene.step(1.0 / 60.0);
            QVERIFY(ring->is_visible());
            low = std::min(low, ring->opacity());
            high = std::max(high, ring->opacity());
        }
        QVERIFY2(low > 0.709 && low < 0.72 && high < 0.951 && high > 0.94,
                 qPrintable(QString("%1 %2").arg(low).arg(high)));
        QCOMPARE(ring->z_index(), 3);

        // SILENCIADO wins over PARASITADO: the status is still in the record but the ring goes.
        token->setup(record_of(R"({"statuses":["PARASITADO","SILENCIADO"]})"));
        scene.step(1.0 / 60.0);
        QVERIFY(!ring->is_visible());

        // The hold is set before the record arrives and must outlast setup, so the ring stays
        // hidden even after half a second.
        token->set_parasite_waiting(true);
        token->setup(record_of(R"({"statuses":["PARASITADO"]})"));
        scene.step(0.5);
        QVERIFY(!ring->is_visible());
        // A pulse shows the ring in spite of the hold. The flash is at its full level of 1 after
        // 0.08 s and over by 0.53 s.
        token->pulse_parasite_ring(QVector3D(0.7f, 1.1f, 1.4f));
        scene.step(0.08, 0.02);
        QVERIFY(ring->is_visible());
        QVERIFY(std::abs(token->parasite_flash_level() - 1.0) < 1e-6);
        QVERIFY(ring->modulate().z() > 1.5f); // brightened toward the cold colour
        scene.step(0.45);
        QVERIFY(!ring->is_visible()); // the hold still keeps the steady ring away
        // Letting go of the hold is enough: the last record still says PARASITADO, so the next
        // frame shows the ring without another setup.
        token->set_parasite_waiting(false);
        scene.step(1.0 / 60.0);
        QVERIFY(ring->is_visible());
    }

    void a_pulse_makes_the_ring_when_needed() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"attack":1})"));
        // This minion has no parasite status, so no ring exists yet. The pulse has to build it,
        // and once the flash ends nothing keeps it visible.
        scene.token->pulse_parasite_ring();
        auto* ring = part<SpriteElement>(scene.token, "ParasiteRingSprite");
        QVERIFY(ring);
        scene.step(0.04);
        QVERIFY(ring->is_visible());
        scene.step(0.6);
        QVERIFY(!ring->is_visible());
    }

    void reticle_locks_in_once_per_mark() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        const QJsonObject marked = record_of(R"({"statuses":["PRESA_MARCADA"]})");
        token->setup(marked);
        auto* reticle = part<PreyMarkReticle>(token, "PreyMarkReticle");
        QVERIFY(reticle);
        QCOMPARE(reticle->diameter, 94.0);
        QCOMPARE(reticle->position(), QPointF(62, 68));
        QCOMPARE(reticle->z_index(), 7);
        QVERIFY(reticle->is_visible());
        QCOMPARE(reticle->lock_in_level(), 0.0);
        SpriteElement* picture = reticle->picture();
        QVERIFY(picture && picture->picture().width() == 128);
        // The reticle's clock starts at a random phase, so the expected size is computed from the
        // clock as read. At lock-in level 0 the picture is 1.7 times its final size, 94 / 128 *
        // 1.7 or about 1.25 before the breath, and fully transparent.
        const double breath = 1.0 + 0.04 * std::sin(3.2 * reticle->clock());
        QVERIFY(std::abs(picture->scale().x() - 94.0 / 128.0 * breath * 1.7) < 1e-6);
        QVERIFY(picture->opacity() < 1e-9);

        // The lock-in lasts 0.35 s. Afterwards the factor 1.7 is gone and only the breath remains,
        // moving the scale between about 0.705 and 0.764.
        scene.step(0.35, 0.35 / 21);
        QVERIFY(std::abs(reticle->lock_in_level() - 1.0) < 1e-9);
        const double s = std::sin(3.2 * reticle->clock());
        QVERIFY(std::abs(picture->scale().x() - 94.0 / 128.0 * (1.0 + 0.04 * s)) < 1e-6);
        // The angle follows directly from the clock, so it includes the random starting phase.
        QVERIFY(std::abs(picture->rotation() - PreyMarkReticle::SPIN_SPEED * reticle->clock()) < 1e-6);

        token->setup(marked); // the mark stays: no replay
        QCOMPARE(reticle->lock_in_level(), 1.0);
        // Only going from unmarked to marked restarts the lock-in, so the mark is taken away here
        // and then given back.
        token->setup(record_of("{\"attack\":1}"));
        QVERIFY(!reticle->is_visible());
        token->setup(marked);
        QVERIFY(reticle->is_visible());
        QCOMPARE(reticle->lock_in_level(), 0.0);
    }

    void reticle_start_phases_differ() {
        TokenScene a, b(true, QPointF(250, 100));
        a.token->setup(record_of(R"({"statuses":["PRESA_MARCADA"]})"));
        b.token->setup(record_of(R"({"statuses":["PRESA_MARCADA"]})"));
        // Neither scene has been stepped, so these are the starting phases themselves. Equal ones
        // would make neighbouring reticles breathe and turn in step.
        const double ta = part<PreyMarkReticle>(a.token, "PreyMarkReticle")->clock();
        const double tb = part<PreyMarkReticle>(b.token, "PreyMarkReticle")->clock();
        QVERIFY(ta >= 0 && ta < 10 && tb >= 0 && tb < 10);
        QVERIFY(ta != tb);
    }

    void waiting_for_the_arrow() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        token->set_prey_mark_waiting(true); // never marked: nothing
        QVERIFY(!part(token, "PreyMarkReticle"));
        token->set_prey_mark_waiting(false);
        QVERIFY(!part(token, "PreyMarkReticle"));

        token->setup(record_of(R"({"statuses":["PRESA_MARCADA"]})"));
        auto* reticle = part<PreyMarkReticle>(token, "PreyMarkReticle");
        scene.step(0.5);
        // The hold hides a reticle that had already locked in, and a repeated record with the mark
        // does not bring it back. Releasing the hold shows it from level 0, as if newly marked.
        token->set_prey_mark_waiting(true);
        QVERIFY(!reticle->is_visible());
        token->setup(record_of(R"({"statuses":["PRESA_MARCADA"]})"));
        QVERIFY(!reticle->is_visible());
        token->set_prey_mark_waiting(false);
        QVERIFY(reticle->is_visible());
        QCOMPARE(reticle->lock_in_level(), 0.0);
    }

    void reticle_without_its_picture_draws_nothing() {
        TokenScene scene;
        auto* reticle = new PreyMarkReticle();
        scene.tree.root()->add_child(reticle);
        // A null image has width 0, which is the divisor in the scale. The reticle must hide its
        // picture and keep a finite scale even though the mark is on.
        reticle->picture()->set_picture(QImage());
        reticle->show_mark(true);
        scene.step(0.2);
        QVERIFY(!reticle->picture()->is_visible());
        QVERIFY(std::isfinite(reticle->picture()->scale().x()));
        scene.render(); // nothing to draw, nothing divided by zero
    }

    void screenshot_of_marks() {
        PackagedFiles::instance().set_package_dir({}); // the build's sheets and art
        TokenScene scene;
        scene.token->setup(record_of(
            R"({"attack":3,"health":4,"rarity":"RARA","summoned_this_turn":true,"art_key":"orixa_oxala",
            "keywords":["CORPO_FECHADO"],"statuses":["PARASITADO","PRESA_MARCADA"]})"));
        // Past the 0.35 s lock-in, so the picture shows the reticle at its settled size.
        scene.step(0.5);
        const QImage shot = scene.render(QSize(330, 300));
        QVERIFY(shot.save(screenshot_path("board_minion_marks")));
        // Puts the test folder back in force, since the override is shared by the whole class.
        PackagedFiles::instance().set_package_dir(_package.path());
    }
};

VD_TEST(TestPreyMarkReticle)
#include "test_prey_mark_reticle.moc"
