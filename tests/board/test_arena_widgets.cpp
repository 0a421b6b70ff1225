/*
 * Drives the arena's widgets one by one: the hero niche, counter tag, bars, mana gems, ribbon,
 * objective panel, stat gem and shield. Many slots build a widget on the stack and read its sizes
 * and labels straight after a setter, with no frame in between. Those about input or painting put
 * the widget in a SceneTree, which then owns it, and go through the tree's router or
 * SceneRenderer. Time comes from the shared FrameClock, moved by hand, so hover delays and redraws
 * don't depend on the speed of the machine. The last slot draws the widgets together and saves the
 * picture.
 */
#include "platform/scene/custom_draw_element.h"
#include "platform/scene/fonts.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/scene/tooltip.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/arena/armor_shield.h"
#include "ui/board/arena/counter_tag.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/arena/mana_gems.h"
#include "ui/board/arena/objective_panel.h"
#include "ui/board/arena/pill_bar.h"
#include "ui/board/arena/ribbon.h"
#include "ui/board/arena/stat_gem.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Three vertical (or horizontal) bands: blue, green, blue.
QImage banded(int w, int h, bool across) {
    // Both limits are exclusive: of 600 columns, 201 to 399 are green.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double t = across ? double(x) / w : double(y) / h;
            image.setPixel(x, y, (t > 1.0 / 3 && t < 2.0 / 3) ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
        }
    }
    return image;
}

// A pixel of a shaded surface at a point relative to the niche box.
QColor surface_pixel(const QImage& image, const HeroNiche::ShaderParams& p, const QPointF& at) {
    // The shaded picture starts a margin to the left of and above the box, so points outside the
    // box, such as x = -8, are valid as long as the margin covers them. The sum is cut down to a
    // whole pixel.
    return image.pixelColor(int(at.x() + p.margin.x()), int(at.y() + p.margin.y()));
}

HeroNiche::ShaderParams niche_params(const QImage& portrait = QImage()) {
    HeroNiche::ShaderParams p;
    p.box = QSizeF(196, 204);
    // The surface is 88 wider and 114 taller than the box, the same excess a live niche has (270
    // by 304 for 182 by 190). Shading at this size gives one pixel per unit, which surface_pixel
    // relies on.
    p.rect_px = QSizeF(284, 318);
    p.portrait = portrait;
    p.has_tex = portrait.isNull() ? 0.0 : 1.0;
    // A null image has height 0, so the aspect falls back to 1 to avoid dividing by zero.
    p.tex_aspect = portrait.isNull() ? 1.0 : double(portrait.width()) / portrait.height();
    return p;
}

} // namespace

