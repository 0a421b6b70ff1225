/*
 * Checks the arena's metric tables, icons, style boxes, labels, rows and end-turn pictures against
 * fixed values. ArenaLayout is used through its static members alone, so the slots hand no state
 * of their own to one another. Where a picture should be shared between calls, the cache keys are
 * compared and not the pixels, since a fresh copy with equal pixels would pass a pixel test.
 * Elements made without a parent are held in a unique_ptr, while the children of a row are left to
 * the row.
 */
#include "platform/scene/fonts.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "support/test_registry.h"
#include "ui/board/arena/arena_layout.h"

#include <QTest>
#include <memory>

class TestArenaLayout : public QObject {
    Q_OBJECT
private slots:
    // The flag picks the table: false gives the one called pc here, true the one called cel. The
    // numbers are pinned, so a deliberate change to a table has to be repeated here.
    void metric_tables() {
        const ArenaMetrics& pc = ArenaLayout::metrics(false);
        const ArenaMetrics& cel = ArenaLayout::metrics(true);
        QCOMPARE(pc.size(), 46);
        // Both tables must hold the same keys, so code that reads a metric by name works with
        // either. A key added to one table alone fails here.
        QCOMPARE(cel.keys(), pc.keys());
        QCOMPARE(pc.number("font"), 21.0);
        QCOMPARE(pc.number("pad"), 16.0);
        QCOMPARE(pc.rect("menu"), QRectF(16, 14, 136, 56));
        QCOMPARE(cel.number("font"), 26.0);
        QCOMPARE(cel.number("pad"), 20.0);
        QCOMPARE(cel.rect("menu"), QRectF(16, 14, 168, 70));
        QCOMPARE(cel.rect("player_niche"), QRectF(-114, 16, 228, 228));
        QCOMPARE(pc.triple("enemy_hp"), QVector3D(36, 116, 64));
        QCOMPARE(cel.pair("enemy_power"), QPointF(120, 42));
        QVERIFY(!pc.contains("nothing"));
        // An unknown name reads as 0 and raises no error, so a misspelt key shows up as a block of
        // no size; contains() tells the two cases apart.
        QCOMPARE(pc.number("nothing"), 0.0);
        // The right column ends 16 from the right edge in both tables.
        for (const ArenaMetrics* m : {&pc, &cel}) {
            QCOMPARE(m->number("right_inset") - m->number("right_w"), 16.0);
        }
        // The player's shield width follows the niches' widths.
        QCOMPARE(qRound(pc.triple("enemy_armor").z() * pc.rect("player_niche").width() /
                        pc.rect("enemy_niche").width()),
                 53);
        QCOMPARE(qRound(cel.triple("enemy_armor").z() * cel.rect("player_niche").width() /
                        cel.rect("enemy_niche").width()),
                 67);
        // The right column's lower blocks stand top to bottom without overlapping: mana, deck, end
        // turn, clock row (each measured upward from the bottom edge).
        for (const ArenaMetrics* m : {&pc, &cel}) {
            // Starts above any real metric so that the first block passes the comparison; after
            // that it holds the lower edge of the block before.
            qreal above = 1e9;
            for (const char* block : {"mana", "deck", "end", "timer"}) {
                const qreal top = m->number(QString(block) + "_dy");
                const qreal h = m->number(QString(block) + "_h");
                // Distances count upward from the bottom edge, so a block covers top - h to top. A
                // block with top 200 and h 60 ends at 140, and the next top must be below 140:
                // touching blocks fail too. The lowest block must stay clear of the screen's edge.
                QVERIFY2(top < above && top - h > 0, block);
                above = top - h;
            }
        }
        QCOMPARE(ArenaLayout::band_heights(false), (std::array<int, 3>{76, 150, 208}));
        QCOMPARE(ArenaLayout::band_heights(true), (std::array<int, 3>{76, 164, 234}));
    }

