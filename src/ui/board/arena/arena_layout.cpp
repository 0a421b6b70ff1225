/*
 * Holds the two size tables and builds the fonts, labels, style boxes and SVG pictures for the
 * arena HUD. Style boxes are layered: chip_sb calls panel_sb, which adjusts what flat_sb returns.
 * Pictures start as text: icon_svg and end_turn_svg write an SVG document, svg_texture passes it
 * to SvgIcons, and icon or end_turn_styles wraps the result. The builders that return an element
 * create it without a parent, so the caller has to put it into a tree or delete it.
 */
#include "ui/board/arena/arena_layout.h"

#include "platform/scene/fonts.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/svg_icons.h"
#include "platform/scene/text_element.h"

#include <QFontMetricsF>

// Both tables hold the same keys; keep it so, because a key missing from one reads as 0 there and
// raises no error. A braced {21} is a list of one number, not a count. Some values depend on each
// other: mana_dy 440 less mana_h 70 is 370, which is 12 more than deck_dy 358, and the same 12
// recurs down to end_dy and timer_dy. A changed height therefore shifts its neighbours too.
const ArenaMetrics ArenaLayout::PC{
    {"font", {21}},
    {"pad", {16}},
    {"menu", {16, 14, 136, 56}},
    {"turn_w", {136}},
    {"turn_h", {56}},
    {"turn_right", {16}},
    {"enemy_tag_right", {98}},
    {"enemy_tag_y", {36}},
    {"enemy_tag_h", {54}},
    {"enemy_tag_min_w", {342}},
    {"hand_gap", {4}},
    {"hand_y", {4}},
    {"enemy_niche", {-82, 10, 164, 172}},
    {"enemy_ribbon_y", {148}},
    {"enemy_ribbon_h", {38}},
    {"enemy_ribbon_min_w", {128}},
    {"enemy_armor", {42, 66, 48}},
    {"enemy_hp", {36, 116, 64}},
    {"enemy_power", {113, 37}},
    {"player_niche", {-90, 0, 182, 190}},
    {"player_hp", {50, 104, 70}},
    {"player_power", {123, 4}},
    {"tag_right", {98}},
    {"tag_h", {54}},
    {"tag_gap", {10}},
    {"tag_min_w", {222}},
    {"tags_center_dy", {89}},
    {"left_x", {16}},
    {"col_w", {236}},
    {"quest_h", {96}},
    {"quest_gap", {12}},
    {"enemy_quest_y", {190}},
    {"player_quest_bottom", {216}},
    {"right_inset", {252}},
    {"right_w", {236}},
    {"enemy_info_y", {190}},
    {"enemy_info_h", {108}},
    {"mana_dy", {440}},
    {"mana_h", {70}},
    {"deck_dy", {358}},
    {"deck_h", {58}},
    {"end_dy", {288}},
    {"end_h", {80}},
    {"timer_dy", {196}},
    {"timer_h", {38}},
    {"hud_gap", {16}},
};

// As in PC, turn_w and turn_h repeat the width and height of menu (168 and 70), and right_inset
// less right_w (284 - 268) equals left_x, 16.
const ArenaMetrics ArenaLayout::CEL{
    {"font", {26}},
    {"pad", {20}},
    {"menu", {16, 14, 168, 70}},
    {"turn_w", {168}},
    {"turn_h", {70}},
    {"turn_right", {16}},
    {"enemy_tag_right", {116}},
    {"enemy_tag_y", {42}},
    {"enemy_tag_h", {64}},
    {"enemy_tag_min_w", {412}},
    {"hand_gap", {26}},
    {"hand_y", {4}},
    {"enemy_niche", {-98, 10, 196, 204}},
    {"enemy_ribbon_y", {176}},
    {"enemy_ribbon_h", {44}},
    {"enemy_ribbon_min_w", {152}},
    {"enemy_armor", {50, 76, 58}},
    {"enemy_hp", {42, 136, 78}},
    {"enemy_power", {120, 42}},
    {"player_niche", {-114, 16, 228, 228}},
    {"player_hp", {56, 136, 86}},
    {"player_power", {123, 4}},
    {"tag_right", {134}},
    {"tag_h", {66}},
    {"tag_gap", {14}},
    {"tag_min_w", {262}},
    {"tags_center_dy", {113}},
    {"left_x", {16}},
    {"col_w", {270}},
    {"quest_h", {118}},
    {"quest_gap", {14}},
    {"enemy_quest_y", {104}},
    {"player_quest_bottom", {170}},
    {"right_inset", {284}},
    {"right_w", {268}},
    {"enemy_info_y", {104}},
    {"enemy_info_h", {130}},
    {"mana_dy", {428}},
    {"mana_h", {84}},
    {"deck_dy", {332}},
    {"deck_h", {70}},
    {"end_dy", {248}},
    {"end_h", {96}},
    {"timer_dy", {140}},
    {"timer_h", {44}},
    {"hud_gap", {16}},
};

