// The mana curve: its buckets, its drawing and the column a release picks.
#include "core/card_database_fixture.h"
#include "core/session_rig.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "studio_rig.h"
#include "support/test_registry.h"
#include "ui/deck/deck_mana_curve.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace vd::test;

namespace {
// The tallest run of a colour in a column of pixels.
int run_of(const QImage& image, int x, const QColor& colour) {
    int best = 0;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Each channel may differ by up to 5 and still match, which lets slightly blended pixels
        // count. Alpha is not compared.
        const QColor c = image.pixelColor(x, y);
        const bool hit = std::abs(c.red() - colour.red()) < 6 && std::abs(c.green() - colour.green()) < 6 &&
                         std::abs(c.blue() - colour.blue()) < 6;
        // One miss ends the run, so a bar cut by a gap or a label counts as its longest unbroken
        // piece, not as the sum of its pieces.
        run = hit ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}
} // namespace

// Counting is tested on a bare curve without a scene. Drawing and picking need a SceneTree, since
// one is rendered to an image and the other goes through the input router.
class TestDeckManaCurve : public QObject {
    Q_OBJECT
private slots:
    void buckets_by_cost_data() {
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("empty") << QStringList() << QList<int>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("two of cost 2") << QStringList{"f02", "f02"} << QList<int>{0, 0, 2, 0, 0, 0, 0};
        QTest::newRow("6, 7, 9 and 10 share 6+")
            << QStringList{"f06", "orixa_oxumare", "orixa_iroko", "conde_o_conde"}
            << QList<int>{0, 0, 0, 0, 0, 0, 4};
        // An id the catalogue does not know is still counted: "nope" lands in bucket 0 beside
        // "f01" in bucket 1, so the counts add up to the deck's size.
        QTest::newRow("unknown counts as 0") << QStringList{"nope", "f01"} << QList<int>{1, 1, 0, 0, 0, 0, 0};
    }
    void buckets_by_cost() {
        QFETCH(QStringList, cards);
        QFETCH(QList<int>, counts);
        // The directory scope comes before the catalogue, so the fixture directory is in force
        // when the catalogue is built and is released only after it is gone.
        PackageDirScope scope(studio_fixture_dir());
        CatalogueService catalogue;
        DeckManaCurve curve;
        curve.update_cards(cards, 3);
        QCOMPARE(QList<int>(curve.counts.begin(), curve.counts.end()), counts);
        QCOMPARE(curve.selected, 3);
    }

    void draws_bars_stubs_and_the_gold_column() {
        PackageDirScope scope(studio_fixture_dir());
        CatalogueService catalogue;
        SceneTree tree;
        tree.set_size(QSizeF(700, 100));
        auto* curve = new DeckManaCurve();
        tree.root()->add_child(curve);
        curve->set_rect(QRectF(0, 0, 700, 90));
        // Two cards of cost 2 and one of cost 3, with column 2 selected. Bars scale to the fullest
        // bucket, so these counts must give heights of 50 and 25.
        curve->update_cards({"f02", "f02", "f03"}, 2);
        QCOMPARE(curve->minimum_size().height(), DeckManaCurve::MIN_HEIGHT);
        QCOMPARE(curve->tooltip_text(), DeckManaCurve::TIP);
        const QImage image = SceneRenderer::render(tree, QSize(700, 100));
        // Column width 100: bars from x + 6 to x + 94; sample near the left edge, clear of the labels.
        QCOMPARE(run_of(image, 2 * 100 + 20, QColor(0xe4, 0xc2, 0x7c)), 50); // the fullest, in gold
        QCOMPARE(run_of(image, 3 * 100 + 20, QColor(0x3c, 0x9b, 0x99)), 25);
        // An empty bucket still draws 3 pixels, so the column stays visible.
        QCOMPARE(run_of(image, 0 * 100 + 20, QColor(0x3c, 0x9b, 0x99)), 3); // a stub
        // The selected column swaps its colour for gold; no teal may be left under it.
        QCOMPARE(run_of(image, 2 * 100 + 20, QColor(0x3c, 0x9b, 0x99)), 0);
    }

    void a_release_picks_a_column_data() {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<int>("column");
        QTest::newRow("left edge") << 0.5 << 0;
        QTest::newRow("inside column 3") << 350.0 << 3;
        QTest::newRow("right edge") << 699.5 << 6;
        // 900 / 100 would be column 9, so the index has to be clamped to the last of the seven, 6.
        QTest::newRow("beyond the right edge") << 900.0 << 6;
    }
    void a_release_picks_a_column() {
        QFETCH(qreal, x);
        SceneTree tree;
        // The window is wider than the 700 pixel curve, so the release at x = 900 is outside the
        // control but still inside the window.
        tree.set_size(QSizeF(1000, 200));
        auto* curve = new DeckManaCurve();
        tree.root()->add_child(curve);
        curve->set_rect(QRectF(0, 0, 700, 86));
        QSignalSpy spy(curve, &DeckManaCurve::mana_selected);
        // The press is in column 0 in every row, so a result of 3 or 6 can only come from where
        // the release lands. It also has to hit the curve, so that the curve hears a release
        // beyond its edge.
        tree.input().pointer_press(QPointF(10, 40), Qt::LeftButton);
        QCOMPARE(spy.count(), 0); // the press does nothing
        tree.input().pointer_move(QPointF(x, 40), Qt::LeftButton);
        tree.input().pointer_release(QPointF(x, 40), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QTEST(spy.first().first().toInt(), "column");
    }
};

VD_TEST(TestDeckManaCurve)
#include "test_deck_mana_curve.moc"
