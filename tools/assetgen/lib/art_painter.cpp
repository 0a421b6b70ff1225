/*
 * Paints the game's pictures with QPainter calls alone. The card and hero painters fill a
 * background, layer lights or rays over it and finish with a motif or a figure; the portrait sheet
 * repeats the figure painter cell by cell, and the board needs no subject. Variation comes from
 * generators seeded with a hash of text, so the sequence of draws is part of the result: adding or
 * moving one changes what follows it in that picture. The motif and figure painters save and
 * restore the painter, so callers get back their own pen, brush and transform.
 */
#include "art_painter.h"

#include "class_palette.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// Moves a colour round the hue circle and up or down in value, keeping saturation and alpha. Value
// is clamped, so 240 + 40 ends at 255.
QColor shifted(const QColor& colour, int hue_shift, int value_shift) {
    const QColor hsv = colour.toHsv();
    // Qt reports hue -1 for greys, which must not be shifted as if it were an angle. Adding 360
    // before the remainder keeps small negative sums in range: 5 - 14 becomes 351, and 350 + 14
    // becomes 4.
    const int hue = hsv.hsvHue() < 0 ? 0 : (hsv.hsvHue() + hue_shift + 360) % 360;
    return QColor::fromHsv(hue, hsv.hsvSaturation(), qBound(0, hsv.value() + value_shift, 255),
                           colour.alpha());
}

} // namespace

