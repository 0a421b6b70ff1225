/*
 * Runs the battle's short-lived visual effects on a bare scene and checks how they look midway and
 * that they remove themselves. Effects are spawned onto one layer, the shared frame clock is moved
 * forward by hand, and the layer's children are counted or inspected. Time adds up over the calls
 * within a test, so the checks depend on their order. An effect that outlives its length shows up
 * as a child left on the layer.
 */
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/time/frame_clock.h"
#include "support/screenshots.h"
#include "support/test_registry.h"
#include "ui/board/pirate_fleet_controller.h"
#include "ui/effects/banner_tag_effect.h"
#include "ui/effects/battle_effects.h"
#include "ui/effects/floating_number_effect.h"
#include "ui/effects/projectile_shot_effect.h"
#include "ui/effects/ring_effect.h"
#include "ui/effects/spark_burst_effect.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <cmath>

namespace {
constexpr double FRAME = 1.0 / 60.0;

// A scene for one test. The constructor resets the shared clock, so effects start from a clean
// time, and hands the layer to the tree's root; nothing here deletes it. The tree is declared
// first and so outlasts the effects object.
struct EffectScene {
    SceneTree tree;
    Element* layer = new Element();
    BattleEffects effects;

    EffectScene() {
        FrameClock::instance().reset();
        tree.set_size(QSizeF(640, 400));
        tree.root()->add_child(layer);
    }
    // Moves the clock on by the given time, with a sixtieth of a second as the step. Effects are
    // thus updated along the way and not in one jump.
    void run(double seconds) { FrameClock::instance().advance(seconds, FRAME); }
    // Counts direct children, so a burst made of six squares is one.
    int alive() const { return static_cast<int>(layer->children().size()); }
    // findChildren searches the whole subtree, so text nested inside a banner is found as well.
    QStringList texts() const {
        QStringList out;
        for (TextElement* text : layer->findChildren<TextElement*>()) {
            out << text->text();
        }
        return out;
    }
};
} // namespace

class TestBattleEffects : public QObject {
    Q_OBJECT
private slots:
    void delayed_ring_waits_then_runs_its_length() {
        EffectScene scene;
        // The ring deletes itself, and a QPointer turns null when that happens, which is what the
        // last check reads. The checks fall at 0.18 s, still waiting at its starting scale; at
        // 0.28 s, visible and growing; and at 0.48 s, gone.
        QPointer<RingEffect> ring = RingEffect::spawn(
            scene.layer, {{100, 100}, 64, Qt::white, Qt::white, 3, 0.32, 1.45, 0.24, 47, 0.2});
        scene.run(0.18);
        QCOMPARE(ring->opacity(), 0.0);
        QCOMPARE(ring->scale().x(), 0.32);
        scene.run(0.1);
        QVERIFY(ring->opacity() > 0.5);
        QVERIFY(ring->scale().x() > 0.32);
        scene.run(0.2);
        QVERIFY(!ring);
    }

