/*
 * Drives a BoardMinion token through its animations and pointer input and checks its pose,
 * colours, frames and signals at chosen moments. Tests build a TokenScene, give the token a JSON
 * record through setup, start an action, then advance time with scene.step, whose optional second
 * number is the length of a slice. Start poses are checked before the first step, because the play
 * calls set them at once. The tests share the frame clock, which is put back to its start before a
 * test runs. Some tests also render the scene, to compare the token's kept picture with its parts
 * drawn singly.
 */
#include "board_minion_fixture.h"
#include "platform/scene/input_router.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/time/clock_waits.h"
#include "support/pixel_difference.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace board_test;

namespace {
// Looks a part up below the token's visual root, by path and type. Most tests use the result
// unchecked, so a renamed part would crash them instead of failing a check.
template <class T = Element> T* part(BoardMinion* token, const char* path) {
    return token->visual_root()->find_as<T>(QString::fromLatin1(path));
}
bool near(qreal a, qreal b, qreal tolerance = 1e-4) {
    return std::abs(a - b) <= tolerance;
}
bool near(const QPointF& a, const QPointF& b, qreal tolerance = 1e-4) {
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance);
}
// Measures the length of the four-component difference, so small errors in several channels add
// up: 0.00008 off in two channels gives about 0.00011 and fails the default tolerance.
bool near(const QVector4D& a, const QVector4D& b, qreal tolerance = 1e-4) {
    return (a - b).length() <= tolerance;
}

// A caller that waits for the destruction, as the match screen's row rebuild does.
struct DestroyWaiter : QObject {
    bool resumed = false;
    // Stays at -1 until the wait ends, so a waiter that was not resumed cannot match an expected
    // time.
    double resumed_at = -1.0;
};
// Runs as far as the co_await within the call itself, which is why tests can look at the token's
// destroying state on the next line. After resuming it touches the waiter and the clock but not
// the token, which may be on its way out by then. The waiter is held by reference and has to
// outlive the wait.
Task<> wait_for_destruction(DestroyWaiter& waiter, BoardMinion* token) {
    co_await token->play_destroy_sequence();
    waiter.resumed = true;
    waiter.resumed_at = FrameClock::instance().time();
}

// Picks the sparks out of the effect layer by element type and keeps the order of the layer's
// children, which the golem test relies on when it indexes them. A missing layer gives an empty
// list.
QList<ShapeElement*> sparks_of(BoardMinion* token) {
    QList<ShapeElement*> out;
    if (Element* layer = part(token, "SummonVfxLayer")) {
        for (Element* c : layer->children()) {
            if (auto* spark = qobject_cast<ShapeElement*>(c)) {
                out << spark;
            }
        }
    }
    return out;
}
// Counts the style box children of the same layer, which are the rings of the burst. They are told
// apart from the sparks by type alone.
int panels_of(BoardMinion* token) {
    int n = 0;
    if (Element* layer = part(token, "SummonVfxLayer")) {
        for (Element* c : layer->children()) {
            n += qobject_cast<StyleBoxElement*>(c) ? 1 : 0;
        }
    }
    return n;
}