// Draws one symbol from shapes given as fractions of half the size, with y growing downwards, so
// the same numbers work at other sizes. The initial pen and brush serve the whole symbol unless a
// branch changes them.
void ArtPainter::draw_motif(QPainter& painter, QPointF centre, qreal size, const ArtSubject& subject,
                            const QColor& colour) {
    painter.save();
    painter.setPen(QPen(colour.darker(220), size * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    const qreal s = size / 2;
    const QString& type = subject.card_type;
    const QString& tribe = subject.tribe;
    // Card types are tested before tribes, so a weapon that also has a tribe still gets the blade.
    // Types not named here, such as MINION, fall through to the tribe tests.
    if (type == "SPELL" || type == "TOKEN_SPELL") {
        painter.drawPolygon(PaintKit::star(centre, 8, s, s * 0.45));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, s * 0.3, s * 0.3);
    } else if (type == "WEAPON") {
        QPolygonF blade;
        blade << centre + QPointF(0, -s) << centre + QPointF(s * 0.14, -s * 0.8)
              << centre + QPointF(s * 0.14, s * 0.35) << centre + QPointF(-s * 0.14, s * 0.35)
              << centre + QPointF(-s * 0.14, -s * 0.8);
        painter.drawPolygon(blade);
        painter.drawRect(QRectF(centre.x() - s * 0.45, centre.y() + s * 0.35, s * 0.9, s * 0.14));
        painter.drawRect(QRectF(centre.x() - s * 0.08, centre.y() + s * 0.49, s * 0.16, s * 0.45));
    } else if (type == "HERO") {
        QPolygonF crown;
        crown << centre + QPointF(-s, s * 0.5) << centre + QPointF(-s, -s * 0.4)
              << centre + QPointF(-s * 0.5, s * 0.05) << centre + QPointF(0, -s * 0.7)
              << centre + QPointF(s * 0.5, s * 0.05) << centre + QPointF(s, -s * 0.4)
              << centre + QPointF(s, s * 0.5);
        painter.drawPolygon(crown);
    } else if (tribe == "FERA") {
        painter.drawEllipse(centre + QPointF(0, s * 0.3), s * 0.5, s * 0.42);
        for (int i = 0; i < 4; ++i) {
            // The angles are -150, -110, -70 and -30 degrees. Negative sines point up the image,
            // which places the four small ellipses in an arc above the large one.
            const qreal angle = qDegreesToRadians(-150.0 + i * 40.0);
            painter.drawEllipse(centre + QPointF(qCos(angle) * s * 0.85, qSin(angle) * s * 0.75 + s * 0.1),
                                s * 0.2, s * 0.26);
        }
    } else if (tribe == "PIRATA") {
        // The two lines cross at 0.4 s below the centre, just under the ellipse, whose lower edge
        // is at 0.25 s.
        painter.drawLine(centre + QPointF(-s, -s * 0.2), centre + QPointF(s, s));
        painter.drawLine(centre + QPointF(s, -s * 0.2), centre + QPointF(-s, s));
        painter.drawEllipse(centre + QPointF(0, -s * 0.25), s * 0.55, s * 0.5);
        painter.setBrush(colour.darker(260));
        painter.drawEllipse(centre + QPointF(-s * 0.2, -s * 0.3), s * 0.12, s * 0.12);
        painter.drawEllipse(centre + QPointF(s * 0.2, -s * 0.3), s * 0.12, s * 0.12);
    } else if (tribe == "NAVIO") {
        QPolygonF hull;
        hull << centre + QPointF(-s, s * 0.35) << centre + QPointF(s, s * 0.35)
             << centre + QPointF(s * 0.7, s * 0.8) << centre + QPointF(-s * 0.7, s * 0.8);
        painter.drawPolygon(hull);
        QPolygonF sail;
        sail << centre + QPointF(-s * 0.05, -s) << centre + QPointF(-s * 0.05, s * 0.25)
             << centre + QPointF(-s * 0.75, s * 0.25);
        painter.drawPolygon(sail);
        QPolygonF jib;
        jib << centre + QPointF(s * 0.05, -s * 0.8) << centre + QPointF(s * 0.05, s * 0.25)
            << centre + QPointF(s * 0.65, s * 0.25);
        painter.drawPolygon(jib);
    } else if (tribe == "DEVOTO" || tribe == "CLERIGO") {
        QPainterPath flame;
        // Two mirrored curves run from the tip at -s down to 0.45 s and back. The rectangle drawn
        // afterwards starts at that same height, so both shapes must move together.
        flame.moveTo(centre + QPointF(0, -s));
        flame.cubicTo(centre + QPointF(s * 0.7, -s * 0.2), centre + QPointF(s * 0.5, s * 0.4),
                      centre + QPointF(0, s * 0.45));
        flame.cubicTo(centre + QPointF(-s * 0.5, s * 0.4), centre + QPointF(-s * 0.7, -s * 0.2),
                      centre + QPointF(0, -s));
        painter.drawPath(flame);
        painter.drawRect(QRectF(centre.x() - s * 0.22, centre.y() + s * 0.45, s * 0.44, s * 0.55));
    } else if (tribe == "FUNGO") {
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse. Its flat edge lies at -0.9 s + 0.75 s = -0.15 s, where the stem begins.
        painter.drawChord(QRectF(centre.x() - s, centre.y() - s * 0.9, s * 2, s * 1.5), 0, 180 * 16);
        painter.drawRect(QRectF(centre.x() - s * 0.22, centre.y() - s * 0.15, s * 0.44, s * 1.0));
    } else if (tribe == "MORTO_VIVO") {
        painter.drawEllipse(centre + QPointF(0, -s * 0.15), s * 0.7, s * 0.62);
        painter.drawRect(QRectF(centre.x() - s * 0.35, centre.y() + s * 0.35, s * 0.7, s * 0.45));
        painter.setBrush(colour.darker(260));
        painter.drawEllipse(centre + QPointF(-s * 0.28, -s * 0.15), s * 0.17, s * 0.2);
        painter.drawEllipse(centre + QPointF(s * 0.28, -s * 0.15), s * 0.17, s * 0.2);
    } else if (tribe == "DRAGAO") {
        QPolygonF wing;
        wing << centre + QPointF(-s, s * 0.6) << centre + QPointF(-s * 0.4, -s)
             << centre + QPointF(-s * 0.1, -s * 0.2) << centre + QPointF(s * 0.4, -s * 0.9)
             << centre + QPointF(s * 0.3, -s * 0.1) << centre + QPointF(s, -s * 0.4)
             << centre + QPointF(s * 0.6, s * 0.6);
        painter.drawPolygon(wing);
    } else if (tribe == "DEMONIO") {
        QPolygonF horns;
        horns << centre + QPointF(-s * 0.9, -s) << centre + QPointF(-s * 0.3, -s * 0.2)
              << centre + QPointF(s * 0.3, -s * 0.2) << centre + QPointF(s * 0.9, -s)
              << centre + QPointF(s * 0.55, s * 0.1) << centre + QPointF(-s * 0.55, s * 0.1);
        painter.drawPolygon(horns);
        // Painted after the horns so that it covers the middle of their base.
        painter.drawEllipse(centre + QPointF(0, s * 0.3), s * 0.55, s * 0.6);
    } else if (tribe == "VARANDEL" || tribe.isEmpty()) {
        // Moving the origin to the centre first makes the tilt turn about the symbol itself; the
        // final restore() undoes both. An empty tribe lands here too.
        painter.translate(centre);
        painter.rotate(-35);
        painter.drawEllipse(QPointF(0, 0), s * 0.5, s);
        painter.drawLine(QPointF(0, -s * 0.9), QPointF(0, s * 1.1));
    } else {
        // An unlisted tribe still gets a repeatable shape, since the side count depends only on
        // its name: a remainder of 2 gives a pentagon.
        const int sides = 3 + int(PaintKit::stable_hash(tribe) % 5);
        QPolygonF polygon;
        for (int i = 0; i < sides; ++i) {
            // Starting at -90 degrees puts the first corner at the top.
            const qreal angle = -M_PI / 2 + i * 2 * M_PI / sides;
            polygon << centre + QPointF(qCos(angle) * s, qSin(angle) * s);
        }
        painter.drawPolygon(polygon);
    }
    painter.restore();
}

// Builds the card from back to front: gradient, scattered lights, rays, central glow, motif,
// initials and, for LENDARIA, a gold ring. The generator is seeded by the key alone, so a changed
// display name alters the initials but not the background.
QImage ArtPainter::card(const ArtSubject& subject) {
    // A new QImage holds uninitialised pixels, so the gradient fill over the whole rectangle has
    // to come before the other drawing.
    QImage image(CARD_SIZE, CARD_SIZE, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(PaintKit::stable_hash(subject.key));
    // The upper bound is exclusive: the hue moves by -14 to 14 degrees here and by -20 to 20 for
    // the accent.
    const QColor base = shifted(ClassPalette::base(subject.hero_class), random.bounded(-14, 15), 0);
    const QColor accent = shifted(ClassPalette::accent(subject.hero_class), random.bounded(-20, 21), 0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, CARD_SIZE);
    sky.setColorAt(0, shifted(base, 0, 40));
    sky.setColorAt(1, base.darker(260));
    painter.fillRect(image.rect(), sky);
    // Scattered soft lights make two cards of one class and tribe easy to tell apart.
    for (int i = 0; i < 7; ++i) {
        const QPointF spot(random.bounded(CARD_SIZE), random.bounded(CARD_SIZE));
        PaintKit::glow(painter, spot, 20 + random.bounded(50),
                       PaintKit::faded(accent, (40 + random.bounded(60)) / 255.0));
    }
    const qreal turn = random.bounded(360);
    painter.save();
    painter.translate(CARD_SIZE / 2.0, CARD_SIZE / 2.0);
    painter.rotate(turn);
    painter.setPen(QPen(PaintKit::faded(accent, 50 / 255.0), 3));
    // Twelve steps of 30 degrees close the circle. The rays end at radius 180, almost the 181 from
    // the centre of a 256-pixel square to its corner.
    for (int i = 0; i < 12; ++i) {
        painter.drawLine(QPointF(0, 40), QPointF(0, 180));
        painter.rotate(30);
    }
    painter.restore();
    PaintKit::glow(painter, QPointF(128, 128), 90, PaintKit::faded(accent.lighter(130), 120 / 255.0));
    // A size of 120 around y = 118 spans roughly 58 to 178, so the initials, boxed from y = 112 to
    // 176, sit over its lower half and must be painted later.
    draw_motif(painter, QPointF(128, 118), 120, subject, accent);
    PaintKit::outlined_text(painter, QRectF(52, 112, 152, 64), PaintKit::initials(subject.name),
                            PaintKit::font(54), Qt::white, QColor(20, 16, 12), 6);
    if (subject.rarity == "LENDARIA") {
        painter.setPen(QPen(QColor(255, 200, 60, 200), 8));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(128, 128), 88, 88);
    }
    return image;
}

// Paints a hooded, horned, crowned or bare-headed bust for both hero() and portrait_sheet().
// Positions and sizes are fractions of the box, which is 576 x 728 for a hero and 216 x 310 in a
// sheet cell. The seed joins key and name, so unlike the card background, this figure changes when
// the name does. Later shapes cover earlier ones: glow, robe, head, headgear, eyes, initials.
void ArtPainter::draw_figure(QPainter& painter, const QRectF& box, const ArtSubject& subject) {
    // Each figure gets its own shade, build and headgear, so two enemies of one class differ.
    QRandomGenerator random(PaintKit::stable_hash(subject.key + subject.name));
    const QColor base =
        shifted(ClassPalette::base(subject.hero_class), random.bounded(-25, 26), random.bounded(-30, 31));
    const QColor accent = shifted(ClassPalette::accent(subject.hero_class), random.bounded(-30, 31), 0);
    const qreal w = box.width();
    const qreal h = box.height();
    const QPointF head(box.center().x(), box.top() + h * 0.33);
    const qreal head_radius = qMin(w, h) * (0.12 + random.bounded(0.05));
    const int headgear = random.bounded(4);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PaintKit::glow(painter, head + QPointF(0, h * 0.05), qMin(w, h) * 0.45,
                   PaintKit::faded(accent, 150 / 255.0));
    QPainterPath body;
    body.moveTo(box.center().x() - w * 0.36, box.bottom());
    body.cubicTo(box.center().x() - w * 0.36, box.top() + h * 0.56, box.center().x() - w * 0.18,
                 box.top() + h * 0.48, box.center().x(), box.top() + h * 0.48);
    body.cubicTo(box.center().x() + w * 0.18, box.top() + h * 0.48, box.center().x() + w * 0.36,
                 box.top() + h * 0.56, box.center().x() + w * 0.36, box.bottom());
    body.closeSubpath();
    QLinearGradient robe(0, box.top() + h * 0.48, 0, box.bottom());
    robe.setColorAt(0, base.lighter(125));
    robe.setColorAt(1, base.darker(200));
    painter.setPen(QPen(accent, qMax(2.0, w * 0.012)));
    painter.setBrush(robe);
    painter.drawPath(body);
    painter.setBrush(base.lighter(150));
    painter.drawEllipse(head, head_radius, head_radius * 1.1);
    painter.setBrush(accent);
    const qreal r = head_radius;
    if (headgear == 1) { // horns
        for (const int side : {-1, 1}) {
            painter.drawPolygon(
                QPolygonF({head + QPointF(side * r * 0.5, -r * 0.8), head + QPointF(side * r * 1.3, -r * 1.9),
                           head + QPointF(side * r * 0.9, -r * 0.5)}));
        }
    } else if (headgear == 2) { // crown
        painter.drawPolygon(QPolygonF({head + QPointF(-r * 0.8, -r * 0.7), head + QPointF(-r * 0.9, -r * 1.5),
                                       head + QPointF(-r * 0.4, -r * 1.1), head + QPointF(0, -r * 1.7),
                                       head + QPointF(r * 0.4, -r * 1.1), head + QPointF(r * 0.9, -r * 1.5),
                                       head + QPointF(r * 0.8, -r * 0.7)}));
    } else if (headgear == 3) { // hood
        painter.drawChord(QRectF(head.x() - r * 1.15, head.y() - r * 1.35, r * 2.3, r * 2.0), 0, 180 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 16, 12));
    painter.drawEllipse(head + QPointF(-head_radius * 0.38, -head_radius * 0.05), head_radius * 0.12,
                        head_radius * 0.16);
    painter.drawEllipse(head + QPointF(head_radius * 0.38, -head_radius * 0.05), head_radius * 0.12,
                        head_radius * 0.16);
    PaintKit::outlined_text(painter, QRectF(box.left(), box.top() + h * 0.62, w, h * 0.22),
                            PaintKit::initials(subject.name), PaintKit::font(h * 0.16), accent,
                            QColor(20, 16, 12), qMax(2.0, h * 0.012));
    painter.restore();
}

// Paints rays and a gradient in the unshifted class colours, then lets draw_figure() vary its own
// colours from a separate generator. The draw made here for the rays therefore does not disturb
// the figure.
QImage ArtPainter::hero(const ArtSubject& subject) {
    QImage image(HERO_SIZE, HERO_SIZE, QImage::Format_ARGB32_Premultiplied);
    const QColor base = ClassPalette::base(subject.hero_class);
    const QColor accent = ClassPalette::accent(subject.hero_class);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, HERO_SIZE);
    sky.setColorAt(0, base.darker(140));
    sky.setColorAt(1, base.darker(400));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(PaintKit::stable_hash(subject.key));
    painter.save();
    painter.translate(HERO_SIZE / 2.0, HERO_SIZE * 0.33);
    painter.rotate(random.bounded(30));
    painter.setPen(QPen(PaintKit::faded(accent, 45 / 255.0), 14));
    // Eighteen steps of 20 degrees make a full turn. Starting each ray at 120 leaves an open disc
    // around the point where they would meet.
    for (int i = 0; i < 18; ++i) {
        painter.drawLine(QPointF(0, 120), QPointF(0, 700));
        painter.rotate(20);
    }
    painter.restore();
    // The box leaves 96 pixels on each side and ends at 40 + 728 = 768, so the robe runs off the
    // bottom edge with no gap.
    draw_figure(painter, QRectF(96, 40, 576, 728), subject);
    return image;
}