    void icons_are_shared_per_drawing() {
        const QImage a = ArenaLayout::icon("deck", 25);
        const QImage b = ArenaLayout::icon("deck", 25);
        QCOMPARE(a.size(), QSize(25, 25));
        // Equal cache keys mean both images share the same pixel data, so the second call drew
        // nothing new. The colour and the size are part of what tells drawings apart, as the next
        // two checks show.
        QCOMPARE(a.cacheKey(), b.cacheKey());
        QVERIFY(ArenaLayout::icon("deck", 25, QColor("#D9DFD8")).cacheKey() != a.cacheKey());
        QVERIFY(ArenaLayout::icon("deck", 29).cacheKey() != a.cacheKey());
        // A drawing that failed to load would still have the right size, so at least one pixel
        // that isn't fully transparent is looked for.
        for (const char* kind : {"deck", "skull", "clock"}) {
            const QImage icon = ArenaLayout::icon(kind, 24);
            bool drawn = false;
            for (int y = 0; y < icon.height() && !drawn; ++y) {
                for (int x = 0; x < icon.width() && !drawn; ++x) {
                    drawn = qAlpha(icon.pixel(x, y)) > 0;
                }
            }
            QVERIFY2(drawn, kind);
        }
        // An unknown kind gives a fully transparent picture of the size asked for, not a null
        // image, so callers can lay it out like the others.
        const QImage none = ArenaLayout::icon("sword", 30);
        QCOMPARE(none.size(), QSize(30, 30));
        for (int y = 0; y < none.height(); ++y) {
            for (int x = 0; x < none.width(); ++x) {
                QCOMPARE(qAlpha(none.pixel(x, y)), 0);
            }
        }
        std::unique_ptr<SpriteElement> rect(ArenaLayout::icon_rect("clock", 21));
        QCOMPARE(rect->size(), QSizeF(21, 21));
        QCOMPARE(rect->pointer_mode(), PointerMode::Ignore);
        QVERIFY(ArenaLayout::svg_texture("not an svg").isNull());
    }

    void panel_and_chip_styles() {
        const StyleBoxFlat panel = ArenaLayout::panel_sb(16);
        QCOMPARE(panel.content_margin_left, 16.0);
        QCOMPARE(panel.content_margin_right, 16.0);
        QCOMPARE(panel.content_margin_top, 0.0);
        QCOMPARE(panel.content_margin_bottom, 0.0);
        QCOMPARE(panel.corner_radius_top_left, 20);
        QCOMPARE(panel.corner_radius_bottom_right, 20);
        QCOMPARE(panel.border_width_left, 3);
        QCOMPARE(panel.border_width_bottom, 3);
        // name() leaves the alpha out, so the opacity is checked by itself, with a tolerance
        // because 0.9 is rounded when the colour stores it.
        QCOMPARE(panel.border_color.name(), QString("#c9963a"));
        QVERIFY(std::abs(panel.border_color.alphaF() - 0.9) < 0.01);
        QCOMPARE(panel.bg_color.name(), QString("#090d0b"));
        QVERIFY(std::abs(panel.bg_color.alphaF() - 0.9) < 0.01);
        QVERIFY(panel.anti_aliasing);
        QCOMPARE(panel.shadow_size, 0);

        const StyleBoxFlat chip = ArenaLayout::chip_sb();
        QCOMPARE(chip.content_margin_left, 10.0);
        QCOMPARE(chip.corner_radius_top_right, 18);
        QCOMPARE(chip.border_color, QColor("#C9963A"));
        QCOMPARE(chip.border_color.alpha(), 255);
        // QColor's comparison includes the alpha, so the chip's fill must match the panel's 0.9
        // opacity as well as its colour.
        QCOMPARE(chip.bg_color, panel.bg_color);
    }

