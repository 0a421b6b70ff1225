/*
 * The relic looks, the medallion's stages and the progress panels are checked by their pixels. One
 * test calls RelicStateView::shade on single colours; the others build a SceneTree, feed it,
 * render it to an image, save that as a PNG and sample chosen points. Positions are set in scene
 * units and sampled as image pixels, which agree because each render uses a scale of 1.0. Moving
 * an element therefore means moving its sample point too.
 */
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/rigs/count/conde_progress_panel.h"
#include "ui/rigs/count/count_hero_power.h"
#include "ui/rigs/count/count_hero_power_template.h"
#include "ui/rigs/count/relic_state_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QTest>

namespace {

QString screenshot_path(const QString& name) {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots");
    // mkpath also succeeds when the folder is already there. If it cannot be made, the caller's
    // check on save() is what fails.
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}

QJsonObject record(int summoned) {
    QJsonArray relics;
    for (int i = 0; i < 9; ++i) {
        // SUMMONED is tested first and wins over the fixed states of 7 and 8. record(4) gives four
        // SUMMONED, three UNDISCOVERED, then PACT and IN_HAND; record(9) gives nine SUMMONED.
        const char* state =
            i < summoned ? "SUMMONED" : (i == 8 ? "IN_HAND" : (i == 7 ? "PACT" : "UNDISCOVERED"));
        relics.append(QJsonObject{{"index", i}, {"state", state}, {"name", QString("Devoto %1").arg(i + 1)}});
    }
    QJsonArray history;
    for (int turn = 1; turn <= summoned; ++turn) {
        history.append(QJsonObject{{"turn", turn}, {"text", QString("Devoto %1 invocado").arg(turn)}});
    }
    return QJsonObject{{"rules_version", 2},
                       {"count", summoned},
                       {"relics", relics},
                       {"history", history},
                       {"sussurro_active", true},
                       {"sussurro_uses", 1},
                       {"next_reward", "Despertar Carmesim: o Conde custa 1 a menos"}};
}

// How many pixels of a picture are strongly red, and the mean colour of its opaque pixels.
int red_pixels(const QImage& image) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red must pass 120 and also exceed twice each other channel plus 20: (130, 50, 50)
            // counts, as 130 > 120, while (130, 60, 50) does not, as 2 * 60 + 20 is 140. Alpha
            // plays no part.
            red += c.red() > 120 && c.red() > 2 * c.green() + 20 && c.red() > 2 * c.blue() + 20 ? 1 : 0;
        }
    }
    return red;
}

} // namespace

class TestCountLooks : public QObject {
    Q_OBJECT
private slots:
    void init() { FrameClock::instance().reset(); }

    void the_three_looks_on_single_pixels() {
        const QRgb blue = qRgba(40, 90, 220, 255);
        const QRgb grey = RelicStateView::shade(blue, QPointF(0.5, 0.5), 0, 0.0);
        QCOMPARE(qRed(grey), qGreen(grey));
        QCOMPARE(qGreen(grey), qBlue(grey));
        QVERIFY(qAlpha(grey) < 255);
        // A soft edge pixel (30% covered) turns red in hand, and stays as it was otherwise.
        const QRgb edge = qRgba(12, 27, 66, 77);
        const QRgb outline = RelicStateView::shade(edge, QPointF(0.1, 0.5), 1, 0.0);
        QVERIFY(qRed(outline) > 3 * qGreen(outline) && qRed(outline) > 3 * qBlue(outline));
        // The outline also has to be far more solid than the edge it replaces, going from an alpha
        // of 77 to over 150.
        QVERIFY(qAlpha(outline) > 150);
        QVERIFY(qRed(RelicStateView::shade(edge, QPointF(0.1, 0.5), 0, 0.0)) < 60);
        const QRgb golden = RelicStateView::shade(blue, QPointF(0.9, 0.1), 2, 0.0);
        QVERIFY(qRed(golden) > qRed(blue) && qBlue(golden) < qBlue(blue));
        QCOMPARE(qAlpha(golden), 255);
        // The gleam moves: one place is lit at one moment and not at another.
        QVERIFY(RelicStateView::shade(blue, QPointF(0.4, 0.4), 2, (0.4 + 0.3) / 0.45) !=
                RelicStateView::shade(blue, QPointF(0.4, 0.4), 2, (1.0 + 0.3) / 0.45));
        // Fully transparent pixels must stay so even in state 1, or the empty area round a relic
        // would be painted red.
        QCOMPARE(RelicStateView::shade(qRgba(0, 0, 0, 0), QPointF(), 1, 0.0), qRgba(0, 0, 0, 0));
    }

