#include "platform/scene/scaled_copies.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/tint_cache.h"
#include "support/test_registry.h"

#include <QTest>
#include <cmath>

namespace {

// A partly see-through picture whose every pixel differs from its neighbours.
QImage pattern(int w, int h, int seed = 0) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixelColor(
                x, y,
                QColor((x * 37 + seed) % 256, (y * 53) % 256, (x * y + seed) % 256, 96 + (x * 11) % 160));
        }
    }
    return image;
}

// Draws the picture scaled into `rect` (window units) of a painter over `target`.
void draw(QImage& target, const QImage& picture, const QRectF& rect) {
    QPainter p(&target);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const ScaledCopies::Look look{picture.cacheKey(), QRectF(picture.rect()), QRectF(picture.rect()), 0};
    QVERIFY(ScaledCopies::draw(p, rect, look, [&] {
        return ScaledCopies::Source{picture, QRectF(picture.rect())};
    }));
}

} // namespace

class TestScaledCopies : public QObject {
    Q_OBJECT

private slots:
    void init() { ScaledCopies::clear(); }

    void a_scaled_picture_shows_a_fresh_copy_at_whole_device_pixels_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("tinted");
        QTest::addColumn<bool>("smooth");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("small") << QSize(40, 30) << false << true << 1.0;
        QTest::newRow("small, tinted brighter") << QSize(40, 30) << true << true << 1.0;
        QTest::newRow("small, not smoothed") << QSize(40, 30) << false << false << 1.0;
        QTest::newRow("small, high DPI") << QSize(40, 30) << true << true << 1.5;
        QTest::newRow("large") << QSize(300, 280) << true << true << 1.0;
    }
    // A picture moved to fractions of a pixel and scaled by no whole step shows exactly a fresh copy
    // of it scaled to the device pixels it covers, put at the whole pixel nearest its corner.
    void a_scaled_picture_shows_a_fresh_copy_at_whole_device_pixels() {
        QFETCH(QSize, picture);
        QFETCH(bool, tinted);
        QFETCH(bool, smooth);
        QFETCH(qreal, ratio);
        const QImage source = pattern(picture.width(), picture.height());
        const QVector4D tint = tinted ? QVector4D(1.4f, 0.7f, 1.1f, 1) : QVector4D(1, 1, 1, 1);
        const QSize window(picture.width() * 2 + 40, picture.height() * 2 + 40);
        SceneTree tree;
        tree.set_size(QSizeF(window));
        auto* sprite = new SpriteElement(tree.root());
        sprite->set_picture(source);
        sprite->set_smooth(smooth);
        sprite->set_modulate(tint);
        for (const qreal grow : {1.13, 1.37, 1.72}) {
            const QPointF at(10.3 + grow, 7.6);
            const QSizeF size(picture.width() * grow, picture.height() * grow);
            sprite->set_position(at);
            sprite->set_size(size);
            const QImage shown = SceneRenderer::render(tree, window, ratio);

            const QSize pixels(int(std::lround(size.width() * ratio)),
                               int(std::lround(size.height() * ratio)));
            QImage copy(pixels, QImage::Format_ARGB32_Premultiplied);
            copy.fill(Qt::transparent);
            QPainter c(&copy);
            c.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            c.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)),
                        tinted ? TintCache::tinted(source, tint) : source);
            c.end();
            QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::black);
            QPainter e(&expected);
            e.drawImage(QPoint(int(std::round(at.x() * ratio)), int(std::round(at.y() * ratio))), copy);
            e.end();
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("grown %1").arg(grow)));
        }
    }

    // Turned or mirrored, a picture is drawn as it is; at its own size it is copied as it is, at
    // the whole pixel nearest its corner, and no copy is kept.
    void a_turned_or_mirrored_picture_is_drawn_as_it_is_and_one_at_its_size_copied() {
        const QImage picture = pattern(40, 30);
        QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::black);
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const ScaledCopies::Look look{picture.cacheKey(), QRectF(picture.rect()), QRectF(picture.rect()), 0};
        const auto make = [&] { return ScaledCopies::Source{picture, QRectF(picture.rect())}; };
        p.rotate(10);
        QVERIFY(!ScaledCopies::draw(p, QRectF(10, 10, 60, 45), look, make));
        p.setTransform(QTransform::fromScale(-1, 1));
        QVERIFY(!ScaledCopies::draw(p, QRectF(-100, 10, 60, 45), look, make));
        p.setTransform(QTransform::fromTranslate(3.6, 2.2));
        QVERIFY(ScaledCopies::draw(p, QRectF(10, 10, 40, 30), look, make));
        QVERIFY(p.testRenderHint(QPainter::SmoothPixmapTransform));
        QCOMPARE(p.transform(), QTransform::fromTranslate(3.6, 2.2));
        p.end();
        QCOMPARE(ScaledCopies::count(), 0);
        QImage expected(200, 200, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::black);
        QPainter e(&expected);
        e.drawImage(QPoint(14, 12), picture);
        e.end();
        QCOMPARE(target, expected);
    }

    // A pulse (a new size every frame) keeps only its latest few sizes, thousands of small pictures
    // stay within the bound, and neither pushes out a large backdrop's copy.
    void copies_stay_within_bounds_and_small_ones_never_push_out_a_backdrop() {
        QImage target(1000, 700, QImage::Format_ARGB32_Premultiplied);
        const QImage backdrop = pattern(320, 180);
        draw(target, backdrop, QRectF(0, 0, 1000, 700));
        const QImage pulsing = pattern(50, 50, 1);
        for (int frame = 0; frame < 60; ++frame) {
            draw(target, pulsing, QRectF(100, 100, 60 + frame, 60 + frame));
        }
        QCOMPARE(ScaledCopies::count(), 1 + 4);
        const qint64 bound = ScaledCopies::kept_bytes() + 16 * 1024 * 1024;
        for (int i = 0; i < 3000; ++i) {
            const QImage small = pattern(64, 64, i);
            draw(target, small, QRectF(i % 900, i % 600, 97, 97));
            QVERIFY(ScaledCopies::kept_bytes() <= bound);
        }
        QVERIFY(ScaledCopies::count() > 100);
        // The backdrop's copy still stands: drawing it again makes nothing.
        bool made = false;
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const ScaledCopies::Look look{backdrop.cacheKey(), QRectF(backdrop.rect()), QRectF(backdrop.rect()),
                                      0};
        QVERIFY(ScaledCopies::draw(p, QRectF(0, 0, 1000, 700), look, [&] {
            made = true;
            return ScaledCopies::Source{backdrop, QRectF(backdrop.rect())};
        }));
        QVERIFY(!made);
    }
};

VD_TEST(TestScaledCopies)
#include "test_scaled_copies.moc"