// Paints the 1920 x 1080 board from fixed coordinates and a seed taken from a constant string, so
// it takes no input. Marks on top of the floor are mostly translucent, letting the gradient show
// through.
QImage ArtPainter::board_background() {
    const int width = 1920;
    const int height = 1080;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is about 1190, while the corners are about 1101 from the centre, so they come
    // close to the darkest stop without reaching it.
    QRadialGradient floor(QPointF(width / 2.0, height / 2.0), width * 0.62);
    floor.setColorAt(0, QColor(0x3c, 0x5a, 0x3a));
    floor.setColorAt(0.6, QColor(0x22, 0x36, 0x24));
    floor.setColorAt(1, QColor(0x0c, 0x14, 0x0e));
    painter.fillRect(image.rect(), floor);
    QRandomGenerator random(PaintKit::stable_hash("board_bg"));
    for (int i = 0; i < 160; ++i) {
        const QPointF spot(random.bounded(width), random.bounded(height));
        PaintKit::glow(painter, spot, 8 + random.bounded(40),
                       QColor(0xb0, 0xd8, 0x90, 10 + random.bounded(18)));
    }
    // The two rows where the minions stand, and the arena's rim between the players.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd8, 0xc8, 0x90, 26));
    // The rows end at y = 500 and start again at 580, each 40 pixels from the dividing line at
    // 540. Moving one alone would break the symmetry.
    painter.drawRoundedRect(QRectF(260, 300, 1400, 200), 90, 90);
    painter.drawRoundedRect(QRectF(260, 580, 1400, 200), 90, 90);
    // Without clearing the brush, the rim ellipses would be filled and tint the rows already
    // painted.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xe8, 0xd0, 0x8a, 90), 6));
    painter.drawEllipse(QRectF(160, 150, 1600, 780));
    painter.setPen(QPen(QColor(0xe8, 0xd0, 0x8a, 50), 2));
    painter.drawEllipse(QRectF(190, 180, 1540, 720));
    painter.drawLine(QPointF(300, 540), QPointF(1620, 540));
    painter.setBrush(QColor(0xe8, 0xd0, 0x8a, 60));
    painter.drawPolygon(PaintKit::star(QPointF(960, 540), 4, 46, 14));
    return image;
}

