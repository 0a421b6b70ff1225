#include "platform/scene/raster_paint_thread.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <cstdlib>

// A small repaint runs on the raster engine's pool, where its fills are done in line; a large one,
// or one through another engine, stays on the caller's thread, and both paint the same pixels.
class TestRasterPaintThread : public QObject {
    Q_OBJECT

    static QImage gradient(int w, int h) {
        QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                picture.setPixelColor(x, y, QColor(x * 255 / w, y * 255 / h, 120, 90 + (x + y) % 160));
            }
        }
        return picture;
    }

    // Where the job ran: on a thread of the pool or not.
    static bool ran_on_pool(QPainter& painter, const QRegion& area, const QSize& size, bool* said = nullptr) {
        std::atomic<int> runs = 0;
        std::atomic<bool> on_pool = false;
        const bool pooled = RasterPaintThread::paint(painter, area, size, [&] {
            ++runs;
            on_pool = QThreadPool::globalInstance()->contains(QThread::currentThread());
        });
        if (said) {
            *said = pooled;
        }
        return runs == 1 && on_pool;
    }

private slots:
    void a_repaint_goes_to_the_pool_only_when_small_and_raster_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("raster");
        QTest::addColumn<bool>("pooled");
        QTest::newRow("a medallion") << QRect(400, 300, 160, 200) << true << true;
        QTest::newRow("a twentieth") << QRect(0, 0, 200, 250) << true << true;
        QTest::newRow("more than a twentieth") << QRect(0, 0, 200, 251) << true << false;
        QTest::newRow("the whole window") << QRect(0, 0, 1000, 1000) << true << false;
        QTest::newRow("nothing") << QRect() << true << false;
        QTest::newRow("another engine") << QRect(400, 300, 160, 200) << false << false;
    }
    void a_repaint_goes_to_the_pool_only_when_small_and_raster() {
        QFETCH(QRect, area);
        QFETCH(bool, raster);
        QFETCH(bool, pooled);
        const QSize size(1000, 1000);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        QPicture recording;
        QPainter painter;
        QVERIFY(raster ? painter.begin(&image) : painter.begin(&recording));
        QCOMPARE(RasterPaintThread::goes_to_pool(painter, QRegion(area), size), pooled);
        bool said = false;
        QCOMPARE(ran_on_pool(painter, QRegion(area), size, &said), pooled);
        QCOMPARE(said, pooled);
    }

    void a_repaint_asked_for_on_the_pool_runs_where_it_is() {
        QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
        std::atomic<bool> in_line = false;
        QSemaphore done;
        QThreadPool::globalInstance()->start([&] {
            QPainter painter(&image);
            const QThread* here = QThread::currentThread();
            RasterPaintThread::paint(painter, QRegion(0, 0, 50, 50), image.size(),
                                     [&] { in_line = QThread::currentThread() == here; });
            done.release();
        });
        done.acquire();
        QVERIFY(in_line);
    }

    // Turned, tinted and additive pictures and outlined text over many lines: the raster engine
    // would split these fills, and the pool's thread paints them whole: the same picture.
    void a_repaint_on_the_pool_paints_what_one_here_paints() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* back = new SpriteElement(tree.root());
        back->set_picture(gradient(800, 600), true);
        auto* ring = new SpriteElement(tree.root());
        ring->set_picture(gradient(240, 240), true);
        ring->set_position(260, 140);
        ring->set_rotation(0.4);
        ring->set_additive(true);
        ring->set_opacity(0.6);
        auto* label = new TextElement(QStringLiteral("Bênção restauradora"), 22, tree.root());
        label->set_position(250, 200);
        label->set_size(220, 40);
        label->set_outline(2);
        const QRegion area(QRect(250, 120, 150, 150));

        bool pooled_there = false;
        const auto paint = [&](bool pool) {
            QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            SceneRenderer renderer;
            QPainter painter(&image);
            // Told a small target, the same area is too large a share of it for the pool.
            const QSize told = pool ? image.size() : area.boundingRect().size();
            pooled_there = RasterPaintThread::paint(painter, area, told,
                                                    [&] { renderer.paint_area(tree, painter, area); });
            painter.end();
            return image;
        };
        const QImage here = paint(false);
        QVERIFY(!pooled_there);
        const QImage pooled = paint(true);
        QVERIFY(pooled_there);
        // The fills split among the pool's threads may round a channel of a few edge pixels apart.
        QCOMPARE(pooled.size(), here.size());
        for (int y = 0; y < here.height(); ++y) {
            for (int x = 0; x < here.width(); ++x) {
                const QRgb a = here.pixel(x, y);
                const QRgb b = pooled.pixel(x, y);
                QVERIFY(std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
                        std::abs(qBlue(a) - qBlue(b)) <= 1 && qAlpha(a) == qAlpha(b));
            }
        }
    }
};

VD_TEST(TestRasterPaintThread)
#include "test_raster_paint_thread.moc"
