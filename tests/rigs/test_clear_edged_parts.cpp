#include "platform/scene/picture_drawing.h"
#include "platform/scene/picture_edges.h"
#include "platform/scene/sprite_element.h"
#include "support/pixel_difference.h"
#include "support/test_registry.h"
#include "ui/rigs/alchemist/alchemist_hero_power.h"

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Drawn turned and scaled into a grey picture as the renderer draws: antialiased, smooth. Null
// when the painter is not left antialiased for the next item.
QImage drawn(double angle, const std::function<void(QPainter&)>& draw) {
    QImage target(160, 160, QImage::Format_ARGB32_Premultiplied);
    target.fill(QColor(40, 40, 48));
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QTransform t;
    t.translate(80.3, 79.6);
    t.rotateRadians(angle);
    t.scale(0.45, 0.5);
    painter.setTransform(t);
    draw(painter);
    painter.resetTransform();
    if (!painter.testRenderHint(QPainter::Antialiasing)) {
        return QImage();
    }
    return target;
}

// The sprite itself, and its picture drawn as any picture, with antialiased edges.
QImage sprite_drawn(SpriteElement& sprite, double angle) {
    return drawn(angle, [&](QPainter& painter) { sprite.draw(painter, DrawState()); });
}
QImage antialiased(const SpriteElement& sprite, double angle) {
    return drawn(angle, [&](QPainter& painter) {
        PictureDrawing::draw(painter, sprite.picture(), sprite.rect(), sprite.stretch(), DrawState(),
                             sprite.source_rect());
    });
}

} // namespace

// A figure's parts fade out before their edges: drawn turned, their rectangles' edges are not
// antialiased, and they look as they did.
class TestClearEdgedParts : public QObject {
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
        QTest::newRow("flask, drawn to its edges") << dir + "potion_ruby.png" << 0.4 << false;
    }
    void a_turned_part_looks_as_with_antialiased_edges() {
        QFETCH(QString, picture);
        QFETCH(double, angle);
        QFETCH(bool, clear);
        const QImage image = PictureDrawing::load(picture);
        QVERIFY(!image.isNull());
        QCOMPARE(PictureEdges::clear_around(image, image.rect()), clear);
        SpriteElement part;
        part.set_picture(image, true);
        part.set_centered(true);
        const QImage fast = sprite_drawn(part, angle);
        const QImage reference = antialiased(part, angle);
        QVERIFY(!fast.isNull()); // the painter's antialiasing is given back
        // Only the rectangle's edges are drawn otherwise, and they show no more than the picture's
        // faint rim.
        const int most = PixelDifference::largest(fast, reference);
        QVERIFY2(most <= (clear ? PictureEdges::CLEAR_ALPHA : 0), qPrintable(QString::number(most)));
        // The part still shows: the middle of the picture is where it was.
        QCOMPARE(fast.pixel(80, 80), reference.pixel(80, 80));
    }

    // A frame of a sheet is looked at along its own edges: one that a neighbour's drawing reaches
    // keeps its antialiasing, one clear of it is drawn as the whole picture would be.
    void a_frame_of_a_sheet_is_judged_by_its_own_edges_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("clear");
        QTest::newRow("reached by its neighbour") << 0 << false;
        QTest::newRow("clear around") << 2 << true;
    }
    void a_frame_of_a_sheet_is_judged_by_its_own_edges() {
        QFETCH(int, frame);
        QFETCH(bool, clear);
        QImage sheet(96, 32, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        QPainter fill(&sheet);
        fill.fillRect(QRect(20, 4, 24, 24), Qt::white); // frame 1 reaches into frame 0
        fill.fillRect(QRect(70, 6, 20, 20), Qt::white); // inside frame 2
        fill.end();
        QVERIFY(PictureEdges::clear_around(sheet, sheet.rect()));
        SpriteElement part;
        part.set_picture(sheet, true);
        part.set_grid(3, 1);
        part.set_frame(frame);
        part.set_size(128, 128);
        part.set_centered(true);
        QCOMPARE(PictureEdges::clear_around(sheet, part.source_rect().toRect()), clear);
        const int most = PixelDifference::largest(sprite_drawn(part, 0.5), antialiased(part, 0.5));
        QVERIFY2(most <= (clear ? PictureEdges::CLEAR_ALPHA : 0), qPrintable(QString::number(most)));
    }

    void pictures_without_clear_edges_data() {
        QTest::addColumn<QImage>("picture");
        QImage opaque(8, 8, QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QImage rimmed(8, 8, QImage::Format_ARGB32_Premultiplied);
        rimmed.fill(Qt::transparent);
        rimmed.setPixel(7, 3, qRgba(0, 0, 0, 40));
        QTest::newRow("no alpha") << opaque;
        QTest::newRow("a pixel on the right edge") << rimmed;
        QTest::newRow("none") << QImage();
    }
    void pictures_without_clear_edges() {
        QFETCH(QImage, picture);
        QVERIFY(!PictureEdges::clear_around(picture, picture.rect()));
    }

    // A covering crop's edges lie inside the picture: it keeps its antialiased edges.
    void a_cropped_picture_keeps_its_edges_antialiased() {
        QImage art(40, 40, QImage::Format_ARGB32_Premultiplied);
        art.fill(Qt::transparent);
        QPainter(&art).fillRect(QRect(2, 2, 36, 36), QColor(200, 60, 60));
        SpriteElement part;
        part.set_picture(art);
        part.set_stretch(StretchMode::KeepAspectCovered);
        part.set_size(120, 60);
        part.set_centered(true);
        QCOMPARE(PixelDifference::largest(sprite_drawn(part, 0.6), antialiased(part, 0.6)), 0);
    }
};

VD_TEST(TestClearEdgedParts)
#include "test_clear_edged_parts.moc"
