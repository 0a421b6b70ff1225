/*
 * Sizes a band to its text, then fits the label into the part of the band that stays visible.
 * set_text runs both stages: fit chooses a width and a font from the text alone, and _fit_label
 * shrinks that font further if the uncovered stretch is too small. Changing the stretch or the
 * least font size repeats the second stage only, so the band keeps its width and place.
 */
#include "ui/board/arena/ribbon.h"

#include "platform/scene/fonts.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "ui/board/arena/arena_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Without a positive max_w the ribbon may grow to twice min_w. The infinite bounds mean that
// nothing is covered until the owner says so.
Ribbon::Ribbon(int h, int min_w, int font, int max_w, Element* parent)
    : Element(parent), _uncovered_left(-std::numeric_limits<qreal>::infinity()),
      _uncovered_right(std::numeric_limits<qreal>::infinity()), _h(h), _min_w(min_w),
      _max_w(max_w > 0 ? max_w : min_w * 2), _font(font), _font_size(font), _fit_font(font) {
    set_size(min_w, h);
    _picture = new SpriteElement(this);
    _picture->set_name(QStringLiteral("Picture"));
    label = new TextElement(this);
    label->set_name(QStringLiteral("Label"));
    TextStyle style;
    style.font = ArenaLayout::font_at(font);
    style.colour = QColor(0xFF, 0xF1, 0xD6);
    style.alignment = Qt::AlignCenter;
    style.ellipsis = true;
    style.clip = true;
    label->set_style(style);
    label->set_position(6, 0);
    label->set_size(std::max(0, min_w - 24), h);
}

Ribbon::Fit Ribbon::fit(const QString& t, int font, int min_w, int greatest_w) {
    int size = font;
    qreal tw = Fonts::text_width(t, ArenaLayout::font_at(size));
    if (tw + 36 > greatest_w && tw > 0) {
        // Font 20 on a greatest width of 300 with a text 400 wide: 20 * 264 / 400 gives 13, which
        // the 77 % floor raises to 15. The text is measured again because the width below depends
        // on the new font.
        size = std::max(int(font * 0.77), int(std::floor(font * (greatest_w - 36) / tw)));
        tw = Fonts::text_width(t, ArenaLayout::font_at(size));
    }
    // A text 100 wide asks for 148. The inner max keeps the clamp's bounds in order when
    // greatest_w is below min_w.
    const int width = std::clamp(int(std::ceil(tw)) + 48, min_w, std::max(min_w, greatest_w));
    return {size, width};
}

QString Ribbon::ribbon_svg(int w, int h) {
    const auto n = ArenaLayout::svg_number;
    // The outline is 3 wide and centred on the rectangle's edge, so an inset of 1.5 keeps it whole
    // inside the picture.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
               "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
               "<stop offset=\"0\" stop-color=\"#8E3D1B\"/><stop offset=\"1\" stop-color=\"#5E2410\"/>"
               "</linearGradient></defs>"
               "<rect x=\"1.5\" y=\"1.5\" width=\"%3\" height=\"%4\" rx=\"9\" ry=\"9\" fill=\"url(#g)\" "
               "stroke=\"#E7B957\" stroke-width=\"3\"/></svg>")
        .arg(w)
        .arg(h)
        .arg(n(w - 3), n(h - 3));
}

void Ribbon::set_text(const QString& t) {
    label->set_text(t);
    const Fit f = fit(t, _font, _min_w, _max_w);
    _fit_font = f.font_size;
    set_size(f.width, _h);
    // One picture per size, shared through the texture cache.
    _picture->set_picture(ArenaLayout::svg_texture(ribbon_svg(f.width, _h)));
    _picture->set_size(f.width, _h);
    // center_x is read here, and the new x must be in place before _fit_label, which converts the
    // uncovered bounds from the parent's x to the ribbon's.
    set_x(center_x - f.width / 2.0);
    _fit_label();
}

void Ribbon::set_uncovered(qreal left, qreal right) {
    if (left != _uncovered_left || right != _uncovered_right) {
        _uncovered_left = left;
        _uncovered_right = right;
        _fit_label();
    }
}

void Ribbon::set_least_font_size(int size) {
    if (size != _least_font) {
        _least_font = size;
        _fit_label();
    }
}

void Ribbon::_fit_label() {
    const qreal width = size().width();
    // The margins are 6 on the left and 18 on the right. A ribbon at x 100, 200 wide and uncovered
    // from 120 to 270, gives from 20, to 170 and a box of 150.
    const qreal from = std::max<qreal>(6, _uncovered_left - x());
    const qreal to = std::min<qreal>(width - 18, _uncovered_right - x());
    const qreal box = std::max<qreal>(0, to - from);
    int font = _fit_font;
    const qreal tw = Fonts::text_width(label->text(), ArenaLayout::font_at(font));
    if (tw > box && tw > 0) {
        // The floor is 77 % of the original font, not of the already reduced one, so the two
        // stages do not shrink it twice over.
        font = std::min(font, std::max(int(_font * 0.77), int(std::floor(font * box / tw))));
    }
    // The least size may lift the font above what fits, but not above the original: font 20
    // reduced to 15 with a least size of 17 becomes 17.
    font = std::max(font, std::min(_font, _least_font));
    _font_size = font;
    label->set_font(ArenaLayout::font_at(font));
    label->set_position(from, 0);
    label->set_size(box, _h);
}