    // An impact number and a banner rise and fade as one picture each, made once and copied
    // afterwards: they show where they have risen to.
    void a_rising_effect_is_one_picture_data() {
        QTest::addColumn<bool>("banner");
        QTest::newRow("impact number") << false;
        QTest::newRow("banner") << true;
    }
    void a_rising_effect_is_one_picture() {
        QFETCH(bool, banner);
        EffectScene scene;
        const QColor red(0xFF, 0x30, 0x30);
        // Both kinds are held as a plain Element, so the checks below are the same for the number
        // and the banner.
        Element* number = nullptr;
        if (banner) {
            BannerTagEffect::Spec spec;
            spec.text = QStringLiteral("Relíquia");
            spec.top_left = {40, 200};
            spec.size = QSizeF(150, 30);
            spec.border = red;
            spec.text_colour = red;
            number = BannerTagEffect::spawn(scene.layer, spec);
        } else {
            FloatingNumberEffect::Spec spec;
            spec.text = QStringLiteral("-7");
            spec.colour = red;
            spec.top_left = {100, 200};
            number = FloatingNumberEffect::spawn(scene.layer, spec);
        }
        // Renders the scene and returns the first and last rows holding a red pixel, or -1 for
        // both if there is none. Comparing red with green keeps white and grey out and still finds
        // the colour as it fades over black: at a quarter strength 0xFF and 0x30 become about 64
        // and 12, and 64 is above both 60 and 36.
        const auto red_rows = [&] {
            const QImage image = SceneRenderer::render(scene.tree, QSize(640, 400), 1.0, Qt::black);
            int top = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 30; x < 220; ++x) {
                    const QRgb p = image.pixel(x, y);
                    if (qRed(p) > 60 && qRed(p) > 3 * qGreen(p)) {
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
                }
            }
            return std::make_pair(top, bottom);
        };
        scene.run(0.12);
        const auto popped = red_rows();
        QVERIFY(number->is_cached());
        // The key identifies the picture's contents. The same key after the next render shows that
        // the rise and fade moved the stored picture without drawing it again.
        const qint64 picture = number->_cache_picture().cacheKey();
        scene.run(0.2);
        const auto risen = red_rows();
        QCOMPARE(number->_cache_picture().cacheKey(), picture);
        QVERIFY(popped.first > 160 && popped.second < 240);
        // Rows count downward, so a smaller first row means the effect has risen, here by more
        // than 10 rows.
        QVERIFY(risen.first < popped.first - 10);
        // The height may differ by 3 rows, which leaves room for soft edges as the picture moves
        // and fades.
        QVERIFY(std::abs((risen.second - risen.first) - (popped.second - popped.first)) <= 3); // as large
    }

    void sparks_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("squares");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("six") << 6 << 6;
    }
    void sparks() {
        QFETCH(int, count);
        QFETCH(int, squares);
        EffectScene scene;
        SparkBurstEffect::Spec spec;
        spec.centre = {200, 200};
        spec.count = count;
        spec.radius = 40;
        auto* burst = SparkBurstEffect::spawn(scene.layer, spec);
        // With a count of 0 a null burst is accepted and read as no squares.
        QCOMPARE(burst ? static_cast<int>(burst->children().size()) : 0, squares);
        if (count == 1) {
            scene.run(0.14);
            // The square's position starts 3.5 short of the centre on both axes, at 196.5. Taking
            // that away leaves the distance flown, whose angle must be 0.25 rad for a lone spark.
            const QPointF moved = burst->children().front()->position() - QPointF(196.5, 196.5);
            QVERIFY(std::abs(std::atan2(moved.y(), moved.x()) - 0.25) < 1e-6);
        }
        scene.run(0.4);
        QCOMPARE(scene.alive(), 0);
    }

    void shot_impact_numbers_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("damage") << 5 << "DAMAGE" << QStringList{"-5"};
        // A broken shield shows a word in place of the number, so its value of 0 does not appear.
        QTest::newRow("shield") << 0 << "SHIELD_BREAK" << QStringList{"ESCUDO!"};
        QTest::newRow("showcase") << 0 << "SHOWCASE" << QStringList{};
    }
    void shot_impact_numbers() {
        QFETCH(int, value);
        QFETCH(QString, type);
        QFETCH(QStringList, texts);
        EffectScene scene;
        scene.effects.spawn_shot_impact(scene.layer, {300, 200}, value, type, Qt::yellow, Qt::red);
        QCOMPARE(scene.texts(), texts);
        QCOMPARE(scene.alive(), 3 + texts.size()); // two rings, one burst, the number
        // At 0.5 s the text is still there, and 0.1 s later the layer must be empty.
        scene.run(0.5);
        QCOMPARE(scene.texts(), texts); // the number outlives the rings
        scene.run(0.1);
        QCOMPARE(scene.alive(), 0);
    }

    void every_effect_frees_itself() {
        EffectScene scene;
        auto& fx = scene.effects;
        fx.spawn_shot_impact(scene.layer, {100, 100}, 3, "HEAL", Qt::green, Qt::green);
        fx.spawn_conjure_burst(scene.layer, {150, 100}, 0.1);
        fx.spawn_themed_burst(scene.layer, {200, 100}, Qt::cyan, Qt::darkGreen, "<b>❄ banner</b>", true);
        fx.spawn_condition_trigger(scene.layer, {250, 100}, "✦ CONDIÇÃO ATIVADA!");
        fx.spawn_redirect_arc(scene.layer, {300, 300}, {500, 300}, QColor("#FFD166"));
        fx.spawn_collision_impact(scene.layer, {350, 200}, {1, 0}, 7, false);
        fx.spawn_cost_glyph(scene.layer,
                            {{100, 380}, {320, 200}, QColor("#5CE6FF"), QColor("#A6F6FF"), 4, 0.24, 5});
        // Set by the landing callback. The shot has a delay of 0.13, yet it must have landed by
        // the check at 0.5 s.
        bool landed = false;
        fx.spawn_projectile_shot(scene.layer, {10, 10}, {300, 300}, Qt::white, Qt::red, 0.13,
                                 [&] { landed = true; });
        QVERIFY(scene.texts().contains("<b>❄ banner</b>")); // plain text, as it came
        scene.run(0.5);
        QVERIFY(landed);
        QVERIFY(scene.alive() > 0); // the halo banner lasts 1.07 s
        // This brings the total to 1.2 s, past the longest effect in the scene.
        scene.run(0.7);
        QCOMPARE(scene.alive(), 0);
    }

    // The banner's text takes the second colour lightened by 35 % toward white.
    void the_burst_banner_lightens_its_colour_toward_white() {
        EffectScene scene;
        scene.effects.spawn_themed_burst(scene.layer, {250, 130}, QColor("#FF4D6D"), QColor("#204060"), "x",
                                         false);
        const TextElement* text = nullptr;
        for (Element* child : scene.layer->children()) {
            for (Element* inner : child->children()) {
                // The first text found is kept; later ones do not replace it.
                text = text ? text : qobject_cast<const TextElement*>(inner);
            }
        }
        QVERIFY(text);
        const QColor colour = text->colour();
        QVERIFY(std::abs(colour.red() - 110) <= 1); // 0x20 + (255 - 0x20) × 0.35
        // Green is 64 + 191 × 0.35 = 130.85 and blue 96 + 159 × 0.35 = 151.65; the tolerance of 1
        // covers either way of rounding.
        QVERIFY(std::abs(colour.green() - 131) <= 1);
        QVERIFY(std::abs(colour.blue() - 152) <= 1);
    }

    void projectile_bends_and_lands_after_its_delay() {
        EffectScene scene;
        int landings = 0;
        QPointer<ProjectileShotEffect> bolt = ProjectileShotEffect::spawn(
            scene.layer, {{100, 300}, {500, 300}, Qt::white, Qt::red, 0.065}, [&] { ++landings; });
        QCOMPARE(scene.alive(), 2); // bolt and trail
        QVERIFY(!bolt->is_visible());
        // The delay and then 0.08 s of flight, so the bolt is caught on its way.
        scene.run(0.065 + 0.08);
        QVERIFY(bolt->is_visible());
        // Delay 0.065 s bends to the left of a flight to the right: up on screen.
        QVERIFY(bolt->position().y() + 9 < 300 - 10);
        // The callback belongs to the end of the flight, so a visible bolt has not called it yet.
        QCOMPARE(landings, 0);
        scene.run(0.12);
        QCOMPARE(landings, 1);
        QCOMPARE(scene.alive(), 0);
        // A flight of half a unit is too short to take a direction from, so a fixed one, (0, -1),
        // is used. The control point is the midpoint (0, 0.25) moved 12 sideways, giving (12,
        // 0.25).
        const QPointF straight = ProjectileShotEffect::control_point({0, 0}, {0, 0.5}, 0.0);
        QCOMPARE(ProjectileShotEffect::direction({0, 0}, {0, 0.5}), QPointF(0, -1));
        QCOMPARE(straight, QPointF(12, 0.25)); // the short flight bends by the minimum
    }

    // Freeing the bolt midway cancels the landing: the callback is not called even after the
    // flight would have ended, and the trail goes too, leaving the layer empty.
    void bolt_freed_in_flight_ends_the_shot() {
        EffectScene scene;
        int landings = 0;
        auto* bolt = ProjectileShotEffect::spawn(scene.layer, {{0, 0}, {300, 0}, Qt::white, Qt::red, 0.0},
                                                 [&] { ++landings; });
        scene.run(0.05);
        bolt->queue_free();
        scene.run(0.3);
        QCOMPARE(landings, 0);
        QCOMPARE(scene.alive(), 0);
    }

    void cannon_volley_steps_its_frames_and_frees_itself() {
        EffectScene scene;
        QVERIFY(scene.alive() == 0);
        PirateFleetController::spawn_cannon_volley_vfx(nullptr, {10, 10}); // no layer, nothing
        PirateFleetController::spawn_cannon_volley_vfx(scene.layer, {200, 200});
        PirateFleetController::spawn_cannon_volley_vfx(scene.layer, {300, 200});
        // Children stand in the order they were added, so the front one is the first volley and
        // the back one, deleted later, the second.
        auto* sprite = qobject_cast<SpriteElement*>(scene.layer->children().front());
        QVERIFY(sprite);
        QCOMPARE(sprite->frame(), 4);
        QCOMPARE(sprite->scale().x(), 0.46);
        // The sprite shows frames 4 to 7 at twelve a second, about 0.083 s apiece. At 0.09 s it
        // has passed one frame and shows 5; at 0.26 s it has passed three and shows 7.
        scene.run(0.09);
        QCOMPARE(sprite->frame(), 5);
        scene.run(0.17);
        QCOMPARE(sprite->frame(), 7);
        delete scene.layer->children().back(); // one volley gone early leaves the other running
        // The total is now 0.30 s, short of the 0.333 s at which the four frames end, so the fade
        // has not begun.
        scene.run(0.04);                       // the last frame holds in full for a frame's time
        QCOMPARE(sprite->frame(), 7);
        QCOMPARE(sprite->opacity(), 1.0);
        // At 0.38 s the sprite is about halfway through its 0.1 s fade, hence an opacity strictly
        // between 0 and 1.
        scene.run(0.08); // past the 0.36 s the clock is held for, it is still fading
        QCOMPARE(scene.alive(), 1);
        QVERIFY(sprite->opacity() < 1.0 && sprite->opacity() > 0.0);
        // At 0.47 s the end at about 0.433 s is past, and the volley must have removed itself.
        scene.run(0.09); // 4/12 + 0.1 s and a frame
        QCOMPARE(scene.alive(), 0);
        // A layer destroyed mid-way takes its volleys with it.
        auto* layer = new Element();
        scene.tree.root()->add_child(layer);
        PirateFleetController::spawn_cannon_volley_vfx(layer, {100, 100});
        scene.run(0.1);
        delete layer;
        // No check follows: the clock runs beyond the volley's length, and the test passes if
        // stepping it does not touch the deleted sprite.
        scene.run(0.5);
    }

    void screenshot_of_effects() {
        EffectScene scene;
        auto& fx = scene.effects;
        fx.spawn_shot_impact(scene.layer, {90, 120}, 6, "DAMAGE", QColor("#FFE9A6"), QColor("#FF683B"));
        fx.spawn_themed_burst(scene.layer, {250, 130}, QColor("#FF4D6D"), QColor("#FFD166"), "♦ Relíquia",
                              false);
        fx.spawn_condition_trigger(scene.layer, {450, 130}, "✦ CONDIÇÃO ATIVADA!");
        fx.spawn_collision_impact(scene.layer, {120, 300}, {0.6, -0.8}, 4, false);
        fx.spawn_cost_glyph(scene.layer,
                            {{300, 390}, {400, 280}, QColor("#FFE066"), QColor("#FFF3A6"), 7, 0.24, 7});
        fx.spawn_projectile_shot(scene.layer, {500, 380}, {600, 250}, QColor("#D8FFE8"), QColor("#4BE88E"),
                                 0.0, {});
        // Stops early, while the effects are still on screen; at their end the picture would be
        // empty.
        scene.run(0.1);
        // This confirms that a picture was written, not what it looks like.
        QVERIFY(QFile::exists(vd::test::save_screenshot(scene.tree, "battle_effects")));
    }
};
VD_TEST(TestBattleEffects)
#include "test_battle_effects.moc"