// Built on the first call, which must come after this file's statics are initialised because it
// reads PC. The phone layout shares it; font_at replaces the size anyway.
const QFont& ArenaLayout::bold_font() {
    static const QFont font = Fonts::font(PC.number(QStringLiteral("font")), true);
    return font;
}

QFont ArenaLayout::font_at(qreal size, bool is_bold) {
    QFont f = is_bold ? bold_font() : Fonts::font(size, false);
    // The size is cut to a whole pixel, so 17.9 gives 17, and held at 1 or more because QFont
    // rejects a pixel size of 0 or less.
    f.setPixelSize(std::max(1, int(size)));
    return f;
}

TextElement* ArenaLayout::make_label(const QString& text, qreal size, const QColor& color, bool is_bold) {
    auto* label = new TextElement();
    label->set_font(font_at(size, is_bold));
    label->set_colour(color);
    label->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->set_pointer_mode(PointerMode::Ignore);
    label->set_text(text);
    // Font and text have to be set before this point, since both measurements depend on them.
    // Rounding up keeps a fractional width from cutting the last glyph.
    const QFontMetricsF fm(label->style().font);
    label->set_size(std::ceil(label->text_width()), std::ceil(fm.height()));
    return label;
}

StyleBoxFlat ArenaLayout::flat_sb(const QColor& bg, int radius, int border_w, const QColor& border) {
    StyleBoxFlat box;
    box.bg_color = bg;
    // A fully transparent fill is not drawn at all, which leaves only the border.
    box.draw_center = bg.alpha() > 0;
    box.border_color = border;
    box.set_border_width_all(border_w);
    box.set_corner_radius_all(radius);
    box.shadow_color = QColor(0, 0, 0, 0);
    box.shadow_size = 0;
    box.set_content_margin_all(0);
    box.anti_aliasing = true;
    return box;
}

// Starts from flat_sb but turns the centre on even for a transparent background. The padding
// applies to left and right only; the top and bottom margins stay 0.
StyleBoxFlat ArenaLayout::panel_sb(qreal pad, int radius, int border_w, const QColor& border,
                                   const QColor& bg) {
    StyleBoxFlat box = flat_sb(bg, radius, border_w, border);
    box.draw_center = true;
    box.content_margin_left = pad;
    box.content_margin_right = pad;
    return box;
}

StyleBoxFlat ArenaLayout::chip_sb() {
    return panel_sb(10, 18, 3, CHIP_BORDER);
}

QImage ArenaLayout::svg_texture(const QString& svg) {
    return SvgIcons::rasterise(svg, 1.0);
}

// Up to ten significant digits without trailing zeros, so 2.0 becomes "2" and 2.2 stays "2.2".
// QString::number ignores the locale, so the separator is a point, as SVG requires.
QString ArenaLayout::svg_number(double v) {
    return QString::number(v, 'g', 10);
}

// The text begins with a space so that it can follow another attribute directly. The hex name
// carries no alpha, hence the separate opacity: alpha 128 adds about 0.502.
QString ArenaLayout::svg_paint(const char* attribute, const QColor& c) {
    QString out = QStringLiteral(" %1=\"%2\"").arg(QLatin1String(attribute), c.name(QColor::HexRgb));
    if (c.alpha() < 255) {
        out += QStringLiteral(" %1-opacity=\"%2\"").arg(QLatin1String(attribute), svg_number(c.alphaF()));
    }
    return out;
}

// Shapes are drawn in a 24-unit box and s only scales that box, strokes included: a stroke of 2 is
// 4 pixels wide at s = 48. An unknown kind leaves the body empty and still yields a valid
// document.
QString ArenaLayout::icon_svg(const QString& kind, int s, const QColor& color) {
    QString body;
    double stroke = 2.0;
    if (kind == u"deck") {
        body = QStringLiteral("<rect x=\"6\" y=\"3\" width=\"13\" height=\"17\" rx=\"2\"/>"
                              "<path d=\"M4 7 V19 A2 2 0 0 0 6 21 H16\"/>");
    } else if (kind == u"skull") {
        body = QStringLiteral("<path d=\"M12 3 A8 8 0 0 0 7 17 V20 H17 V17 A8 8 0 0 0 12 3 Z\"/>"
                              "<circle cx=\"9\" cy=\"11\" r=\"1.6\"/><circle cx=\"15\" cy=\"11\" r=\"1.6\"/>"
                              "<path d=\"M10 20 V18 M14 20 V18\"/>");
    } else if (kind == u"clock") {
        stroke = 2.2;
        body = QStringLiteral("<circle cx=\"12\" cy=\"13\" r=\"8\"/>"
                              "<path d=\"M12 9 L12 13 L15 15 M9 3 L15 3\"/>");
    }
    // The first arg fills both places of %1; the three strings then replace %2 to %4 in a single
    // pass.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 24 24\" fill=\"none\"%2 stroke-width=\"%3\" "
                          "stroke-linecap=\"round\" stroke-linejoin=\"round\">%4</svg>")
        .arg(s)
        .arg(svg_paint("stroke", color), svg_number(stroke), body);
}