    void labels_share_the_bold_font() {
        std::unique_ptr<TextElement> bold(ArenaLayout::make_label("Oponente", 21, ArenaLayout::MUTED_TEXT));
        std::unique_ptr<TextElement> other(ArenaLayout::make_label("12", 15, ArenaLayout::TEXT));
        std::unique_ptr<TextElement> plain(ArenaLayout::make_label("texto", 21, ArenaLayout::TEXT, false));
        // The addresses are compared: bold_font() must return a reference to one lasting object,
        // not to a new font for each call.
        QCOMPARE(&ArenaLayout::bold_font(), &ArenaLayout::bold_font());
        QCOMPARE(bold->style().font.family(), ArenaLayout::bold_font().family());
        QCOMPARE(bold->style().font.bold(), true);
        QCOMPARE(other->style().font.bold(), true);
        QCOMPARE(bold->style().font.pixelSize(), 21);
        QCOMPARE(plain->style().font.bold(), false);
        QCOMPARE(bold->style().colour, ArenaLayout::MUTED_TEXT);
        QCOMPARE(bold->pointer_mode(), PointerMode::Ignore);
        QVERIFY(bold->style().alignment & Qt::AlignVCenter);
        QVERIFY(bold->size().width() > 0 && bold->size().height() >= 21);
    }

    void rows_and_spacers() {
        std::unique_ptr<BoxContainer> row(ArenaLayout::hbox(12));
        QCOMPARE(row->pointer_mode(), PointerMode::Ignore);
        auto* first = new Control(row.get());
        first->set_custom_minimum_size(QSizeF(30, 10));
        // Without the shrink flag this child might take part of the free width, and the positions
        // below would no longer show what the spacer does.
        first->set_h_size_flags(SIZE_SHRINK_BEGIN);
        Control* spacer = ArenaLayout::spacer();
        row->add_child(spacer);
        auto* last = new Control(row.get());
        last->set_custom_minimum_size(QSizeF(20, 10));
        last->set_h_size_flags(SIZE_SHRINK_BEGIN);
        QCOMPARE(spacer->pointer_mode(), PointerMode::Ignore);
        // The spacer asks for no width of its own but still has a gap on each side: 30 + 12 + 0 +
        // 12 + 20 = 74.
        QCOMPARE(row->minimum_size(), QSizeF(30 + 12 + 0 + 12 + 20, 10));
        row->set_size(200, 10);
        // Lays the children out at once, so the positions can be read without a tree or a frame.
        // Of the 200 px, 74 are taken and the spacer gets 126: it runs from 42 to 168, and after a
        // gap of 12 the last child starts at 180.
        row->fit_children();
        // The spacer takes the free width, pushing the last child to the end.
        QCOMPARE(first->position().x(), 0.0);
        QCOMPARE(spacer->position().x(), 42.0);
        QCOMPARE(spacer->size().width(), 200.0 - 30 - 12 - 12 - 20);
        QCOMPARE(last->position().x(), 180.0);
    }

    void end_turn_styles() {
        const auto styles = ArenaLayout::end_turn_styles(236, 80);
        // The keys are compared as an ordered list, so they must come out alphabetically.
        QCOMPARE(styles.keys(), (QStringList{"disabled", "hover", "normal", "pressed"}));
        for (const auto& style : styles) {
            QCOMPARE(style.picture.size(), QSize(236, 80));
            QCOMPARE(style.margins, QMarginsF(24, 24, 24, 24));
        }
        // Middle of the picture: the state's gradient, darker for "disabled".
        const QColor normal = styles["normal"].picture.pixelColor(118, 40);
        const QColor disabled = styles["disabled"].picture.pixelColor(118, 40);
        QVERIFY(normal.red() > 200 && disabled.red() < 100);
        // A second call for the same size must hand out the picture already drawn, not paint it
        // again.
        QCOMPARE(ArenaLayout::end_turn_styles(236, 80)["hover"].picture.cacheKey(),
                 styles["hover"].picture.cacheKey());
    }
};

VD_TEST(TestArenaLayout)
#include "test_arena_layout.moc"
