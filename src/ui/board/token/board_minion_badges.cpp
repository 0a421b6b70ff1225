/*
 * Builds and updates three small text plates on a minion token: an hourglass text, a cocoon text
 * and a prison notice. Each plate is created when it is first needed, handed to the token through
 * _add_visual and then kept. The plate pointers record what already exists, so refresh runs the
 * ensure step first and touches a plate only when its pointer is set.
 */
#include "ui/board/token/board_minion_badges.h"

#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "ui/board/token/board_minion.h"

#include <QFontMetricsF>

namespace {

// A panel with a 2 px border, no shadow, and its content margins.
StyleBoxFlat badge_box(const QColor& bg, const QColor& border, int radius, const QMarginsF& margins) {
    StyleBoxFlat box;
    box.bg_color = bg;
    box.set_border_width_all(2);
    box.border_color = border;
    box.set_corner_radius_all(radius);
    box.shadow_color = QColor(0, 0, 0, 0);
    box.content_margin_left = margins.left();
    box.content_margin_top = margins.top();
    box.content_margin_right = margins.right();
    box.content_margin_bottom = margins.bottom();
    return box;
}

// The label becomes a child of the badge, and the returned pointer lets the caller place and fill
// it. With an outline_size of 0 the outline colour is ignored.
TextElement* badge_text(Element* badge, qreal pixel_size, const QColor& colour, const QColor& outline,
                        int outline_size) {
    auto* text = new TextElement();
    text->set_font_size(pixel_size);
    text->set_colour(colour);
    if (outline_size > 0) {
        text->set_outline(outline_size, outline);
    }
    text->set_alignment(Qt::AlignCenter);
    text->set_clip_text(false);
    badge->add_child(text, QStringLiteral("Label"));
    return text;
}

} // namespace

BoardMinionBadges::BoardMinionBadges(BoardMinion& token) : _token(token) {}

void BoardMinionBadges::refresh(const BoardMinionState& state) {
    const QString hourglass = state.hourglass_text();
    if (!hourglass.isEmpty()) {
        ensure_hourglass();
    }
    if (_hourglass) {
        _hourglass->set_visible(!hourglass.isEmpty());
        if (!hourglass.isEmpty()) {
            _hourglass_label->set_text(hourglass);
            // Measured after set_text, because the plate is fitted to the new text. A text 20 wide
            // gives a plate of 20 + 5 + 5 + 4 = 34, with the label at x = 7, which leaves 7 free
            // on the right as well.
            const QFontMetricsF metrics(_hourglass_label->style().font);
            const StyleBoxFlat& box = _hourglass->style_box();
            const QMarginsF m(box.content_margin_left, box.content_margin_top, box.content_margin_right,
                              box.content_margin_bottom);
            const QSizeF text(_hourglass_label->text_width(), metrics.height());
            _hourglass->set_size(text.width() + m.left() + m.right() + 4,
                                 text.height() + m.top() + m.bottom() + 4);
            _hourglass_label->set_position(m.left() + 2, m.top() + 2);
            _hourglass_label->set_size(text);
        }
    }

    if (state.imprisoned) {
        _ensure_prison();
    }
    if (_prison) {
        _prison->set_visible(state.imprisoned);
    }
    const QString cocoon = state.cocoon_text();
    if (!cocoon.isEmpty()) {
        _ensure_cocoon();
    }
    if (_cocoon) {
        _cocoon->set_visible(!cocoon.isEmpty());
        // An empty text may be written here, since the plate has just been hidden. The plate's
        // size is fixed, so nothing is measured.
        _cocoon_label->set_text(cocoon);
    }
}

void BoardMinionBadges::ensure_hourglass() {
    if (_hourglass) {
        return;
    }
    _hourglass =
        new StyleBoxElement(badge_box(QColor::fromRgbF(0x1F / 255.0f, 0x19 / 255.0f, 0x0D / 255.0f, 0.94f),
                                      QColor(0xF5, 0xCE, 0x5B), 9, QMarginsF(5, 1, 5, 1)));
    _hourglass->set_position(78, 4);
    _hourglass_label = badge_text(_hourglass, 11, QColor(0xFF, 0xE8, 0x9C), QColor(0x12, 0x0D, 0x05), 3);
    // Starts hidden because the label has no text or size until refresh supplies them.
    _hourglass->hide();
    _token._add_visual(_hourglass, QStringLiteral("HourglassBadge"), 6);
}

void BoardMinionBadges::_ensure_cocoon() {
    if (_cocoon) {
        return;
    }
    _cocoon = new StyleBoxElement(badge_box(QColor::fromRgbF(0.08f, 0.14f, 0.09f, 0.96f),
                                            QColor(0x9B, 0xF2, 0x6B), 10, QMarginsF(6, 1, 6, 1)));
    // Centred on the 124-wide token: (124 - 84) / 2 = 20.
    _cocoon->set_position(20, 102);
    _cocoon->set_size(84, 24);
    _cocoon_label = badge_text(_cocoon, 12, QColor(0xEA, 0xFF, 0xCF), QColor(0x0B, 0x14, 0x0A), 3);
    _cocoon_label->set_position(6, 1);
    // The plate's size less its margins on both sides, 72 by 22.
    _cocoon_label->set_size(84 - 12, 24 - 2);
    _token._add_visual(_cocoon, QStringLiteral("CocoonProgressBadge"), 7);
}

void BoardMinionBadges::_ensure_prison() {
    if (_prison) {
        return;
    }
    StyleBoxFlat box = badge_box(QColor::fromRgbF(0x12 / 255.0f, 0x25 / 255.0f, 0x35 / 255.0f, 0.95f),
                                 QColor(0xA5, 0xD6, 0xE8), 8, QMarginsF());
    _prison = new StyleBoxElement(box);
    // Also centred across the token: (124 - 106) / 2 = 9.
    _prison->set_position(9, 66);
    _prison->set_size(106, 30);
    auto* label = badge_text(_prison, 10, QColor(0xC7, 0xEF, 0xFF), QColor(), 0);
    label->set_text(QStringLiteral("⛓ APRISIONADO"));
    // The label covers the whole plate, which has no margins, so its centre alignment alone places
    // the text. That text never changes, so refresh only switches visibility.
    label->set_size(106, 30);
    _token._add_visual(_prison, QStringLiteral("PrisonBadge"), 15);
}