class TestArenaWidgets : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. The clock is shared by the
    // whole process, so time left over from one test would otherwise reach the next.
    void init() { FrameClock::instance().reset(); }

    void niche_takes_presses_in_its_rectangle_above_the_limit() {
        SceneTree tree;
        tree.set_size(QSizeF(1920, 1080));
        auto* niche = new HeroNiche(tree.root());
        niche->set_position(869, 700);
        niche->set_size(182, 190);
        // The surface sticks out of the niche to leave room for the halo, but the niche's own box
        // stays 182 by 190, and that is the size given to the shader.
        QCOMPARE(niche->surface()->position(), QPointF(-44, -44));
        QCOMPARE(niche->surface()->size(), QSizeF(270, 304));
        QCOMPARE(niche->params().box, QSizeF(182, 190));
        QCOMPARE(niche->params().rect_px, QSizeF(270, 304));
        InputRouter& input = tree.input();
        // Without a limit the transparent corner beside the arch counts.
        QCOMPARE(input.element_at(QPointF(871, 702)), niche);
        // x = 865 is 4 px left of the niche yet still over its surface, which starts at 825. The
        // halo's margin must not take presses.
        QVERIFY(!input.element_at(QPointF(865, 702)));
        QCOMPARE(input.element_at(QPointF(960, 886)), niche);

        const qreal hand_top = 860;
        // The limit is a height on the screen, not in the niche: below 846 the niche lets go of
        // the pointer. The point at y = 864 lies inside its rectangle (700 to 890) but under the
        // limit, so it no longer hits; y = 730 still does.
        niche->input_limit_global_y = hand_top - 14;
        QVERIFY(!input.element_at(QPointF(960, hand_top + 4)));
        QCOMPARE(input.element_at(QPointF(869 + 91, 700 + 30)), niche);
        QSignalSpy presses(niche, &Element::pointer_input);
        input.pointer_press(QPointF(960, 730), Qt::LeftButton);
        QCOMPARE(presses.count(), 1);
    }

    void niche_shape_and_layers() {
        const QSizeF box(196, 204);
        // The distance is signed: negative inside, 0 on the edge and positive outside. The centre
        // is 98 from either side, hence a value below -90.
        QVERIFY(HeroNiche::shape_distance(QPointF(98, 102), box) < -90);
        QVERIFY(std::abs(HeroNiche::shape_distance(QPointF(98, 0), box)) < 0.5);   // top of the arch
        QVERIFY(std::abs(HeroNiche::shape_distance(QPointF(0, 120), box)) < 1e-6); // straight side
        QVERIFY(HeroNiche::shape_distance(QPointF(1, 1), box) > 10);               // corner beside the arch
        QVERIFY(HeroNiche::shape_distance(QPointF(2, 202), box) > 5);              // rounded lower corner

        HeroNiche::ShaderParams p = niche_params();
        const QImage plain = HeroNiche::shade(p, QSize(284, 318));
        // Inside: dark grey without a portrait; the frame is gold; beyond it the dark contour.
        QColor inside = surface_pixel(plain, p, QPointF(98, 110));
        QVERIFY(std::abs(inside.redF() - 0.07) < 0.01 && inside.alpha() == 255);
        // The samples walk outward and inward along one row, y = 110, where the side is straight:
        // 4 px inside the edge is the gold frame, 3 px outside is the contour and 10.5 px inside
        // is the dark border.
        QColor gold = surface_pixel(plain, p, QPointF(4, 110));
        QVERIFY(gold.red() > 150 && gold.green() > 90 && gold.blue() < 120);
        QColor contour = surface_pixel(plain, p, QPointF(-3, 110));
        QVERIFY(std::abs(contour.redF() - 0.290) < 0.02 && contour.alpha() == 255);
        QColor border = surface_pixel(plain, p, QPointF(10.5, 110));
        QVERIFY(std::abs(border.redF() - 0.227) < 0.05);

        // A glow with alpha 0 draws no halo; with alpha it tints just beyond the contour.
        const QColor halo_off = surface_pixel(plain, p, QPointF(-8, 110));
        QVERIFY(halo_off.green() < 5);
        // Only the glow changes between the two shadings, so the green at the same point, 8 px
        // outside the edge, must come from it.
        p.glow_color = QVector4D(0.34f, 1.0f, 0.61f, 0.95f);
        const QImage glowing = HeroNiche::shade(p, QSize(284, 318));
        QVERIFY(surface_pixel(glowing, p, QPointF(-8, 110)).green() > 150);
    }

    void portrait_covers_the_inner_box_without_stretching_data() {
        QTest::addColumn<bool>("wide");
        QTest::newRow("wider portrait: sides cut") << true;
        QTest::newRow("taller portrait: top and bottom cut") << false;
    }
    void portrait_covers_the_inner_box_without_stretching() {
        QFETCH(bool, wide);
        // Only the middle band of a portrait three times wider (or taller) than the inner box shows.
        const QImage portrait = wide ? banded(600, 186, true) : banded(178, 560, false);
        const HeroNiche::ShaderParams p = niche_params(portrait);
        const QImage image = HeroNiche::shade(p, QSize(284, 318));
        // If the portrait were stretched and not cut, the wide one would show its blue sides at x
        // 24 and 172 (about 0.12 and 0.88 of the width), and the tall one its blue end at y = 180.
        for (const QPointF& at : {QPointF(24, 110), QPointF(172, 110), QPointF(98, 80), QPointF(98, 180)}) {
            const QColor c = surface_pixel(image, p, at);
            QVERIFY2(c.green() > 200 && c.blue() < 60, qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
        }
    }

    // A niche growing (a hit's bounce) is drawn from the shading it had until its size holds for a
    // frame, then shaded at its new size: the same pixels as a niche shown at that size at once.
    void a_growing_niche_is_shaded_again_once_its_size_holds() {
        // Builds the same niche in whichever tree it is given, so the two scenes differ in scale
        // alone and their pictures can be compared pixel for pixel. The tree owns the niche.
        const auto scene = [](SceneTree& tree, qreal scale) {
            tree.set_size(QSizeF(420, 440));
            auto* niche = new HeroNiche(tree.root());
            niche->set_position(100, 80);
            niche->set_size(182, 190);
            niche->set_glow(QVector4D(0.34f, 1.0f, 0.61f, 0.8f));
            niche->set_scale(scale);
            return niche;
        };
        // The reference: a niche whose first frame is already drawn at scale 1.5, with no earlier
        // shading to reuse.
        SceneTree grown_tree;
        scene(grown_tree, 1.5);
        const QImage grown = SceneRenderer::render(grown_tree, QSize(420, 440));

        SceneTree tree;
        HeroNiche* niche = scene(tree, 1.0);
        // Drawn once for its effect only: it leaves a shading made at scale 1, which the next
        // frame then enlarges.
        SceneRenderer::render(tree, QSize(420, 440));
        niche->set_scale(1.5);
        const QImage growing = SceneRenderer::render(tree, QSize(420, 440));
        QVERIFY(growing != grown);               // the shading made at the size before, drawn larger
        FrameClock::instance().step(1.0 / 60.0); // the held size asks for another frame
        QCOMPARE(SceneRenderer::render(tree, QSize(420, 440)), grown);
    }

    void niche_portrait_and_glow_setters() {
        HeroNiche niche;
        niche.set_size(196, 204);
        // Only the picture's size matters here, so its pixels are left unset; 300 by 150 gives the
        // aspect 2.
        niche.set_portrait(QImage(300, 150, QImage::Format_ARGB32));
        QCOMPARE(niche.params().has_tex, 1.0);
        QCOMPARE(niche.params().tex_aspect, 2.0);
        niche.set_portrait(QImage());
        QCOMPARE(niche.params().has_tex, 0.0);
        QCOMPARE(niche.params().tex_aspect, 2.0); // the aspect stays
        niche.set_glow(QVector4D(0.49f, 0.89f, 1.0f, 0.55f));
        QCOMPARE(niche.params().glow_color.w(), 0.55f);
    }

    // The length of the value picks the shape: one or two characters get a circle of at least 40
    // by 40 with font 25, three get a pill 38 high with font 21 and no least width. With no value
    // the pill is hidden, but the circle's numbers still stand.
    void counter_tag_pairs_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("pill");
        QTest::addColumn<QSizeF>("least");
        QTest::addColumn<int>("font");
        QTest::newRow("one character: circle") << "3" << true << QSizeF(40, 40) << 25;
        QTest::newRow("two characters: circle") << "12" << true << QSizeF(40, 40) << 25;
        QTest::newRow("three characters: pill") << "3/5" << true << QSizeF(0, 38) << 21;
        QTest::newRow("no value") << "" << false << QSizeF(40, 40) << 25;
    }
    void counter_tag_pairs() {
        QFETCH(QString, value);
        QFETCH(bool, pill);
        QFETCH(QSizeF, least);
        QFETCH(int, font);
        CounterTag tag(54, 21);
        tag.set_size(222, 54);
        QCOMPARE(tag.style_box().content_margin_left, 18.0);
        QCOMPARE(tag.style_box().content_margin_right, 10.0);
        tag.set_pair("Tiros", value);
        QCOMPARE(tag.value_panel->is_visible(), pill);
        QCOMPARE(tag.value_min_size(), least);
        QCOMPARE(tag.value_font_size(), font);
        QCOMPARE(tag.value_label->style().font.pixelSize(), font);
        QCOMPARE(tag.full_text(), pill ? "Tiros  " + value : QString("Tiros"));
        // The width a tag needs without a value: the side margins (18 + 10 = 28) and the name's
        // width, rounded up together, plus 6 to spare.
        const int name_only = int(std::ceil(28 + Fonts::text_width("Tiros", ArenaLayout::font_at(21)))) + 6;
        if (pill) {
            // The value must add more than 12 to that width, since the pill itself takes room
            // beside the name.
            QVERIFY(tag.needed_width() > name_only + 12);
            // The value pill sits inside the tag, right of the name.
            QVERIFY(tag.value_panel->x() + tag.value_panel->size().width() <= 212.01);
            // With a value, the name gets less than the 194 px between the margins, so it can't
            // run under the pill.
            QVERIFY(tag.name_label->size().width() < 222 - 28);
        } else {
            QCOMPARE(tag.needed_width(), name_only);
        }
    }

    void counter_tag_full_text_breaks_joined_names_and_taps() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 200));
        auto* tag = new CounterTag(54, 21, tree.root());
        tag->set_size(300, 54);
        tag->set_pair("Tiros · Parasitas · Mortes", "7");
        // Each dot between joined names becomes a line break in the full text, and the value
        // follows the last name after two spaces.
        QCOMPARE(tag->full_text(), QString("Tiros\nParasitas\nMortes  7"));
        // Hovered, it shows the help pointer and, after the delay, its full text as a tip.
        tree.input().pointer_move(QPointF(20, 20), Qt::NoButton);
        QCOMPARE(tree.input().cursor(), CursorShape::Help);
        // Moves the clock just past the delay without waiting in real time. The pointer has to be
        // over the tag before this, because the delay runs from the hover.
        FrameClock::instance().advance(Tooltip::HOVER_DELAY + 0.05);
        // Checked first because the next line uses the pointer.
        QVERIFY(Tooltip::current());
        QCOMPARE(Tooltip::current()->text(), tag->full_text());
        QSignalSpy tapped(tag, &CounterTag::tapped);
        // The press alone counts as a tap: no release is sent. The signal carries the tag itself,
        // so one receiver can serve several tags.
        tree.input().pointer_press(QPointF(20, 20), Qt::LeftButton);
        QCOMPARE(tapped.count(), 1);
        QCOMPARE(tapped.at(0).at(0).value<CounterTag*>(), tag);
    }

    void pill_bar_clamps_and_keeps_round_ends() {
        PillBar bar(12);
        // Ratios outside 0 to 1 are clamped when they are set, so callers may pass a raw quotient.
        bar.set_ratio(1.5);
        QCOMPARE(bar.ratio(), 1.0);
        bar.set_ratio(-0.2);
        QCOMPARE(bar.ratio(), 0.0);
        QCOMPARE(bar.fill_a(), ArenaLayout::TEAL);
        QCOMPARE(bar.minimum_size(), QSizeF(10, 12));
        QCOMPARE(PillBar::filled_width(200, 12, 0.0), 0.0);
        QCOMPARE(PillBar::filled_width(200, 12, 0.004), 0.0); // under a pixel: only the track
        // 2 % of 200 is 4 px, too narrow for a rounded end 12 px high, so the fill is raised to
        // the bar's height. At 0.004 it would be 0.8 px and is dropped altogether.
        QCOMPARE(PillBar::filled_width(200, 12, 0.02), 12.0); // a whole rounded end
        QCOMPARE(PillBar::filled_width(200, 12, 0.5), 100.0);
        const QPolygonF o = PillBar::outline(100, 10);
        // Nine points make each end. They start at the bottom of the left end, go over its
        // leftmost point (index 4) to the top, cross to the right end and come down to its bottom.
        // The middle of each end lies at half height.
        QCOMPARE(o.size(), 18);
        // The points on the ends aren't exact in floating point, so they are compared by distance.
        auto near = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-9; };
        QVERIFY(near(o[0], QPointF(5, 10)));
        QVERIFY(near(o[4], QPointF(0, 5)));
        QVERIFY(near(o[8], QPointF(5, 0)));
        QVERIFY(near(o[9], QPointF(95, 0)));
        QVERIFY(near(o[13], QPointF(100, 5)));
        QVERIFY(near(o[17], QPointF(95, 10)));
        const QPolygonF narrow = PillBar::outline(6, 10); // the end radius follows a narrow width
        QVERIFY(near(narrow[4], QPointF(0, 5)));
        QVERIFY(near(narrow[13], QPointF(6, 5)));
    }

    // A clock's bar that runs down a little every frame is drawn anew only when the end of its fill
    // moves by a device pixel: 300 px for ten minutes is a pixel every two seconds (a frame every
    // second on a display of twice the pixels).
    void pill_bar_redraws_when_its_fill_moves_a_device_pixel_data() {
        QTest::addColumn<qreal>("pixel_ratio");
        QTest::addColumn<int>("redraws");
        // Ten minutes are 36000 frames, so a pixel of the 300 px bar takes 120 frames. The 630
        // frames move the fill 5.25 px, or 10.5 device pixels at twice the density, which makes 5
        // and 10 redraws.
        QTest::newRow("1x") << 1.0 << 5;
        QTest::newRow("2x") << 2.0 << 10;
    }
    void pill_bar_redraws_when_its_fill_moves_a_device_pixel() {
        QFETCH(qreal, pixel_ratio);
        QFETCH(int, redraws);
        SceneTree tree;
        tree.set_size(QSizeF(400, 100));
        tree.set_device_pixel_ratio(pixel_ratio);
        auto* bar = new PillBar(12, tree.root());
        bar->set_size(QSizeF(300, 12));
        bar->set_ratio(1.0);
        SceneRenderer renderer;
        QImage target(QSize(400, 100) * pixel_ratio, QImage::Format_ARGB32_Premultiplied);
        // One frame of a display: asks the renderer which part has changed, paints just that part
        // and tells whether there was any. The renderer outlives the calls, since it compares with
        // what it painted before.
        const auto painted = [&] {
            const QRegion part = renderer.damage(tree, QSize(400, 100));
            QPainter p(&target);
            renderer.paint_area(tree, p, part, pixel_ratio);
            return !part.isEmpty();
        };
        // The first frame paints the whole scene; doing it here keeps it out of the count.
        painted();
        int n = 0;
        // Stopping at 600 frames would leave the fill exactly 5 px along, where rounding could tip
        // the count. The extra half second ends the run between two pixels.
        for (int frame = 1; frame <= 630; ++frame) { // ten seconds and a half of a ten-minute clock
            bar->set_ratio(1.0 - frame / 36000.0);
            n += painted() ? 1 : 0;
            // What is on screen may lag behind the true ratio, but by less than one device pixel
            // at any frame.
            QVERIFY(std::abs(bar->drawn_ratio() - bar->ratio()) * 300 * pixel_ratio < 1.0);
        }
        QCOMPARE(n, redraws);
        // Read without painting in between: the drawn ratio follows within set_ratio itself.
        bar->set_ratio(0.0); // emptied: drawn at once
        QCOMPARE(bar->drawn_ratio(), 0.0);
    }

    void mana_gem_rows_data() {
        QTest::addColumn<int>("cur");
        QTest::addColumn<int>("mx");
        QTest::addColumn<int>("per_row");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lit");
        QTest::newRow("3 of 5") << 3 << 5 << 5 << 1 << 3;
        QTest::newRow("7 of 10") << 7 << 10 << 5 << 2 << 7;
        // Up to five gems stand in one row; more are split over two, with the odd one in the
        // first: 7 gives rows of 4 and 3.
        QTest::newRow("4 of 7") << 4 << 7 << 4 << 2 << 4;
        // More mana than the maximum: the larger number counts, so six gems are shown and all six
        // are lit.
        QTest::newRow("6 of 4") << 6 << 4 << 3 << 2 << 6;
        QTest::newRow("none") << 0 << 0 << 0 << 0 << 0;
    }
    void mana_gem_rows() {
        QFETCH(int, cur);
        QFETCH(int, mx);
        QFETCH(int, per_row);
        QFETCH(int, rows);
        QFETCH(int, lit);
        ManaGems gems(23, 14);
        gems.set_counts(cur, mx);
        QCOMPARE(gems.full, lit);
        const ManaGems::Layout l = ManaGems::layout(gems.total, gems.gem, gems.gap);
        QCOMPARE(l.per_row, per_row);
        QCOMPARE(l.rows, rows);
        if (rows == 0) {
            // With no gems the widget asks for no room at all, and there is nothing to draw, so
            // the rest is skipped.
            QCOMPARE(gems.minimum_size(), QSizeF(0, 0));
            return;
        }
        // Two rows use smaller gems, 0.62 of the side and 0.55 of the gap, so that both fit.
        const qreal side = rows == 1 ? 23 : 23 * 0.62;
        const qreal gap = rows == 1 ? 14 : 14 * 0.55;
        // A gem is a square standing on its corner, so its width is the square's diagonal. For 7
        // of 10 the side is 14.26 and the diagonal about 20.17, which gives a width of 4 * (20.17
        // + 4.62) + 20.17, about 119.3, and a height of 2 * 20.17 + 4, about 44.3.
        const qreal d = side * 1.4142;
        QVERIFY(std::abs(gems.minimum_size().width() - ((per_row - 1) * (d + 0.6 * gap) + d)) < 1e-9);
        QVERIFY(std::abs(gems.minimum_size().height() - (rows * d + (rows - 1) * 4)) < 1e-9);

        // Rendered: lit diamonds are bright, the others faint.
        SceneTree tree;
        tree.set_size(QSizeF(200, 80));
        auto* shown = new ManaGems(23, 14, tree.root());
        shown->set_counts(cur, mx);
        const QImage image = SceneRenderer::render(tree, QSize(200, 80), 1.0, Qt::black);
        for (int i = 0; i < gems.total; ++i) {
            // The gems are centred for the height of the widget that was drawn, so its size is
            // passed here and not the tree's.
            const QPolygonF diamond = ManaGems::diamond(l, i, shown->size().height());
            const QPointF c = diamond.boundingRect().center();
            const QColor colour = image.pixelColor(c.toPoint());
            // Compares two truths, so it fails for a lit gem that is dark as well as for an unlit
            // one that is bright. The black background keeps the faint gems under the threshold.
            QCOMPARE(colour.blue() > 150, i < lit);
        }
    }

    void ribbon_fits_its_text_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "Ana";
        QTest::newRow("medium") << "Mestre Ginga";
        QTest::newRow("long") << "Comandante Supremo das Sombras Eternas do Sertão";
    }
    void ribbon_fits_its_text() {
        QFETCH(QString, text);
        const int font = 21, min_w = 128, max_w = 164 + 60;
        Ribbon ribbon(38, min_w, font, max_w);
        // The ribbon is placed by its middle. Its width changes with the text, and the middle must
        // still be at 960 afterwards.
        ribbon.center_x = 960;
        ribbon.set_text(text);
        const qreal full = Fonts::text_width(text, ArenaLayout::font_at(font));
        // Text that fits with 36 px to spare keeps its font size. The ribbon would like 48 px of
        // room, so a text of 180 px asks for 228 and is held at 224: full size, but with narrower
        // ends.
        if (full + 36 <= max_w) {
            QCOMPARE(ribbon.font_size(), font);
            QCOMPARE(int(ribbon.size().width()), std::clamp(int(std::ceil(full)) + 48, min_w, max_w));
        } else {
            QVERIFY(ribbon.font_size() < font);
            QVERIFY(ribbon.font_size() >= 16); // 77 % of 21
            QCOMPARE(int(ribbon.size().width()), max_w);
            // Even the smallest font may not be enough for a very long name, so the label must be
            // ready to cut it with an ellipsis.
            QVERIFY(ribbon.label->style().ellipsis);
        }
        QCOMPARE(ribbon.size().height(), 38.0);
        QCOMPARE(ribbon.x() + ribbon.size().width() / 2, 960.0);
        QCOMPARE(ribbon.label->text(), text);
        QCOMPARE(ribbon.picture_element()->picture().size(), ribbon.size().toSize());
        // With no greatest width given, it is twice the least: 2 * 152 = 304.
        QCOMPARE(Ribbon(44, 152, 26).greatest_width(), 304);
        // A text far too long stops at the smallest size, 77 % of 26, which is 20 in whole pixels.
        QCOMPARE(Ribbon::fit(QString(100, 'W'), 26, 152, 256).font_size, 20);
    }

    // Gems drawn over the ribbon's ends: the name keeps between them, shrinking first (never below
    // the least size it is given) and ending in an ellipsis after that.
    void ribbon_text_keeps_clear_of_what_covers_its_ends_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("least");
        QTest::newRow("short") << "Ana" << 0;
        QTest::newRow("shrinks") << "Seu Chupacabra" << 0;
        // The least size of 19 lies above the usual floor of 16, so it is the one that stops the
        // shrinking here.
        QTest::newRow("held at the least size") << "Comandante Supremo das Sombras" << 19;
    }
    void ribbon_text_keeps_clear_of_what_covers_its_ends() {
        QFETCH(QString, text);
        QFETCH(int, least);
        const int font = 21;
        Ribbon ribbon(38, 128, font, 224);
        ribbon.center_x = 960;
        ribbon.set_least_font_size(least);
        ribbon.set_text(text);
        // The span is given in the same coordinates as the ribbon's own position, and -1e9 means
        // nothing covers the left end. The right end is free up to 992.
        ribbon.set_uncovered(-1e9, 996 - 4);
        // The label's position is relative to the ribbon, so the ribbon's own is added before
        // comparing with the span.
        const QRectF box(ribbon.label->position() + ribbon.position(), ribbon.label->size());
        QVERIFY(box.right() <= 992.0);
        QVERIFY(box.left() >= ribbon.x());
        const qreal needed = Fonts::text_width(text, ArenaLayout::font_at(font));
        if (needed <= box.width()) {
            QCOMPARE(ribbon.font_size(), font);
        } else {
            QVERIFY(ribbon.font_size() < font);
            // The higher of the two floors wins: with least at 0 the 77 % rule (16) holds, with 19
            // the given size does.
            QVERIFY(ribbon.font_size() >= std::max(16, least));
        }
        QCOMPARE(ribbon.label->style().font, ArenaLayout::font_at(ribbon.font_size()));
        // Uncovering the ends must undo the narrowing, leaving only the usual 12 px on each side.
        ribbon.set_uncovered(-1e9, 1e9); // nothing over it: the whole band again
        QCOMPARE(ribbon.label->size().width(), ribbon.size().width() - 24);
    }

    void objective_panel_shows_a_bar_or_a_line() {
        ObjectivePanel panel(21, 16);
        panel.set_size(236, 96);
        panel.set_content("Missão lendária", "2/5", 0.4, QColor("#FFAA00"));
        QVERIFY(panel.bar_row->is_visible());
        QVERIFY(!panel.line_label->is_visible());
        QCOMPARE(panel.bar->ratio(), 0.4);
        QCOMPARE(panel.bar->fill_a(), QColor("#FFAA00"));
        QCOMPARE(panel.bar->fill_b(), QColor("#FFAA00"));
        QCOMPARE(panel.value_label->text(), QString("2/5"));
        QCOMPARE(panel.bar->size().height(), 10.0);
        // Bar, gap of 12 and value share the width inside the padding of 16 on each side: 236 - 32
        // = 204.
        QVERIFY(panel.bar->size().width() + panel.value_label->size().width() + 12 <= 236 - 32 + 0.01);

        // The same panel is filled again, so this also checks that the bar from the content before
        // is put away. An empty value with a line of text selects the line.
        panel.set_content("Ritual", "", 0.0, QColor(), "Sacrifique um lacaio");
        QVERIFY(!panel.bar_row->is_visible());
        QVERIFY(panel.line_label->is_visible());
        QCOMPARE(panel.line_label->text(), QString("Sacrifique um lacaio"));
        QCOMPARE(panel.line_label->style().font.pixelSize(), 19);
        QVERIFY(!panel.line_label->style().font.bold());

        // Neither a value nor a line: both lower parts are hidden and the title stands alone.
        panel.set_content("Só o título", "", 0.0, QColor());
        QVERIFY(!panel.bar_row->is_visible() && !panel.line_label->is_visible());
        QCOMPARE(panel.title_label->text(), QString("Só o título"));
        // The title alone is centred vertically.
        const qreal title_mid = panel.title_label->y() + panel.title_label->size().height() / 2;
        // Half of the panel's height is 48, and the title sits 2 px above that. The tolerance
        // leaves room for rounding to whole pixels.
        QVERIFY(std::abs(title_mid + 2 - 48) < 1.01);
    }

    void gem_and_shield_pictures() {
        StatGem gem(64, "atk");
        QCOMPARE(gem.size(), QSizeF(64, 64));
        // The picture is 14 px larger than the gem on every side (64 + 28 = 92), so it is placed
        // at -14 to bring the gem back onto its box.
        QCOMPARE(gem.picture_element()->picture().size(), QSize(92, 92));
        QCOMPARE(gem.picture_element()->position(), QPointF(-14, -14));
        QCOMPARE(gem.label->style().font.pixelSize(), 32);
        const QImage atk = gem.picture_element()->picture();
        // The gem is a temporary, but the image is copied out and keeps its pixels alive after the
        // gem is gone.
        const QImage hp = StatGem(64).picture_element()->picture();
        QVERIFY(atk.pixelColor(46, 46).green() > hp.pixelColor(46, 46).green()); // orange against red
        // Pixel 46 is the middle of the picture, and 30 above it is row 16, 2 px inside the gem's
        // upper edge.
        QVERIFY(atk.pixelColor(46, 46 - 30).red() > 200);                        // the gold rim

        ArmorShield shield(53);
        QCOMPARE(shield.size(), QSizeF(53, 58));
        QCOMPARE(shield.picture_element()->picture().size(), QSize(73, 84));
        QCOMPARE(shield.label->style().colour, QColor("#1B232B"));
        const QImage s = shield.picture_element()->picture();
        QVERIFY(s.pixelColor(36, 30).alpha() == 255);
        // The corner lies outside the shield's outline and must stay transparent, or a box would
        // show around it on the niche.
        QCOMPARE(s.pixelColor(1, 1).alpha(), 0);
    }

    void screenshot_of_the_arena_widgets() {
        SceneTree tree;
        tree.set_size(QSizeF(900, 420));
        auto* niche = new HeroNiche(tree.root());
        niche->set_position(60, 60);
        niche->set_size(182, 190);
        QImage portrait(400, 300, QImage::Format_ARGB32);
        QPainter p(&portrait);
        QLinearGradient g(0, 0, 400, 300);
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(1, QColor(180, 60, 40));
        p.fillRect(portrait.rect(), g);
        p.setBrush(QColor(240, 220, 180));
        p.drawEllipse(QPointF(200, 140), 70, 90);
        // The painter has to finish before the picture is handed to the niche.
        p.end();
        niche->set_portrait(portrait);
        niche->set_glow(QVector4D(0.34f, 1.0f, 0.61f, 0.95f));
        auto* enemy = new HeroNiche(tree.root());
        enemy->set_position(300, 60);
        enemy->set_size(164, 172);
        enemy->set_glow(QVector4D(0.49f, 0.89f, 1.0f, 0.55f));

        // The gems and the shield are children of the niche, so their positions count from its
        // corner, and negative ones hang over its edge.
        auto* hp = new StatGem(70, "hp", niche);
        hp->set_position(140, 110);
        hp->label->set_text("30");
        auto* atk = new StatGem(70, "atk", niche);
        atk->set_position(-28, 110);
        atk->label->set_text("4");
        auto* armor = new ArmorShield(53, niche);
        armor->set_position(130, 40);
        armor->label->set_text("5");
        auto* ribbon = new Ribbon(38, 128, 21, 224, tree.root());
        ribbon->set_y(220);
        // The middle of the enemy's niche: 300 + 164 / 2.
        ribbon->center_x = 382;
        ribbon->set_text("Cuca Feiticeira");

        auto* tag = new CounterTag(54, 21, tree.root());
        tag->set_position(520, 30);
        tag->set_size(340, 54);
        tag->set_pair("Tiros · Parasitas", "12");
        auto* tag2 = new CounterTag(54, 21, tree.root());
        tag2->set_position(520, 94);
        tag2->set_size(340, 54);
        tag2->set_pair("Arma: Peixeira", "3/2");
        auto* objective = new ObjectivePanel(21, 16, tree.root());
        objective->set_position(520, 160);
        objective->set_size(236, 96);
        objective->set_content("Missão lendária", "2/5", 0.4, ArenaLayout::TEAL);
        auto* line = new ObjectivePanel(21, 16, tree.root());
        line->set_position(520, 266);
        line->set_size(236, 96);
        line->set_content("Ritual", "", 0, QColor(), "Sacrifique um lacaio");
        auto* gems = new ManaGems(21 * 0.9, 21 * 0.55, tree.root());
        gems->set_position(60, 340);
        gems->set_counts(7, 10);
        auto* gems1 = new ManaGems(21 * 0.9, 21 * 0.55, tree.root());
        gems1->set_position(260, 345);
        gems1->set_counts(3, 5);
        auto* bar = new PillBar(12, tree.root());
        bar->set_position(60, 390);
        bar->set_size(300, 12);
        bar->set_colors(QColor("#FFD166"), QColor("#FF5C6C"));
        bar->set_ratio(0.65);
        for (const char* kind : {"deck", "skull", "clock"}) {
            auto* icon = ArenaLayout::icon_rect(kind, 25);
            // icon_rect is called without a parent here, so adding the icon to the root is what
            // puts it in the scene.
            tree.root()->add_child(icon);
            // The icons stand 32 px apart, at x 400, 432 and 464 in the order of the list.
            icon->set_position(400 + 32 * (QByteArray(kind) == "deck"    ? 0
                                           : QByteArray(kind) == "skull" ? 1
                                                                         : 2),
                               380);
        }

        // The background's green is only 34, so a green above 120 beside the niche at the end can
        // only come from the glow. That point is 8 px left of the box, the same distance the
        // shading test samples.
        const QImage shot = SceneRenderer::render(tree, QSize(900, 420), 1.0, QColor(20, 34, 28));
        const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots");
        // The folder is made next to the test program if it doesn't exist, since save() doesn't
        // create folders.
        QDir().mkpath(dir);
        QVERIFY(shot.save(QDir(dir).filePath("arena_widgets.png")));
        // The glow shows left of the player's niche, the frame inside it.
        QVERIFY(shot.pixelColor(60 - 8, 60 + 120).green() > 120);
    }
};

// The class is declared in a source file, so the moc output has to be included below it for its
// slots to be found.
VD_TEST(TestArenaWidgets)
#include "test_arena_widgets.moc"
