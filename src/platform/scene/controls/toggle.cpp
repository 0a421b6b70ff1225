/*
 * Draws a switch on top of a toggle-mode button, which supplies the on state and the caption. The
 * content area is split from the left into track, gap and caption, and the size, text and track
 * calculations share the same constants so that they agree.
 */
#include "platform/scene/controls/toggle.h"

#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_drawing.h"

#include <QPainterPath>
#include <algorithm>

namespace {

constexpr qreal TRACK_W = 44.0;
constexpr qreal TRACK_H = 24.0;
constexpr qreal GAP = 10.0;

} // namespace

Toggle::Toggle(const QString& text, Element* parent) : Button(text, parent) {
    set_toggle_mode(true);
    set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    StyleBoxFlat none;
    none.draw_center = false;
    Control::set_content_margins(none, QMarginsF(4, 4, 4, 4));
    // Every state gets the same invisible box, so the margins do not change between states and the
    // geometry can rely on the Normal one.
    for (int i = 0; i < STATE_COUNT; ++i) {
        set_style_box(State(i), none);
    }
}

QRectF Toggle::track_rect() const {
    const QRectF content = StyleBoxPainter::content_rect(style_box(State::Normal), rect());
    // Content starting at x 4 with its centre at y 20 puts the track at (4, 8), 44 by 24; the
    // caption then starts at 58.
    return QRectF(content.left(), content.center().y() - TRACK_H / 2, TRACK_W, TRACK_H);
}

QRectF Toggle::text_rect() const {
    QRectF content = StyleBoxPainter::content_rect(style_box(State::Normal), rect());
    content.setLeft(content.left() + TRACK_W + GAP);
    return content;
}

QSizeF Toggle::own_minimum_size() const {
    const QSizeF text = Button::own_minimum_size();
    return QSizeF(text.width() + TRACK_W + GAP, std::max(text.height(), TRACK_H + 8));
}

void Toggle::draw(QPainter& painter, const DrawState& state) {
    Button::draw(painter, state); // caption (the style boxes are empty)
    const QRectF track = track_rect();
    const bool on = is_on();
    QColor fill = on ? QColor("#C6A15B") : QColor("#3A4050");
    if (draw_state() == State::Hover) {
        fill = fill.lighter(115);
    }
    if (is_disabled()) {
        fill.setAlpha(110);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(state.apply(fill));
    painter.drawRoundedRect(track, TRACK_H / 2, TRACK_H / 2);
    // The knob is 18 across and keeps 3 pixels from the track's edge. On a track from 4 to 48 its
    // centre is at 16 when off and 36 when on.
    const qreal knob = TRACK_H - 6;
    const QPointF centre(on ? track.right() - 3 - knob / 2 : track.left() + 3 + knob / 2, track.center().y());
    painter.setBrush(state.apply(is_disabled() ? QColor(0xF2, 0xEB, 0xDD, 0x90) : QColor("#F2EBDD")));
    painter.drawEllipse(centre, knob / 2, knob / 2);
    painter.restore();
}
