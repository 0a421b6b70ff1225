// The lobby's veils over the hero stage: filling only the part that is not clear leaves every pixel
// as a fill of the whole veil does, at the window's scale, shrunk and at twice the pixels. (A fill
// across steps its gradient from where each line of it begins, so one that begins elsewhere may
// differ by a colour level.)
#include "platform/scene/element.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "support/pixel_difference.h"
#include "support/test_registry.h"
#include "ui/lobby/lobby_style.h"
#include "ui/lobby/lobby_veil.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>

using Stops = QList<QPair<qreal, qreal>>;
// addColumn and QFETCH carry values by meta-type, so both column types are declared here. The
// alias is needed because the comma inside QPair<qreal, qreal> would split the macro's argument in
// two.
Q_DECLARE_METATYPE(Stops)
Q_DECLARE_METATYPE(LobbyVeil::Direction)

namespace {

// Every pixel different, so that any change shows.
QImage noise(const QSize& size) {
    // qRgb sets alpha to 255, so the raw values are valid premultiplied pixels as they stand.
    // Pixel (10, 3), for example, gets red (370 + 33) % 256 = 147, green 137 and blue 30.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x * y) % 256));
        }
    }
    return image;
}

} // namespace

// Holds LobbyVeil to a plain reference: the same gradient filled over the same noise with a bare
// QPainter. The first test compares a whole render with that reference over a table of directions,
// stops, scales and pixel ratios. The second repaints only damaged parts and compares the result
// with a whole render, and the third asks the veil directly which span it fills.
class TestLobbyVeil : public QObject {
    Q_OBJECT
private slots:
    void the_veil_shows_what_a_fill_of_the_whole_shows_data() {
        QTest::addColumn<LobbyVeil::Direction>("direction");
        QTest::addColumn<Stops>("stops");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("ratio");
        // Each pair is a position along the veil and the alpha there. This one is clear up to
        // 0.30, full at 0.64 and half at the far edge.
        const Stops side{{0.0, 0.0}, {0.30, 0.0}, {0.64, 1.0}, {1.0, 0.5}};
        const Stops foot{{0.0, 1.0}, {0.25, 0.0}, {1.0, 0.0}};
        // Clear at both ends, so the filled part has to start and stop inside the veil.
        const Stops band{{0.0, 0.0}, {0.2, 0.0}, {0.5, 1.0}, {0.8, 0.0}, {1.0, 0.0}};
        using D = LobbyVeil::Direction;
        QTest::newRow("across, 1080p") << D::Across << side << QSizeF(1920, 1080) << 1.0 << 1.0;
        QTest::newRow("up, 1080p") << D::Up << foot << QSizeF(1920, 1080) << 1.0 << 1.0;
        // 1229.4 × 0.73 is about 897.46 and 777.7 × 0.73 about 567.72, so the veil's far edges
        // fall between pixels.
        QTest::newRow("across, odd size, shrunk")
            << D::Across << side << QSizeF(1229.4, 777.7) << 0.73 << 1.0;
        QTest::newRow("up, odd size, shrunk") << D::Up << foot << QSizeF(1001.3, 641.9) << 0.61 << 1.0;
        QTest::newRow("across, twice the pixels") << D::Across << side << QSizeF(640, 360) << 1.0 << 2.0;
        QTest::newRow("up, twice the pixels") << D::Up << foot << QSizeF(640, 360) << 1.0 << 2.0;
        QTest::newRow("a band, clear at both ends") << D::Across << band << QSizeF(997, 300) << 1.0 << 1.0;
        // No part of this veil needs filling, and the backdrop must come through unchanged.
        QTest::newRow("clear everywhere")
            << D::Up << Stops{{0.0, 0.0}, {1.0, 0.0}} << QSizeF(300, 200) << 1.0 << 1.0;
    }

