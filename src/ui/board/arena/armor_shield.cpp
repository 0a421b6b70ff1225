/*
 * Draws a shield from generated SVG and lays a centred number label of the same size as the shield
 * over it. The height int(s * 1.1) is worked out separately in the constructor, shield_path and
 * shield_svg, so the three must change together.
 */
#include "ui/board/arena/armor_shield.h"

#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "ui/board/arena/arena_layout.h"

ArmorShield::ArmorShield(int s, Element* parent) : Element(parent) {
    const int h = int(s * 1.1);
    set_size(s, h);
    _picture = new SpriteElement(this);
    _picture->set_name(QStringLiteral("Picture"));
    _picture->set_picture(ArenaLayout::svg_texture(shield_svg(s)));
    // The picture exceeds the shield by 10 at the left, top and right and by 16 at the bottom,
    // where the shadow is shifted down by 6.
    _picture->set_position(-10, -10);
    _picture->set_size(s + 20, h + 26);

    label = new TextElement(this);
    label->set_name(QStringLiteral("Label"));
    TextStyle style;
    style.font = ArenaLayout::font_at(int(s * 0.5));
    style.colour = QColor(0x1B, 0x23, 0x2B);
    style.alignment = Qt::AlignCenter;
    style.clip = false;
    label->set_style(style);
    label->set_size(s, h);
}

// The outline runs 2 inside the shield's box, leaving room for half of the 4-wide rim. For s = 48,
// h is 52: the sides end at y = 30.8, and two quarter ellipses with radii 22 and 29.2 meet at the
// tip (34, 60).
QString ArmorShield::shield_path(int s) {
    const double P = 10.0;
    const double h = int(s * 1.1);
    const auto n = ArenaLayout::svg_number;
    const double side_bottom = P + 0.4 * h;
    return QStringLiteral("M%1 %2 L%3 %2 A12 12 0 0 1 %4 %5 L%4 %6 A%7 %8 0 0 1 %9 %10 "
                          "A%7 %8 0 0 1 %11 %6 L%11 %5 A12 12 0 0 1 %1 %2 Z")
        .arg(n(P + 14), n(P + 2), n(P + s - 14), n(P + s - 2), n(P + 14), n(side_bottom), n(s / 2.0 - 2),
             n(0.6 * h - 2), n(P + s / 2.0))
        .arg(n(P + h - 2), n(P + 2));
}

QString ArmorShield::shield_svg(int s) {
    const int h = int(s * 1.1);
    const QString path = shield_path(s);
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
               "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
               "<stop offset=\"0\" stop-color=\"#D9DEE3\"/><stop offset=\"1\" stop-color=\"#7D8A96\"/>"
               "</linearGradient></defs>"
               "<g transform=\"translate(0,6)\"><path d=\"%3\" fill=\"#000000\" fill-opacity=\"0.3\"/></g>"
               "<path d=\"%3\" fill=\"url(#g)\" stroke=\"#F3D58A\" stroke-width=\"4\"/></svg>")
        .arg(s + 20)
        .arg(h + 26)
        .arg(path);
}
