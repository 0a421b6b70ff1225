#include "fakeserver/figure_records.h"
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/hero_power_figures.h"

#include <QTest>

// A figure at rest keeps its idle motions but is drawn in visible steps: over a few seconds it
// repaints on a part of the frames only, and only inside its own button.
class TestFiguresAtRest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }

    void a_figure_at_rest_repaints_its_medallion_only_when_it_visibly_moves_data() {
        QTest::addColumn<QJsonObject>("player");
        // Of 240 frames: how many may repaint, and how much of the button's area they may cover in
        // all (the figures repainted every frame, covering 50 % to 200 % of it, before they were
        // drawn in steps).
        QTest::addColumn<int>("most_paints");
        QTest::addColumn<double>("most_area");
        QTest::newRow("alchemist") << FigureRecords::alchemist() << 225 << 105.0;
        QTest::newRow("bishop") << FigureRecords::bishop() << 225 << 80.0;
        QTest::newRow("deck cannon") << FigureRecords::deck_cannon() << 0 << 0.0;
        QTest::newRow("dragon") << FigureRecords::dragon() << 215 << 88.0;
        QTest::newRow("ginga") << FigureRecords::ginga() << 240 << 215.0;
        QTest::newRow("hunter") << FigureRecords::hunter() << 240 << 8.0; // its bowstring, every frame
        QTest::newRow("invader") << FigureRecords::invader() << 220 << 58.0;
        QTest::newRow("necromancer") << FigureRecords::necromancer() << 240 << 118.0;
        QTest::newRow("spore sovereign") << FigureRecords::spore_sovereign() << 205 << 42.0;
        QTest::newRow("tactical master") << FigureRecords::tactical_master() << 40 << 6.0;
        QTest::newRow("warlock") << FigureRecords::warlock() << 240 << 108.0;
    }
    void a_figure_at_rest_repaints_its_medallion_only_when_it_visibly_moves() {
        QFETCH(QJsonObject, player);
        QFETCH(int, most_paints);
        QFETCH(double, most_area);
        vd::test::FigureStage stage;
        QVERIFY(stage.feed(stage.top, player));
        stage.step(3.0); // entered and settled
        SceneRenderer renderer;
        QImage target(stage.tree.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        const auto paint = [&]() -> QRegion {
            const QRegion part = renderer.damage(stage.tree, target.size());
            QPainter painter(&target);
            renderer.paint_area(stage.tree, painter, part);
            return part;
        };
        paint();
        int paints = 0;
        qint64 area = 0;
        QRegion painted;
        for (int i = 0; i < 240; ++i) {
            stage.frames(1);
            const QRegion part = paint();
            paints += part.isEmpty() ? 0 : 1;
            painted += part;
            for (const QRect& r : part) {
                area += qint64(r.width()) * r.height();
            }
        }
        const QRect button = stage.top->global_transform().mapRect(stage.top->rect()).toAlignedRect();
        const double share = 100.0 * double(area) / (240.0 * button.width() * button.height());
        const QString seen = QStringLiteral("%1 paints covering %2 %").arg(paints).arg(share, 0, 'f', 1);
        QVERIFY2(paints <= most_paints && share <= most_area, qPrintable(seen));
        QVERIFY2(most_paints == 0 || paints > 0, "the idle motions go on");
        // Only around the button: the figure reaches a little out of its medallion, nothing else moves.
        QVERIFY((painted - QRegion(button.adjusted(-60, -60, 60, 60))).isEmpty());
    }
};

VD_TEST(TestFiguresAtRest)
#include "test_figures_at_rest.moc"