// The mean green of a part of a picture.
double mean_green(const QImage& image, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += qGreen(image.pixel(x, y));
        }
    }
    return sum / (double(area.width()) * area.height());
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row.
class TestBoardMinionAnimation : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. Without it, absolute times such as
    // the 0.35 s in destruction_timeline would depend on the tests run earlier.
    void init() { FrameClock::instance().reset(); }

    void summon_of_a_legend() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        // The record names GOLEM as a keyword too, yet the legendary look is expected: a drop from
        // -34 and ten sparks, against -24 and seven in the golem test.
        token->setup(record_of(R"({"rarity":"LENDARIA","keywords":["GOLEM"]})"));
        token->play_summon();
        QVERIFY(token->has_played_summon);
        auto* vfx = part<SpriteElement>(token, "VFXSprite");
        QVERIFY(vfx->is_visible());
        QCOMPARE(vfx->frame(), 0);
        QVERIFY(near(vfx->modulate(),
                     QVector4D(QColor(0xFF, 0xE0, 0x66).redF(), QColor(0xFF, 0xE0, 0x66).greenF(),
                               QColor(0xFF, 0xE0, 0x66).blueF(), 1)));
        // No time has passed yet, so this is the start pose that play_summon sets by itself:
        // small, raised and tinted.
        QCOMPARE(token->scale(), QPointF(0.8, 0.8));
        QVERIFY(near(token->visual_offset(), QPointF(0, -34)));
        QVERIFY(near(token->modulate(), QVector4D(1.55f, 1.38f, 0.92f, 1.0f)));

        scene.step(0.2, 0.01); // past the pop and the drop: the burst is out
        QCOMPARE(sparks_of(token).size(), 10);
        QCOMPARE(panels_of(token), 2); // ring and outer ring
        QVERIFY(vfx->is_visible());
        // Brings the total to 0.28 s, just past the moment the effect sprite hides.
        scene.step(0.08, 0.01);
        QVERIFY(!vfx->is_visible()); // 0.275 s
        // At 0.6 s in total the scale, the offset and the tint must all be back at rest.
        scene.step(0.32, 0.01);
        QVERIFY(near(token->scale(), QPointF(1, 1)));
        QVERIFY(near(token->visual_offset(), QPointF(0, 0)));
        QVERIFY(near(token->modulate(), QVector4D(1, 1, 1, 1)));
        // The offset shifts parts inside the token, so a part's own position is checked as well:
        // an offset of zero has to leave the clip exactly where it started.
        QCOMPARE(part(token, "PortraitClip")->position(), QPointF(29, 25));
        scene.step(0.3, 0.01);
        QCOMPARE(part(token, "SummonVfxLayer")->child_count(), 0); // every piece removed itself
    }

    void summon_of_a_golem() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"tribe":"GOLEM"})"));
        scene.token->play_summon();
        QVERIFY(near(scene.token->visual_offset(), QPointF(0, -24)));
        auto* vfx = part<SpriteElement>(scene.token, "VFXSprite");
        QCOMPARE(vfx->modulate(), QVector4D(1, 1, 1, 1));
        // Effect frames every 0.055 s, hidden after 0.275 s.
        scene.step(0.055, 0.055);
        QCOMPARE(vfx->frame(), 1);
        // Three more slices bring the total to 0.22 s and the frame from 1 to 4, still visible.
        // The fifth slice reaches 0.275 s and hides the sprite instead of showing a further frame.
        scene.step(0.165, 0.055);
        QCOMPARE(vfx->frame(), 4);
        QVERIFY(vfx->is_visible());
        scene.step(0.055, 0.055);
        QVERIFY(!vfx->is_visible());
        const auto sparks = sparks_of(scene.token);
        QCOMPARE(sparks.size(), 7);
        // The first two sparks have different greens, so the order in which they sit in the layer
        // matters here.
        QCOMPARE(sparks[0]->colour(), QColor(0x34, 0xD3, 0x99));
        QCOMPARE(sparks[1]->colour(), QColor(0xA7, 0xF3, 0xD0));
        QCOMPARE(panels_of(scene.token), 1);
    }

    // Passing false builds the scene with the token off screen. No step follows play_summon, so
    // the end state has to be there when the call returns, and the summon still counts as played.
    void summon_off_screen_jumps_to_its_end() {
        TokenScene scene(false);
        scene.token->play_summon();
        QVERIFY(scene.token->has_played_summon);
        QCOMPARE(scene.token->scale(), QPointF(1, 1));
        QVERIFY(!part(scene.token, "VFXSprite")->is_visible());
    }

    void strike_hidden_summon_stays_invisible() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"attack":1})"));
        scene.token->set_strike_hidden(true);
        scene.token->play_summon();
        // Forty frames at 1/60 s cover about 0.67 s, longer than the 0.6 s in which the legendary
        // summon settles. Opacity is read on every frame to catch an animation that writes its own
        // alpha over the hidden state.
        for (int i = 0; i < 40; ++i) {
            scene.step(1.0 / 60.0);
            QCOMPARE(scene.token->opacity(), 0.0);
        }
        // Showing the token again takes effect in the call, without a step.
        scene.token->set_strike_hidden(false);
        QCOMPARE(scene.token->opacity(), 1.0);
        // Hidden in the middle of a hit, the token stays hidden while the flash fades.
        scene.token->play_hit_impact();
        scene.step(0.05);
        scene.token->set_strike_hidden(true);
        scene.step(0.3);
        QCOMPARE(scene.token->opacity(), 0.0);
        // The flash has faded back to white while the alpha stayed 0: opacity is the fourth
        // component of modulate, so the fade must change the colour and leave the alpha alone.
        QVERIFY(near(scene.token->modulate(), QVector4D(1, 1, 1, 0)));
    }

    // The SOMBRA status lowers the resting opacity to 0.65. Summon, hit and buff pulse all write
    // modulate, so the value is checked after each has ended, and for summon and hit at the start
    // too.
    void shadowed_by_status_keeps_its_look_through_animations() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"attack":1,"statuses":["SOMBRA"]})"));
        QVERIFY(near(scene.token->opacity(), 0.65));
        scene.token->play_summon();
        QVERIFY(near(scene.token->opacity(), 0.65));
        scene.step(0.6);
        QVERIFY(near(scene.token->opacity(), 0.65));
        scene.token->play_hit_impact(QPointF(1, 0));
        QVERIFY(near(scene.token->opacity(), 0.65));
        scene.step(0.3);
        QVERIFY(near(scene.token->opacity(), 0.65));
        scene.token->play_stat_buff_pulse();
        scene.step(0.3);
        QVERIFY(near(scene.token->opacity(), 0.65));
        // Hiding and showing again must bring back the 0.65 of the status, not full opacity.
        scene.token->set_strike_hidden(true);
        scene.token->set_strike_hidden(false);
        QVERIFY(near(scene.token->opacity(), 0.65));
    }

    void destruction_timeline() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        // The record sets stats, can_attack, a rarity and a keyword. The stats, overlay, highlight
        // and gem must be gone as soon as destruction starts, while the portrait stays for the
        // first frames.
        token->setup(record_of(
            R"({"attack":3,"health":1,"can_attack":true,"rarity":"EPICA","keywords":["GUARDIAO"]})"));
        QSignalSpy finished(token, &BoardMinion::destruction_finished);
        DestroyWaiter first, second;
        wait_for_destruction(first, token);
        wait_for_destruction(second, token); // asks again while it runs: waits for the same end
        QVERIFY(token->is_destroying);
        QCOMPARE(token->pointer_mode(), PointerMode::Ignore);
        auto* frame = part<SpriteElement>(token, "BaseFrameSprite");
        auto* vfx = part<SpriteElement>(token, "VFXSprite");
        Element* clip = part(token, "PortraitClip");
        QVERIFY(!part(token, "StatsContainer")->is_visible());
        QVERIFY(!part(token, "SpecialOverlaySprite")->is_visible());
        QVERIFY(!part(token, "HighlightRing")->is_visible());
        QVERIFY(!part(token, "RarityGem")->is_visible());
        QVERIFY(clip->is_visible());
        // The frame sprite starts its break-up at 4 and the effect at 5. Both then advance by one
        // per 0.07 s.
        QCOMPARE(frame->frame(), 4);
        QCOMPARE(vfx->frame(), 5);
        QVERIFY(vfx->is_visible());

        struct Step {
            int vfx;
            int frame; // -1 hidden
            bool portrait;
        };
        // One row per 0.07 s, giving the state at 0.07, 0.14, 0.21 and 0.28 s. The portrait goes
        // at 0.14 s while the frame sprite is still at 6, and the frame sprite goes at 0.28 s
        // while the effect plays on at 9.
        const Step steps[] = {{6, 5, true}, {7, 6, false}, {8, 7, false}, {9, -1, false}};
        for (const Step& s : steps) {
            scene.step(0.07, 0.07);
            QCOMPARE(vfx->frame(), s.vfx);
            QCOMPARE(frame->is_visible(), s.frame >= 0);
            // A hidden frame sprite has no expected index, so the comparison is skipped for -1.
            if (s.frame >= 0) {
                QCOMPARE(frame->frame(), s.frame);
            }
            QCOMPARE(clip->is_visible(), s.portrait);
            QCOMPARE(finished.count(), 0);
        }
        // A refresh during the destruction is ignored.
        token->setup(record_of(R"({"attack":9})"));
        QVERIFY(!part(token, "StatsContainer")->is_visible());

        scene.step(0.07, 0.07); // 0.35 s
        QCOMPARE(finished.count(), 1);
        // Both waiters resume in the same frame as the signal. The second request joined the
        // running sequence; had it started a new one, the times would differ or the signal would
        // come twice.
        QVERIFY(first.resumed && second.resumed);
        QCOMPARE(first.resumed_at, second.resumed_at);
        QVERIFY(near(first.resumed_at, 0.35, 1e-6));
        // The scene's pointer clears itself when the token is deleted, but the local token pointer
        // does not and must not be used from here on.
        QVERIFY(!scene.token); // removed at the end of that frame
        scene.step(0.2);
        QCOMPARE(finished.count(), 1);
    }

    void destruction_off_screen_ends_at_once() {
        TokenScene scene(false);
        QSignalSpy finished(scene.token.data(), &BoardMinion::destruction_finished);
        DestroyWaiter first, second;
        wait_for_destruction(first, scene.token);
        // The signal comes and the waiter resumes inside the call, before a frame has passed. The
        // token itself lives until the next step, which is what lets the second wait below still
        // be made on it.
        QCOMPARE(finished.count(), 1);
        QVERIFY(first.resumed);
        wait_for_destruction(second, scene.token); // asked after it ended: nothing to wait for
        QVERIFY(second.resumed);
        QCOMPARE(finished.count(), 1);
        scene.step(1.0 / 60.0);
        QVERIFY(!scene.token);
    }

    void a_token_leaving_mid_destruction_still_finishes() {
        TokenScene scene;
        QSignalSpy finished(scene.token.data(), &BoardMinion::destruction_finished);
        DestroyWaiter waiter;
        wait_for_destruction(waiter, scene.token);
        scene.step(0.1);
        // Taking the token out of the tree 0.1 s into the 0.35 s sequence has to end it early.
        // Otherwise a caller waiting for the end would hang, as the token gets no more frames.
        scene.tree.root()->remove_child(scene.token);
        // The signal is sent during the removal itself. The resumed waiter and the deleted token
        // are checked after a further step.
        QCOMPARE(finished.count(), 1);
        scene.step(0.1);
        QVERIFY(waiter.resumed);
        QVERIFY(!scene.token);
    }

    void destruction_ends_a_long_press_first() {
        TokenScene scene;
        BoardMinion* token = scene.token;
        QList<QString> order;
        connect(token, &BoardMinion::token_long_pressed, this,
                [&](const QJsonObject&, bool active) { order << (active ? "long on" : "long off"); });
        connect(token, &BoardMinion::destruction_finished, this, [&] { order << "finished"; });
        // The point is given in the token's own coordinates, and scene.at turns it into a scene
        // position for the input router.
        scene.tree.input().pointer_press(scene.at(62, 70), Qt::LeftButton);
        scene.step(0.3);
        QCOMPARE(order, QStringList{"long on"});
        token->play_destroy();
        // The end of the long press is reported during play_destroy, so a listener showing
        // something for the held token can close it before the finished signal arrives.
        QCOMPARE(order, (QStringList{"long on", "long off"}));
        // A destroyed token answers no pointer.
        QSignalSpy clicked(token, &BoardMinion::token_clicked);
        QSignalSpy hovered(token, &BoardMinion::token_hovered);
        scene.tree.input().pointer_release(scene.at(62, 70), Qt::LeftButton);
        scene.tree.input().pointer_press(scene.at(62, 70), Qt::LeftButton);
        // Holding for 0.3 s would normally be a long press. It also stays below the 0.35 s of the
        // destruction, so the token still exists while it ignores the input.
        scene.step(0.3);
        scene.tree.input().pointer_release(scene.at(62, 70), Qt::LeftButton);
        scene.tree.input().pointer_move(QPointF(5, 5), Qt::NoButton);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(hovered.count(), 0);
        QCOMPARE(order, (QStringList{"long on", "long off"}));
        scene.step(0.2);
        QCOMPARE(order.last(), QString("finished"));
    }

    void hit_impact_data() {
        QTest::addColumn<QPointF>("direction");
        QTest::addColumn<bool>("shield");
        QTest::addColumn<QPointF>("push");
        QTest::addColumn<QVector4D>("flash");
        // A hit without a direction has nothing to normalise, so a push of 11 straight up is
        // expected instead.
        QTest::newRow("zero direction pushes up")
            << QPointF(0, 0) << false << QPointF(0, -11) << QVector4D(1.5f, 0.68f, 0.62f, 1);
        // The direction is reduced to unit length first: (3, 0) gives a push of 11, not 33. The
        // shield flag changes the flash colour and leaves the push as it is.
        QTest::newRow("sideways, shield blocked")
            << QPointF(3, 0) << true << QPointF(11, 0) << QVector4D(0.75f, 1.35f, 1.55f, 1);
    }
    void hit_impact() {
        QFETCH(QPointF, direction);
        QFETCH(bool, shield);
        QFETCH(QPointF, push);
        QFETCH(QVector4D, flash);
        TokenScene scene;
        // This status adds the parasite ring, whose position is checked below to show that it
        // travels with the other parts.
        scene.token->setup(record_of(R"({"statuses":["PARASITADO"]})"));
        // The display factor sits on the DisplayVisuals child, while the hit animates the token's
        // own scale. The expected 1.16 and 0.94 therefore do not include the 1.3, and the factor
        // must be untouched afterwards.
        scene.token->configure_display_size(1.3);
        scene.token->play_hit_impact(direction, shield);
        QVERIFY(near(scene.token->visual_offset(), push));
        QCOMPARE(scene.token->scale(), QPointF(1.16, 1.16));
        QVERIFY(near(scene.token->modulate(), flash));
        QVERIFY(near(part(scene.token, "ParasiteRingSprite")->position(), QPointF(62, 70) + push));
        // A single slice of 0.07 s lands on the rebound: the token is slightly too small and a
        // quarter of the push past its rest point, so (0, -11) has become (0, 2.75).
        scene.step(0.07, 0.07);
        QVERIFY(near(scene.token->scale(), QPointF(0.94, 0.94)));
        QVERIFY(near(scene.token->visual_offset(), -push / 4));
        // At 0.26 s in total the hit is over.
        scene.step(0.19, 0.01);
        QVERIFY(near(scene.token->scale(), QPointF(1, 1)));
        QVERIFY(near(scene.token->visual_offset(), QPointF(0, 0)));
        QVERIFY(near(scene.token->modulate(), QVector4D(1, 1, 1, 1)));
        QVERIFY(near(part(scene.token, "ParasiteRingSprite")->position(), QPointF(62, 70)));
        QCOMPARE(scene.token->display_factor, 1.3);
        QCOMPARE(scene.token->child("DisplayVisuals")->scale(), QPointF(1.3, 1.3));
    }

    // On screen a hit or pulse changes the scale within the call, so a scale of 1 and a plain tint
    // right afterwards show that none was started.
    void hit_and_pulses_do_nothing_off_screen() {
        TokenScene scene(false);
        scene.token->play_hit_impact();
        scene.token->play_stat_buff_pulse();
        scene.token->play_cannon_volley_vfx();
        QCOMPARE(scene.token->scale(), QPointF(1, 1));
        QCOMPARE(scene.token->modulate(), QVector4D(1, 1, 1, 1));
    }

    void a_rise_of_stats_pulses() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"attack":2,"health":2})"));
        // The flag is set by hand instead of playing the summon, which would animate the same
        // scale and tint that are checked below.
        scene.token->has_played_summon = true;
        // Attack stays at 2 and health falls from 2 to 1, so there is no rise and no pulse.
        scene.token->setup(record_of(R"({"attack":2,"health":1,"max_health":2})"));
        QCOMPARE(scene.token->scale(), QPointF(1, 1));
        // Attack goes from 2 to 3, and the pulse's first pose is in place when setup returns.
        scene.token->setup(record_of(R"({"attack":3,"health":1,"max_health":2})"));
        QCOMPARE(scene.token->scale(), QPointF(1.14, 1.14));
        QVERIFY(near(scene.token->modulate(), QVector4D(1.12f, 1.45f, 1.12f, 1)));
        scene.step(0.3);
        QVERIFY(near(scene.token->scale(), QPointF(1, 1)));
        QVERIFY(near(scene.token->modulate(), QVector4D(1, 1, 1, 1)));
        // Health goes from 1 to 4 with attack unchanged, so a rise of health pulses as well. The
        // step before this let the earlier pulse end, otherwise its scale could be mistaken for
        // the new one.
        scene.token->setup(record_of(R"({"attack":3,"health":4,"max_health":4})"));
        QCOMPARE(scene.token->scale(), QPointF(1.14, 1.14));
    }

    // While its parts hold still the token is drawn as one kept picture, with the pixels of its
    // parts drawn one by one.
    void a_still_token_is_one_picture_of_its_parts_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("target");
        QTest::newRow("at rest") << 1.0 << false;
        QTest::newRow("a target's highlight, larger display") << 1.3 << true;
    }
    void a_still_token_is_one_picture_of_its_parts() {
        QFETCH(double, factor);
        QFETCH(bool, target);
        TokenScene scene;
        scene.token->setup(record_of(R"({"attack":4,"health":7})"), target);
        scene.token->configure_display_size(factor);
        QVERIFY(scene.token->is_cached());
        // The margin around the kept picture grows with the display factor and is rounded up to
        // whole pixels, so nothing drawn in it is cut by a fraction.
        QCOMPARE(scene.token->cache_margin(), std::ceil(BoardMinion::PICTURE_MARGIN * factor));
        QCOMPARE(part(scene.token, "HighlightRing")->is_visible(), target);
        const QImage kept = scene.render();
        // No time passes between the two renders, so switching the cache off is the sole change. A
        // difference of up to 2 is allowed for rounding.
        scene.token->set_cached(false);
        const QImage parts = scene.render();
        QVERIFY(PixelDifference::largest(kept, parts) <= 2);
    }

    // A hit pushes the parts inside the token: they are drawn one by one while they move, and the
    // token is one picture again once they are back.
    void a_hit_token_is_drawn_part_by_part_until_its_parts_are_back() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"attack":4,"health":7})"));
        const QImage before = scene.render();
        scene.token->play_hit_impact(QPointF(1, 0));
        QVERIFY(!scene.token->is_cached());
        const QImage pushed = scene.render();
        // A clear change in the pixels shows that the push really reaches the screen, and that no
        // stale picture is being drawn.
        QVERIFY(PixelDifference::largest(before, pushed) > 40);
        scene.step(0.3);
        QVERIFY(scene.token->is_cached());
        QVERIFY(PixelDifference::largest(before, scene.render()) <= 2);
    }

    // The stat pop scales and brightens the whole token: its picture is shown larger and tinted,
    // not made again on every frame.
    void a_stat_pop_shows_on_the_kept_picture() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"attack":2,"health":2})"));
        scene.token->has_played_summon = true;
        // The area is taken at rest and reused for the later renders, so that all the means cover
        // the same pixels even while the token is larger.
        const QRect box = scene.token->global_transform().mapRect(scene.token->rect()).toAlignedRect();
        const double rest = mean_green(scene.render(), box);
        scene.token->setup(record_of(R"({"attack":3,"health":2})"));
        scene.step(1.0 / 60.0);
        const QImage first = scene.render();
        // QImage and QPixmap give their contents a cache key that changes when the contents do. It
        // is read after the first render of the pulse; the same key after the next frame means the
        // picture was not made again.
        const qint64 picture = scene.token->_cache_picture().cacheKey();
        scene.step(1.0 / 60.0);
        const QImage second = scene.render();
        QVERIFY(scene.token->is_cached());
        QCOMPARE(scene.token->_cache_picture().cacheKey(), picture);
        // Green is measured because the pulse raises it the most: its tint starts at 1.12, 1.45,
        // 1.12.
        QVERIFY(mean_green(first, box) > rest + 5);
        QVERIFY(PixelDifference::largest(first, second) > 0); // it moves on
        // Well past the pulse, which is over within 0.3 s. The brightness is compared with a
        // tolerance because the attack value now differs from the one in the first render.
        scene.step(0.4);
        QVERIFY(std::abs(mean_green(scene.render(), box) - rest) < 0.5);
    }

    // What loops inside the token (the shield bubble's pulse, the sleep label's bob) keeps it drawn
    // part by part, instead of making its picture again on every frame.
    void looping_parts_keep_the_token_drawn_part_by_part_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << QByteArray(R"({"attack":1,"health":1})") << true;
        QTest::newRow("shield bubble") << QByteArray(R"({"keywords":["CORPO_FECHADO"]})") << false;
        QTest::newRow("asleep") << QByteArray(R"({"summoned_this_turn":true})") << false;
        QTest::newRow("parasite ring") << QByteArray(R"({"statuses":["PARASITADO"]})") << false;
    }
    void looping_parts_keep_the_token_drawn_part_by_part() {
        QFETCH(QByteArray, record);
        QFETCH(bool, kept);
        TokenScene scene;
        scene.token->setup(record_of(record));
        scene.step(0.2);
        QCOMPARE(scene.token->is_cached(), kept);
        scene.token->setup(record_of(R"({"attack":1,"health":1})"));
        scene.step(1.0 / 60.0);
        // Going back to a plain record ends the shield and sleep loops, so those rows return to
        // one picture, but the parasite row stays drawn part by part.
        QCOMPARE(scene.token->is_cached(), !record.contains("PARASITADO")); // the ring stays made
    }

    void long_press_and_click() {
        TokenScene scene;
        scene.token->setup(record_of(R"({"uid":"m7"})"));
        QSignalSpy clicked(scene.token.data(), &BoardMinion::token_clicked);
        QSignalSpy long_pressed(scene.token.data(), &BoardMinion::token_long_pressed);
        InputRouter& input = scene.tree.input();
        input.pointer_press(scene.at(62, 70), Qt::LeftButton);
        // Not yet a long press at 0.25 s, but one at 0.3 s, so the threshold lies between the two.
        scene.step(0.25);
        QCOMPARE(long_pressed.count(), 0);
        scene.step(0.05);
        QCOMPARE(long_pressed.count(), 1);
        QCOMPARE(long_pressed.at(0).at(1).toBool(), true);
        QCOMPARE(long_pressed.at(0).at(0).toJsonObject().value("uid").toString(), QString("m7"));
        input.pointer_move(scene.at(62, 70) + QPointF(40, 0),
                           Qt::LeftButton); // after the long press: no effect
        input.pointer_release(scene.at(62, 70), Qt::LeftButton);
        // The signal's second argument tells the start of a long press from its end. The release
        // sends the end and no click, so one press cannot be both.
        QCOMPARE(long_pressed.count(), 2);
        QCOMPARE(long_pressed.at(1).at(1).toBool(), false);
        QCOMPARE(clicked.count(), 0);

        input.pointer_press(scene.at(62, 70), Qt::LeftButton);
        // Released after 0.1 s, the press counts as a click and carries the uid from the record.
        scene.step(0.1);
        input.pointer_release(scene.at(62, 70), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QString("m7"));

        input.pointer_press(scene.at(62, 70), Qt::RightButton);
        input.pointer_release(scene.at(62, 70), Qt::RightButton);
        QCOMPARE(clicked.count(), 1);
    }

    void moving_a_press_data() {
        QTest::addColumn<qreal>("distance");
        QTest::addColumn<int>("clicks");
        // The two rows bracket the limit: a move of 22 is tolerated and one of 23 is not.
        QTest::newRow("22 px still clicks") << 22.0 << 1;
        QTest::newRow("23 px abandons the press") << 23.0 << 0;
    }
    void moving_a_press() {
        QFETCH(qreal, distance);
        QFETCH(int, clicks);
        TokenScene scene;
        QSignalSpy clicked(scene.token.data(), &BoardMinion::token_clicked);
        QSignalSpy long_pressed(scene.token.data(), &BoardMinion::token_long_pressed);
        InputRouter& input = scene.tree.input();
        const QPointF start = scene.at(40, 60);
        input.pointer_press(start, Qt::LeftButton, true);
        // This move goes straight down and the one in the second half goes sideways, so the limit
        // is tried along both axes.
        input.pointer_move(start + QPointF(0, distance), Qt::LeftButton, true);
        scene.step(0.1);
        input.pointer_release(start + QPointF(0, distance), Qt::LeftButton, true);
        QCOMPARE(clicked.count(), clicks);
        // An abandoned press does not become a long press either.
        input.pointer_press(start, Qt::LeftButton, true);
        input.pointer_move(start + QPointF(distance, 0), Qt::LeftButton, true);
        scene.step(0.5);
        input.pointer_release(start + QPointF(distance, 0), Qt::LeftButton, true);
        // A press moved by 22 is still held after 0.5 s, so it gives a long press and its end, two
        // signals. One moved by 23 was given up and gives none.
        QCOMPARE(long_pressed.count(), clicks ? 2 : 0);
    }

    void hover_lifts_the_token() {
        TokenScene scene;
        QSignalSpy hovered(scene.token.data(), &BoardMinion::token_hovered);
        scene.tree.input().pointer_move(scene.at(62, 70), Qt::NoButton);
        QCOMPARE(hovered.count(), 1);
        QCOMPARE(hovered.at(0).at(1).toBool(), true);
        // The lift and the return take no longer than 0.12 s. The two hover signals, in contrast,
        // come with the pointer moves themselves.
        scene.step(0.12);
        QVERIFY(near(scene.token->scale(), QPointF(1.07, 1.07)));
        scene.tree.input().pointer_move(QPointF(1, 1), Qt::NoButton);
        QCOMPARE(hovered.count(), 2);
        scene.step(0.12);
        QVERIFY(near(scene.token->scale(), QPointF(1, 1)));
    }

    void cannon_flash_restarts() {
        TokenScene scene;
        scene.token->setup(record_of("{\"attack\":1}"));
        scene.token->play_cannon_volley_vfx();
        auto* cannon = part<SpriteElement>(scene.token, "CannonVfxSprite");
        QVERIFY(cannon);
        QCOMPARE(cannon->frame(), 4);
        QVERIFY(cannon->is_visible());
        QVERIFY(!cannon->is_additive());
        QCOMPARE(cannon->scale(), part(scene.token, "SpecialOverlaySprite")->scale() * 1.15);
        // Frames 4 to 7 share about 1/3 s, or 1/12 s each, so 0.1 s falls in the second one, frame
        // 5.
        scene.step(0.1, 0.01);
        QCOMPARE(cannon->frame(), 5);
        scene.token->play_cannon_volley_vfx();
        QCOMPARE(cannon->frame(), 4);
        // Counted from the restart, 0.33 s is still in the last frame and 0.34 s is past the end.
        // Without a restart the flash would have run for 0.43 s here and be hidden already.
        scene.step(0.33, 0.01);
        QVERIFY(cannon->is_visible());
        QCOMPARE(cannon->frame(), 7);
        scene.step(0.01, 0.01);
        QVERIFY(!cannon->is_visible());

        scene.token->play_alchemy_vfx();
        auto* alchemy = part<SpriteElement>(scene.token, "AlchemyVfxSprite");
        // Unlike the cannon flash, this one is drawn additively, adding its light to what lies
        // beneath.
        QVERIFY(alchemy->is_visible() && alchemy->is_additive());
        QCOMPARE(alchemy->z_index(), 9);
        scene.step(1.0 / 3.0 + 0.01, 1.0 / 12.0);
        QVERIFY(!alchemy->is_visible());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source and not in
// a header.
VD_TEST(TestBoardMinionAnimation)
#include "test_board_minion_animation.moc"
