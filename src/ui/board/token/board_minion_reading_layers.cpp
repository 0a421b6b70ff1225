/*
 * Builds the token's extra readings once in create() and afterwards only shows, hides and
 * recolours them from the state given to refresh(). Before create() the layer pointers are null,
 * so the other methods test _made first and then do nothing. The bubble and the sleep label carry
 * endless tweens: refresh() starts one when its layer is shown on screen, and refresh() or
 * hide_all() stops it. The shapes are laid out in the token's design box, whose centre is
 * FRAME_REST.
 */
#include "ui/board/token/board_minion_reading_layers.h"

#include "platform/scene/polyline_element.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/time/tween.h"
#include "ui/board/token/board_minion.h"
#include "ui/board/token/board_minion_choreography.h"
#include "ui/board/token/minion_effect_icon.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

// The ground shadow: a radial fade from 62 % black to transparent, made once.
const QImage& ground_shadow_picture() {
    static const QImage picture = [] {
        QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the circle is painted;
        // otherwise the corners outside it could show noise.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QRadialGradient gradient(QPointF(64, 64), 64);
        gradient.setColorAt(0.0, QColor::fromRgbF(0, 0, 0, 0.62f));
        gradient.setColorAt(1.0, QColor::fromRgbF(0, 0, 0, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(QRectF(0, 0, 128, 128));
        return image;
    }();
    return picture;
}

// Gives the corners of an ellipse without repeating the first one, which is enough for a filled
// polygon. The first corner lies to the right of the centre: centre (62, 70) with rx 47 starts at
// (109, 70).
QPolygonF oval(const QPointF& centre, qreal rx, qreal ry, int points) {
    QPolygonF out;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * std::numbers::pi * i / points;
        out << centre + QPointF(std::cos(a) * rx, std::sin(a) * ry);
    }
    return out;
}

// Repeats the first point at the end so that a polyline drawn through the points joins up. An
// empty polygon stays empty, as it has no first point to read.
QPolygonF closed(QPolygonF points) {
    if (!points.isEmpty()) {
        points << points.first();
    }
    return points;
}

} // namespace

BoardMinionReadingLayers::BoardMinionReadingLayers(BoardMinion& token) : _token(token) {}

void BoardMinionReadingLayers::hide_all() {
    if (!_made) {
        return;
    }
    // The ground shadow is not in this list and stays visible. The casts give the list a single
    // element type, which the loop needs.
    for (Element* layer : {_rarity_gem, _shield_bubble, static_cast<Element*>(_effect_icon),
                           static_cast<Element*>(_sleep_label)}) {
        layer->hide();
    }
    BoardMinionChoreography::stop(_shield_bubble, "pulse");
    BoardMinionChoreography::stop(_sleep_label, "bob");
}

bool BoardMinionReadingLayers::loops() const {
    // Goes by visibility and not by a running tween, so it can be true off screen, where refresh()
    // starts no loop.
    return _made && (_shield_bubble->is_visible() || _sleep_label->is_visible());
}