// Paints all ten cells, left to right and then down, whether or not the sheet has an entry for
// them.
QImage ArtPainter::portrait_sheet(const PortraitSheet& sheet) {
    QImage image = PaintKit::canvas(PORTRAIT_CELL_WIDTH * 5, PORTRAIT_CELL_HEIGHT * 2);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < 10; ++frame) {
        // Frame 7 gives column 7 % 5 = 2 and row 7 / 5 = 1, so its cell starts at (480, 320).
        const QRectF cell((frame % 5) * PORTRAIT_CELL_WIDTH, (frame / 5) * PORTRAIT_CELL_HEIGHT,
                          PORTRAIT_CELL_WIDTH, PORTRAIT_CELL_HEIGHT);
        // QMap::value() gives an empty subject for a frame with no entry, and works on a copy, so
        // the name filled in below never reaches the sheet. That number also feeds the seed in
        // draw_figure().
        ArtSubject subject = sheet.cells.value(frame);
        if (subject.name.isEmpty()) {
            subject.name = QString::number(frame);
        }
        const QColor base = ClassPalette::base(subject.hero_class);
        QLinearGradient sky(cell.topLeft(), cell.bottomLeft());
        sky.setColorAt(0, base.darker(150));
        sky.setColorAt(1, base.darker(420));
        painter.fillRect(cell, sky);
        draw_figure(painter, cell.adjusted(12, 10, -12, 0), subject);
        if (subject.rarity == "LENDARIA") {
            painter.setPen(QPen(QColor(255, 200, 60), 6));
            painter.setBrush(Qt::NoBrush);
            // The inset of 3 is half the pen width of 6, which keeps the border inside its own
            // cell instead of spilling into the neighbour.
            painter.drawRect(cell.adjusted(3, 3, -3, -3));
        }
    }
    return image;
}