QImage ArenaLayout::icon(const QString& kind, int s, const QColor& color) {
    const QImage picture = svg_texture(icon_svg(kind, s, color));
    // For s of 0 or less no blank picture can be made either, so the null one is returned as it
    // is.
    if (!picture.isNull() || s <= 0) {
        return picture;
    }
    // An empty drawing still answers with a picture of the asked size.
    QImage empty(s, s, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return empty;
}

SpriteElement* ArenaLayout::icon_rect(const QString& kind, int s, const QColor& color) {
    auto* sprite = new SpriteElement();
    sprite->set_picture(icon(kind, s, color));
    // The picture is already s pixels wide, so it is centred rather than scaled.
    sprite->set_stretch(StretchMode::KeepCentered);
    sprite->set_size(s, s);
    sprite->set_pointer_mode(PointerMode::Ignore);
    return sprite;
}

// The stroke of 4 straddles the outline, so the rectangle is inset by 2 on each side: at 200 × 80
// it is 196 × 76, and the stroke ends exactly at the picture's edge. Both w and h must be above 4
// for the rectangle to have an area. The fill colours lose their alpha here, while the border
// keeps it.
QString ArenaLayout::end_turn_svg(int w, int h, const QColor& top, const QColor& bottom,
                                  const QColor& border) {
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                          "<stop offset=\"0\" stop-color=\"%3\"/><stop offset=\"1\" stop-color=\"%4\"/>"
                          "</linearGradient></defs>"
                          "<rect x=\"2\" y=\"2\" width=\"%5\" height=\"%6\" rx=\"20\" ry=\"20\" "
                          "fill=\"url(#g)\"%7 stroke-width=\"4\"/></svg>")
        .arg(w)
        .arg(h)
        .arg(top.name(), bottom.name())
        .arg(w - 4)
        .arg(h - 4)
        .arg(svg_paint("stroke", border));
}

// Each call draws the four pictures again for the given size. The rounded corners end 22 pixels in
// (inset 2 plus radius 20), so the margins of 24 hold them whole and stretching leaves them
// undistorted. Keep w and h above 48 so that a middle remains between the margins.
QMap<QString, ArenaLayout::PictureStyle> ArenaLayout::end_turn_styles(int w, int h) {
    struct State {
        const char* name;
        QColor top, bottom, border;
    };
    static const State states[] = {
        {"normal", QColor(0xF7, 0xB0, 0x4A), QColor(0xD0, 0x6A, 0x16), QColor(0xFF, 0xE2, 0xA6)},
        {"hover", QColor(0xFF, 0xC2, 0x66), QColor(0xE0, 0x7A, 0x22), QColor(0xFF, 0xE2, 0xA6)},
        {"pressed", QColor(0xD9, 0x92, 0x2F), QColor(0xA9, 0x52, 0x0F), QColor(0xFF, 0xE2, 0xA6)},
        {"disabled", QColor(0x5A, 0x4A, 0x36), QColor(0x3A, 0x2E, 0x22), QColor(0x8A, 0x7A, 0x5A)},
    };
    QMap<QString, PictureStyle> out;
    for (const State& s : states) {
        out.insert(QString::fromLatin1(s.name),
                   PictureStyle{svg_texture(end_turn_svg(w, h, s.top, s.bottom, s.border)),
                                QMarginsF(24, 24, 24, 24)});
    }
    return out;
}

BoxContainer* ArenaLayout::hbox(qreal gap) {
    auto* row = BoxContainer::row(nullptr, gap);
    row->set_alignment(BoxAlignment::Begin);
    row->set_pointer_mode(PointerMode::Ignore);
    return row;
}

// Put between two children of an hbox, it pushes the later one to the far end.
Control* ArenaLayout::spacer() {
    auto* spacer = new Control;
    spacer->set_h_size_flags(SIZE_EXPAND_FILL);
    spacer->set_pointer_mode(PointerMode::Ignore);
    return spacer;
}