// A second call changes nothing. All layers but the ground shadow start hidden, so a refresh() has
// to follow before the readings appear.
void BoardMinionReadingLayers::create() {
    if (_made) {
        return;
    }
    _made = true;

    _ground_shadow = new SpriteElement();
    _ground_shadow->set_picture(ground_shadow_picture(), true);
    _ground_shadow->set_centered(true);
    _ground_shadow->set_position(62, 133);
    // Squeezes the 128 pixel square picture into a flat ellipse of 118 by 30 pixels, centred near
    // the bottom of the token.
    _ground_shadow->set_scale(QPointF(118.0 / 128.0, 30.0 / 128.0));
    _token._add_visual(_ground_shadow, QStringLiteral("GroundShadow"), -1);
    // Moved to the front of the child list, so that it comes before the visuals already there.
    _token.visual_root()->move_child(_ground_shadow, 0);

    _shield_bubble = new Element();
    auto* fill = new ShapeElement(ShapeElement::Kind::Polygon);
    // Spans x 15 to 109 and y 12 to 128, which is wider and taller than the portrait window. The
    // rim below uses the same oval and has to change with it.
    fill->set_points(oval(BoardMinionChoreography::FRAME_REST, 47, 58, 40));
    fill->set_colour(QColor::fromRgbF(1.0f, 0.86f, 0.45f, 0.17f));
    _shield_bubble->add_child(fill, QStringLiteral("Fill"));
    auto* rim = new PolylineElement();
    rim->set_points(closed(oval(BoardMinionChoreography::FRAME_REST, 47, 58, 40)));
    rim->set_width(2);
    rim->set_colours({QColor::fromRgbF(1.0f, 0.93f, 0.62f, 0.85f)});
    rim->set_antialiased(true);
    _shield_bubble->add_child(rim, QStringLiteral("Rim"));
    auto* shine = new ShapeElement(ShapeElement::Kind::Polygon);
    shine->set_points(oval(QPointF(46, 40), 11, 16, 20));
    shine->set_colour(QColor::fromRgbF(1.0f, 0.98f, 0.88f, 0.32f));
    _shield_bubble->add_child(shine, QStringLiteral("Shine"));
    _shield_bubble->hide();
    _token._add_visual(_shield_bubble, QStringLiteral("ShieldBubble"), 4);

    _rarity_gem = new Element();
    // A diamond of 14 by 18 pixels around (62, 11), at the top centre of the token.
    const QPolygonF diamond{QPointF(62, 2), QPointF(69, 11), QPointF(62, 20), QPointF(55, 11)};
    auto* gem = new ShapeElement(ShapeElement::Kind::Polygon);
    gem->set_points(diamond);
    // No colour is set here: refresh() looks this shape up by the name "Fill" and gives it the
    // rarity's colour, so the name must stay in step with that lookup.
    _rarity_gem->add_child(gem, QStringLiteral("Fill"));
    auto* gem_rim = new PolylineElement();
    gem_rim->set_points(closed(diamond));
    gem_rim->set_width(2);
    gem_rim->set_colours({QColor(0x2A, 0x1D, 0x0A)});
    gem_rim->set_antialiased(true);
    _rarity_gem->add_child(gem_rim, QStringLiteral("Rim"));
    auto* gem_shine = new ShapeElement(ShapeElement::Kind::Polygon);
    gem_shine->set_points({QPointF(62, 5), QPointF(66, 10), QPointF(62, 11), QPointF(58, 10)});
    gem_shine->set_colour(QColor::fromRgbF(1, 1, 1, 0.45f));
    _rarity_gem->add_child(gem_shine, QStringLiteral("Shine"));
    _rarity_gem->hide();
    _token._add_visual(_rarity_gem, QStringLiteral("RarityGem"), 4);

    _effect_icon = new MinionEffectIcon();
    // A 22 pixel box from (51, 115) has its centre at (62, 126), on the token's middle axis.
    _effect_icon->set_position(51, 115);
    _effect_icon->set_size(22, 22);
    _effect_icon->hide();
    _token._add_visual(_effect_icon, QStringLiteral("EffectIcon"), 6);

    _sleep_label = new TextElement(QStringLiteral("z Z"), 20);
    _sleep_label->set_colour(QColor(0xD6, 0xE8, 0xFF));
    _sleep_label->set_outline(5, QColor(0x0B, 0x10, 0x20));
    _sleep_label->set_clip_text(false);
    _sleep_label->set_size(40, 28);
    // The y of -6 is the lower end of the bobbing loop. It appears again in refresh() and
    // _start_loop_sleep(), and the three have to agree or the label jumps.
    _sleep_label->set_position(84, -6);
    _sleep_label->set_rotation(-0.18);
    _sleep_label->hide();
    _token._add_visual(_sleep_label, QStringLiteral("SleepZzz"), 8);
}

void BoardMinionReadingLayers::refresh(const BoardMinionState& state, const QString& rarity) {
    if (!_made) {
        return;
    }
    const bool gem = state.shows_rarity_gem();
    _rarity_gem->set_visible(gem);
    if (gem) {
        if (auto* fill = _rarity_gem->find_as<ShapeElement>(QStringLiteral("Fill"))) {
            fill->set_colour(BoardMinionState::rarity_gem_colour(rarity));
        }
    }

    const bool bubble = state.shows_shield_bubble();
    _shield_bubble->set_visible(bubble);
    // The loop starts only if none is running, so repeated refreshes do not restart the pulse.
    // Opacity is reset first because a killed loop can leave it anywhere between 0.55 and 1. Off
    // screen the bubble is shown without a loop, and a later refresh on screen starts it.
    if (bubble && _token.is_in_scene() && !Tween::find(_shield_bubble, "pulse")) {
        _shield_bubble->set_opacity(1.0);
        _start_loop_bubble();
    } else if (!bubble) {
        BoardMinionChoreography::stop(_shield_bubble, "pulse");
    }

    const QString icon_card = state.effect_icon_card_id();
    // The lookup is skipped without a card id. An empty kind, from here or from the lookup, hides
    // the icon.
    const QString kind = icon_card.isEmpty() ? QString() : BoardMinion::effect_kind_for_card(icon_card);
    _effect_icon->set_kind(kind);
    _effect_icon->set_visible(!kind.isEmpty());

    const bool sleep = state.shows_sleep_label();
    _sleep_label->set_visible(sleep);
    if (sleep && _token.is_in_scene() && !Tween::find(_sleep_label, "bob")) {
        // A loop killed midway leaves the label partly raised, so it goes back to its lower end
        // before a new one starts.
        _sleep_label->set_position(84, -6);
        _start_loop_sleep();
    } else if (!sleep) {
        BoardMinionChoreography::stop(_sleep_label, "bob");
    }
}

void BoardMinionReadingLayers::_start_loop_bubble() {
    // One round takes 2.2 s and ends at the opacity it began with, so the repeat shows no jump.
    Tween::create(_shield_bubble, "pulse")
        ->set_loops()
        .property(_shield_bubble, "opacity", 0.55, 1.1)
        .ease(Easing::SineInOut)
        .property(_shield_bubble, "opacity", 1.0, 1.1)
        .ease(Easing::SineInOut);
}

void BoardMinionReadingLayers::_start_loop_sleep() {
    // Rises 8 pixels and sinks back in 1.8 s, ending at the y where the next round begins.
    Tween::create(_sleep_label, "bob")
        ->set_loops()
        .property(_sleep_label, "y", -14.0, 0.9)
        .ease(Easing::SineInOut)
        .property(_sleep_label, "y", -6.0, 0.9)
        .ease(Easing::SineInOut);
}