    void the_veil_shows_what_a_fill_of_the_whole_shows() {
        QFETCH(LobbyVeil::Direction, direction);
        QFETCH(Stops, stops);
        QFETCH(QSizeF, size);
        QFETCH(qreal, scale);
        QFETCH(qreal, ratio);
        // The four extra pixels leave bare backdrop beyond the veil's far edges, where a fill
        // running too far would show. The row at 0.73 gives 897 + 4 by 568 + 4.
        const QSize window = (size * scale).toSize() + QSize(4, 4);
        // Made in device pixels, so the noise is not resampled: 640 by 360 at ratio 2 needs 644 ×
        // 2 by 364 × 2, that is 1288 by 728.
        const QImage backdrop = noise(window * ratio);
        SceneTree tree;
        tree.set_size(QSizeF(window));
        auto* picture = new SpriteElement(tree.root());
        picture->set_picture(backdrop);
        picture->set_size(QSizeF(window));
        auto* holder = new Element(tree.root());
        // The scale sits on the parent, so the veil keeps its own size and meets the scale only
        // through its place in the tree.
        holder->set_scale(QPointF(scale, scale));
        auto* veil = new LobbyVeil(direction, stops, holder);
        veil->set_size(size);
        const QImage shown = SceneRenderer::render(tree, window, ratio);

        QImage expected = backdrop;
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, true);
        // One scale covers both the device ratio and the holder, so the rectangle below can stay
        // in the veil's own units.
        p.scale(ratio * scale, ratio * scale);
        const QRectF r(QPointF(0, 0), size);
        const bool across = direction == LobbyVeil::Direction::Across;
        // For Up the gradient starts at the bottom edge, so stop 0.0 lies at the foot and 1.0 at
        // the top.
        QLinearGradient gradient(across ? r.topLeft() : r.bottomLeft(), across ? r.topRight() : r.topLeft());
        for (const auto& [at, alpha] : stops) {
            QColor colour = LobbyStyle::NEAR_BLACK;
            colour.setAlphaF(float(alpha));
            gradient.setColorAt(at, colour);
        }
        p.fillRect(r, gradient);
        p.end();
        QCOMPARE(shown.size(), expected.size());
        if (direction == LobbyVeil::Direction::Up) {
            QCOMPARE(shown, expected);
        } else {
            QVERIFY(PixelDifference::largest(shown, expected) <= 1);
        }
    }

    // A part repainted from the middle of the veil across (a button pulsing over it) shows what a
    // whole render shows, to the colour level.
    void a_part_repainted_across_the_veil_shows_a_whole_render() {
        const QSize window(1280, 720);
        SceneTree tree;
        tree.set_size(QSizeF(window));
        auto* picture = new SpriteElement(tree.root());
        picture->set_picture(noise(window));
        picture->set_size(QSizeF(window));
        auto* veil = new LobbyVeil(LobbyVeil::Direction::Across,
                                   {{0.0, 0.0}, {0.30, 0.0}, {0.64, 1.0}, {1.0, 0.5}}, tree.root());
        veil->set_size(QSizeF(window));
        auto* mover = new SpriteElement(tree.root());
        QImage dot(8, 8, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::white);
        mover->set_picture(dot);
        mover->set_size(8, 8);
        // The same renderer serves all four positions, because damage() works from what it saw
        // before.
        SceneRenderer renderer;
        // The pixels start out undefined, so the first comparison holds only if the first damage
        // covers the whole window.
        QImage screen(window, QImage::Format_ARGB32_Premultiplied);
        // The ramp runs from x = 384 to about 819, so the dot visits the clear part at 0, the ramp
        // at 613 and the falling part at 957.5 and 1201. The half pixel also makes the dot
        // straddle pixel columns.
        for (const QPointF& at :
             {QPointF(0, 0), QPointF(957.5, 101), QPointF(613, 400), QPointF(1201, 650)}) {
            mover->set_position(at);
            // Taken after the move and before painting. It has to include the place the dot has
            // left, or the old dot would stay on the screen image.
            const QRegion part = renderer.damage(tree, window);
            QPainter p(&screen);
            renderer.paint_area(tree, p, part);
            p.end();
            QCOMPARE(screen, SceneRenderer::render(tree, window));
        }
    }

    void the_lobby_veil_fills_only_where_it_is_not_clear() {
        LobbyVeil side(LobbyVeil::Direction::Across, {{0.0, 0.0}, {0.30, 0.0}, {0.64, 1.0}, {1.0, 0.5}});
        // The span is given as fractions of the length. At 1920 the clear stop ends at pixel 576,
        // and the fill may begin a little before it but after 556.8. It runs to 1.0 because the
        // last stop has alpha 0.5.
        const auto [from, to] = side.shown_span(1920);
        QVERIFY(from > 0.29 && from < 0.30);
        QCOMPARE(to, 1.0);
    }
};

VD_TEST(TestLobbyVeil)
#include "test_lobby_veil.moc"