    void the_three_looks_rendered() {
        SceneTree tree;
        tree.set_size(QSizeF(3 * 80, 80));
        QList<RelicStateView*> views;
        for (int state = 0; state < 3; ++state) {
            auto* view = new RelicStateView();
            tree.root()->add_child(view);
            view->set_relic(0, 64, false);
            // Each 64-pixel view sits in an 80-pixel cell with a margin of 8, so the copies below
            // cut between views and (40, 40) is the centre of each cell.
            view->set_position(8 + 80 * state, 8);
            view->set_state(state);
            view->set_time(0.2);
            views << view;
        }
        // With a transparent background, the pixels counted and sampled below get their colour
        // from the views alone.
        const QImage shot = SceneRenderer::render(tree, tree.size().toSize(), 1.0, QColor(0, 0, 0, 0));
        QVERIFY(shot.save(screenshot_path("count_relic_looks.png")));
        const QImage grey = shot.copy(0, 0, 80, 80);
        const QImage outlined = shot.copy(80, 0, 80, 80);
        const QImage golden = shot.copy(160, 0, 80, 80);
        const QColor grey_centre = grey.pixelColor(40, 40);
        // The channels may differ by up to 5 here, where the single-pixel test wants them equal,
        // which leaves room for rounding in the render.
        QVERIFY(qAbs(grey_centre.red() - grey_centre.blue()) < 6 &&
                qAbs(grey_centre.red() - grey_centre.green()) < 6);
        QVERIFY(red_pixels(outlined) > red_pixels(grey) + 50);
        const QColor gold_centre = golden.pixelColor(40, 40);
        QVERIFY(gold_centre.red() > gold_centre.blue() + 30);
    }

    void stages_zero_to_three() {
        SceneTree tree;
        tree.set_size(QSizeF(4 * 240, 260));
        QList<CountHeroPower*> medallions;
        for (int stage = 0; stage < 4; ++stage) {
            auto* m = qobject_cast<CountHeroPower*>(CountHeroPowerTemplate::build());
            tree.root()->add_child(m);
            m->set_position(120 + 240 * stage, 140);
            // Dividing by the diameter makes each medallion about 208 pixels wide whatever its
            // native size, which leaves some 16 on either side in a 240-pixel column.
            m->set_scale(0.92 * 226 / CountHeroPower::MEDALLION_DIAMETER);
            // Counts of 0, 3, 6 and 9 must give stages 0, 1, 2 and 3.
            m->sync_progress(record(3 * stage));
            // Stages 0 and 1 get neither flag, stage 2 only the first and stage 3 only the second,
            // so one picture covers three power states.
            m->set_power_state(stage == 2, stage == 3);
            medallions << m;
        }
        FrameClock::instance().advance(0.5);
        const QImage shot = SceneRenderer::render(tree, tree.size().toSize(), 1.0, QColor(18, 12, 16));
        QVERIFY(shot.save(screenshot_path("count_medallion_stages.png")));
        for (int stage = 0; stage < 4; ++stage) {
            QCOMPARE(medallions[stage]->stage(), stage);
        }
        // The Count shows from stage 1: the middle above the portal changes once he rises.
        const QPoint body(0, -10);
        // Only the first and last medallions are compared: 720 is three columns of 240, so the
        // same spot is read at stage 0 and at stage 3.
        QVERIFY(shot.pixelColor(QPoint(120, 140) + body) != shot.pixelColor(QPoint(120 + 720, 140) + body));
    }

    void both_panels() {
        SceneTree tree;
        tree.set_size(QSizeF(1300, 620));
        auto* own = new CondeProgressPanel();
        tree.root()->add_child(own);
        own->set_position(10, 10);
        own->show_progress(record(4), true, "você");
        auto* theirs = new CondeProgressPanel();
        tree.root()->add_child(theirs);
        // The width is read after show_progress has filled the first panel. Starting at width + 30
        // leaves a gap of 20, and with 10 at both outer edges that makes the 40 in the check
        // below.
        theirs->set_position(own->size().width() + 30, 10);
        theirs->show_progress(record(7), false, "oponente");
        FrameClock::instance().advance(0.2);
        const QImage shot = SceneRenderer::render(tree, tree.size().toSize(), 1.0, QColor(30, 30, 34));
        QVERIFY(shot.save(screenshot_path("count_relic_panels.png")));
        QVERIFY(own->size().width() + theirs->size().width() + 40 <= 1300);
        // The frame's blood-red border.
        const QColor border = shot.pixelColor(QPoint(10 + int(own->size().width() / 2), 11));
        QVERIFY(border.red() > 100 && border.green() < 40);
    }
};

VD_TEST(TestCountLooks)
#include "test_count_looks.moc"
