/*
 * Draws the same picture twice, once through ClearEdgedSprite and once through a plain
 * SpriteElement, with the same turn and scale, and measures how far the two results differ. Where
 * has_clear_edges accepts the picture, a channel may differ by up to CLEAR_ALPHA; where it
 * refuses, the results must be equal. The remaining tests feed it a sheet whose frame is cut by a
 * neighbour's drawing, and small pictures that must be refused.
 */
#include "platform/scene/picture_drawing.h"
#include "support/test_registry.h"
#include "ui/rigs/alchemist/alchemist_hero_power.h"
#include "ui/rigs/alchemist/clear_edged_sprite.h"

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>

namespace {

// The sprite drawn turned and scaled into a grey picture as the renderer draws: antialiased,
// smooth.
QImage drawn(SpriteElement& sprite, double angle) {
    QImage target(160, 160, QImage::Format_ARGB32_Premultiplied);
    target.fill(QColor(40, 40, 48));
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QTransform t;
    // The fractional offset keeps the picture's edges off whole pixels, so antialiasing has
    // partial coverage to show.
    t.translate(80.3, 79.6);
    t.rotateRadians(angle);
    t.scale(0.45, 0.5);
    painter.setTransform(t);
    sprite.draw(painter, DrawState());
    // What the painter is left with for the next item.
    painter.resetTransform();
    // A null image is the signal that the sprite left antialiasing switched off.
    if (!painter.testRenderHint(QPainter::Antialiasing)) {
        return QImage();
    }
    return target;
}

// Returns the widest gap in a single channel: (40, 40, 48) against (42, 40, 45) gives 3. The size
// comes from a, so b must be at least as large. A null a gives 0, which is why the turned part
// test checks for null before it compares.
int largest_difference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            most = std::max({most, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                             std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
        }
    }
    return most;
}

} // namespace

class TestClearEdgedSprite : public QObject {
    Q_OBJECT
private slots:
    void a_turned_part_looks_as_with_antialiased_edges_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("clear");
        const QString dir = QString::fromLatin1(AlchemistHeroPower::FOLDER);
        QTest::newRow("torso, turned") << dir + "torso.png" << 0.7 << true;
        QTest::newRow("arm, upside down") << dir + "left_arm.png" << 3.1 << true;
        QTest::newRow("aura, faint at its edges") << dir + "aura_lvl1.png" << -1.2 << true;
        // The counter-case: a refused picture has a tolerance of 0.
        QTest::newRow("flask, drawn to its edges") << dir + "potion_ruby.png" << 0.4 << false;
    }
    void a_turned_part_looks_as_with_antialiased_edges() {
        QFETCH(QString, picture);
        QFETCH(double, angle);
        QFETCH(bool, clear);
        const QImage image = PictureDrawing::load(picture);
        QVERIFY(!image.isNull());
        QCOMPARE(ClearEdgedSprite::has_clear_edges(image), clear);
        ClearEdgedSprite part;
        SpriteElement plain;
        // The cast gives both list entries one type, which the braced list needs, and the shared
        // loop keeps the two setups identical.
        for (SpriteElement* sprite : {static_cast<SpriteElement*>(&part), &plain}) {
            sprite->set_picture(image, true);
            sprite->set_centered(true);
        }
        const QImage fast = drawn(part, angle);
        const QImage reference = drawn(plain, angle);
        QVERIFY(!fast.isNull()); // the painter's antialiasing is given back
        // Only the rectangle's edges are drawn otherwise, and they show no more than the picture's
        // faint rim.
        QVERIFY2(largest_difference(fast, reference) <= (clear ? ClearEdgedSprite::CLEAR_ALPHA : 0),
                 qPrintable(QString::number(largest_difference(fast, reference))));
        // The part still shows: the middle of the picture is where it was.
        QCOMPARE(fast.pixel(80, 80), reference.pixel(80, 80));
    }

    // Frame 0 spans x 0 to 31 and the white block x 20 to 43, so the frame's right edge is opaque
    // although the sheet's outer edges are clear. Judging by the whole sheet alone would change
    // how that edge looks.
    void a_frame_of_a_sheet_keeps_its_edges_antialiased() {
        QImage sheet(64, 32, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        // The temporary painter ends with this statement, before the sheet is read.
        QPainter(&sheet).fillRect(QRect(20, 4, 24, 24), Qt::white); // frame 1 reaches frame 0's edge
        QVERIFY(ClearEdgedSprite::has_clear_edges(sheet));
        ClearEdgedSprite part;
        SpriteElement plain;
        for (SpriteElement* sprite : {static_cast<SpriteElement*>(&part), &plain}) {
            sprite->set_picture(sheet, true);
            sprite->set_grid(2, 1);
            sprite->set_frame(0);
            sprite->set_size(128, 128);
            sprite->set_centered(true);
        }
        QCOMPARE(largest_difference(drawn(part, 0.5), drawn(plain, 0.5)), 0);
    }

    void pictures_without_clear_edges_data() {
        QTest::addColumn<QImage>("picture");
        QImage opaque(8, 8, QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QImage rimmed(8, 8, QImage::Format_ARGB32_Premultiplied);
        rimmed.fill(Qt::transparent);
        // Alpha 40 in the last column, x = 7 of 8, is enough to refuse the picture.
        rimmed.setPixel(7, 3, qRgba(0, 0, 0, 40));
        QTest::newRow("no alpha") << opaque;
        QTest::newRow("a pixel on the right edge") << rimmed;
        QTest::newRow("none") << QImage();
    }
    void pictures_without_clear_edges() {
        QFETCH(QImage, picture);
        QVERIFY(!ClearEdgedSprite::has_clear_edges(picture));
    }
};

VD_TEST(TestClearEdgedSprite)
#include "test_clear_edged_sprite.moc"
