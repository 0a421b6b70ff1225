/*
 * Stacks three children of one element: a gem picture, a shadow of the number and the number
 * itself. The picture is generated as SVG text from the diameter and the kind, and is larger than
 * the element to leave room for the gem's own shadow. The number's shadow reads the label's text
 * each time it is painted, so the text is kept in one place.
 */
#include "ui/board/arena/stat_gem.h"

#include "platform/scene/custom_draw_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_drawing.h"
#include "platform/scene/text_element.h"
#include "ui/board/arena/arena_layout.h"

StatGem::StatGem(int s, const QString& kind, Element* parent) : Element(parent), _s(s), _kind(kind) {
    set_size(s, s);
    _picture = new SpriteElement(this);
    _picture->set_name(QStringLiteral("Picture"));
    _picture->set_picture(ArenaLayout::svg_texture(gem_svg(s, kind)));
    // The picture has a border of 14 on each side, and this offset brings the gem's centre back to
    // the element's: for s 60 the picture is 88 wide and its centre lies at 44 - 14 = 30.
    _picture->set_position(-14, -14);
    _picture->set_size(s + 28, s + 28);

    TextStyle style;
    style.font = ArenaLayout::font_at(int(s * 0.5));
    style.colour = Qt::white;
    style.alignment = Qt::AlignCenter;
    style.outline_size = 6;
    style.outline_colour = QColor::fromRgbF(0, 0, 0, 0.85);
    style.clip = false;

    // The number's shadow is drawn from the label's own text, so the owner writes only the label.
    _shadow = new CustomDrawElement(this);
    _shadow->set_name(QStringLiteral("Shadow"));
    _shadow->set_size(s, s);
    _shadow->set_position(0, 3);
    TextStyle shadow_style = style;
    shadow_style.colour = QColor(0x2A, 0x00, 0x04);
    // Fill and outline share one colour, so the shadow is a solid shape as broad as the outlined
    // number.
    shadow_style.outline_colour = shadow_style.colour;
    _shadow->set_painter(
        [this, shadow_style](QPainter& p, const DrawState& state, const CustomDrawElement& e) {
            if (label && !label->text().isEmpty()) {
                TextDrawing::draw(p, e.rect(), label->text(), shadow_style, state);
            }
        });

    label = new TextElement(this);
    label->set_name(QStringLiteral("Label"));
    label->set_style(style);
    label->set_size(s, s);
}

QString StatGem::gem_svg(int s, const QString& kind) {
    // Any kind other than "atk" gets the red colours.
    const bool atk = kind == u"atk";
    const QColor light = atk ? QColor(0xFF, 0xE0, 0x8A) : QColor(0xFF, 0x7A, 0x6E);
    const QColor main = atk ? QColor(0xE0, 0x8A, 0x1E) : QColor(0xC2, 0x1A, 0x1F);
    const QColor dark = atk ? QColor(0x6B, 0x3A, 0x05) : QColor(0x6B, 0x0A, 0x0D);
    const double c = (s + 28) / 2.0;
    const auto n = ArenaLayout::svg_number;
    // Two faint discs of different size overlap, which makes the shadow darker inside than at its
    // rim. For s 60 the centre is 44 and the larger disc reaches down to 44 + 6 + 33 = 83 of 88.
    // The gem's radius of 27.5 plus half the 5 wide stroke gives exactly s / 2.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\">"
                          "<defs><radialGradient id=\"g\" cx=\"0.35\" cy=\"0.3\" r=\"0.75\">"
                          "<stop offset=\"0\" stop-color=\"%2\"/><stop offset=\"0.58\" stop-color=\"%3\"/>"
                          "<stop offset=\"1\" stop-color=\"%4\"/></radialGradient></defs>"
                          "<circle cx=\"%5\" cy=\"%6\" r=\"%7\" fill=\"#000000\" fill-opacity=\"0.22\"/>"
                          "<circle cx=\"%5\" cy=\"%8\" r=\"%9\" fill=\"#000000\" fill-opacity=\"0.22\"/>"
                          "<circle cx=\"%5\" cy=\"%5\" r=\"%10\" fill=\"url(#g)\" stroke=\"#F3D58A\" "
                          "stroke-width=\"5\"/></svg>")
        .arg(s + 28)
        .arg(light.name(), main.name(), dark.name())
        .arg(n(c), n(c + 6), n(s / 2.0 + 3), n(c + 5), n(s / 2.0))
        .arg(n(s / 2.0 - 2.5));
}
