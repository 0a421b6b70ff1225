/*
 * Shows a card's record as a layered face and turns pointer input into click, long press and drag
 * signals. _build creates the child elements once; _redraw converts the record to a Face and
 * writes it into those children, looking them up by name. setup may come before the card is on
 * screen, in which case on_enter_screen does the drawing. PressGesture decides what a press
 * becomes, and process supplies its clock and the glow's. Hover, entrance and forge animations
 * write the same scale and colour properties, so starting one has to consider the others.
 */
#include "ui/board/card/card_ui.h"

#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "models/card_face.h"
#include "platform/json.h"
#include "platform/scene/fonts.h"
#include "platform/scene/press_gesture.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "platform/services.h"
#include "platform/time/tween.h"
#include "ui/board/arena/arena_layout.h"

#include <QLineF>
#include <QVector4D>
#include <algorithm>
#include <cmath>

namespace {

const QColor WHITE(0xFF, 0xFF, 0xFF);
const QColor CREAM(0xFF, 0xF4, 0xD8);
const QColor HERO_ICON_TINT(0x88, 0xD4, 0xFF);

QColor with_alpha(qreal r, qreal g, qreal b, qreal a) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

TextElement* face_text(Element* parent, const QString& name, const QRectF& r, qreal px, bool bold,
                       const QColor& colour, int outline) {
    auto* t = new TextElement(parent);
    t->set_name(name);
    t->set_position(r.topLeft());
    t->set_size(r.size());
    TextStyle style;
    style.font = Fonts::font(px, bold);
    style.colour = colour;
    style.alignment = Qt::AlignCenter;
    style.outline_size = outline;
    style.outline_colour = QColor(0x10, 0x0A, 0x06);
    style.ellipsis = true;
    t->set_style(style);
    return t;
}

SpriteElement* face_picture(Element* parent, const QString& name, const QRectF& r, StretchMode mode) {
    auto* s = new SpriteElement(parent);
    s->set_name(name);
    s->set_position(r.topLeft());
    s->set_size(r.size());
    s->set_stretch(mode);
    return s;
}

StyleBoxElement* badge(Element* parent, const QString& name, const QRectF& r, const QColor& bg,
                       const QColor& border, int radius, const QString& text, const QColor& text_colour) {
    auto* panel = new StyleBoxElement(ArenaLayout::flat_sb(bg, radius, 1, border), parent);
    panel->set_name(name);
    panel->set_position(r.topLeft());
    panel->set_size(r.size());
    // The label's name matters: _redraw finds it by "Label" to change the preparation text.
    auto* label =
        face_text(panel, QStringLiteral("Label"), QRectF(QPointF(0, 0), r.size()), 9, true, text_colour, 0);
    label->set_text(text);
    return panel;
}

// Without a database the result is a null image, so the face is still laid out, just without its
// pictures.
QImage frame_picture(CardDatabase* db, const QString& prefix, const QString& hero_class) {
    return db ? db->get_frame_texture(prefix, hero_class) : QImage();
}

} // namespace

CardUI::Face CardUI::face_for(const QJsonObject& data, bool in_hand) {
    return CardFace::for_record(data, in_hand);
}

CardUI::CardUI(Element* parent) : Control(parent) {
    set_size(WIDTH, HEIGHT);
    set_pointer_mode(PointerMode::ConsumeAndPass);
    // process must run for a held press to become a long press and for the glow to pulse.
    set_process(true);
    connect(this, &Element::pointer_entered, this, [this] { _on_hover(true); });
    connect(this, &Element::pointer_exited, this, [this] { _on_hover(false); });
}

CardUI::~CardUI() {
    // Leaving the screen by destruction ends an open long press like a removal does.
    if (_gesture.end_press()) {
        // The card is already being destroyed when this is emitted, so a receiver may use the
        // pointer during the call but must not keep it.
        emit card_long_pressed(this, false);
    }
}

// Creates the parts with fixed places and names and no card content. The names are the contract
// with _redraw, and the order of creation is the order in which the parts lie over each other. The
// flag makes repeated calls free.
void CardUI::_build() {
    if (_built) {
        return;
    }
    _built = true;
    // The glow is two layers: its coloured spill beneath the face, which shows beyond the card's
    // edge, and its border above the frame picture.
    for (auto** layer : {&_glow_spill, &_glow}) {
        // Both layers start as children of the card itself; _redraw moves them into the face when
        // the glow is steady.
        auto* box = new StyleBoxElement(this);
        box->set_name(layer == &_glow ? QStringLiteral("Glow") : QStringLiteral("GlowSpill"));
        box->set_position(2, 4);
        box->set_size(176, 244);
        box->hide();
        *layer = box;
    }

    // Everything is drawn once into one picture, so a hand of cards costs a picture each.
    _face = new Element(this);
    _face->set_name(QStringLiteral("Face"));
    _face->set_size(WIDTH, HEIGHT);
    _face->set_cached(true, 16);

    face_picture(_face, QStringLiteral("Art"), QRectF(16, 30, 148, 117), StretchMode::KeepAspectCovered);
    face_picture(_face, QStringLiteral("Frame"), QRectF(0, 0, WIDTH, HEIGHT), StretchMode::Scale);
    face_text(_face, QStringLiteral("Title"), QRectF(40, 6, 124, 22), 11, true, WHITE, 3);
    face_text(_face, QStringLiteral("TypeLine"), QRectF(54, 138, 72, 17), 9, false, QColor(0xF5, 0xE9, 0xD3),
              0);
    auto* gem = new ShapeElement(ShapeElement::Kind::Rect, _face);
    gem->set_name(QStringLiteral("RarityGem"));
    gem->set_position(86, 152);
    gem->set_size(7, 7);
    // Turning about the centre by 45° makes the 7 by 7 square a diamond without moving it.
    gem->set_pivot_centered();
    gem->set_rotation(M_PI / 4.0);

    auto* description = face_text(_face, QStringLiteral("Description"), QRectF(21, 160, 138, 69), 10, false,
                                  QColor(0xF5, 0xE9, 0xD3), 0);
    description->set_markup(true);
    description->set_wrap(true);
    // Rules text wraps over several lines, so it is cut at its box instead of ending in an
    // ellipsis.
    description->set_ellipsis(false);
    description->set_clip_text(true);

    auto* mana = face_picture(_face, QStringLiteral("ManaGem"), QRectF(-5, -3, 46, 46),
                              StretchMode::KeepAspectCentered);
    // The number is a child of its icon, so it is found as "ManaGem/Value". The attack and health
    // numbers are nested the same way and disappear when their icon is hidden.
    face_text(mana, QStringLiteral("Value"), QRectF(0, 0, 46, 46), 18, true, WHITE, 6);
    auto* attack = face_picture(_face, QStringLiteral("AttackIcon"), QRectF(-5, 204, 48, 48),
                                StretchMode::KeepAspectCentered);
    face_text(attack, QStringLiteral("Value"), QRectF(0, 2, 48, 48), 16, true, CREAM, 6);
    auto* health = face_picture(_face, QStringLiteral("HealthIcon"), QRectF(137, 204, 48, 48),
                                StretchMode::KeepAspectCentered);
    face_text(health, QStringLiteral("Value"), QRectF(0, 3, 48, 48), 16, true, CREAM, 6);

    auto* condition =
        badge(_face, QStringLiteral("ConditionBadge"), QRectF(46, -12, 88, 18), QColor(0x3D, 0x28, 0x06),
              QColor(0xFF, 0xE0, 0x66), 6, QStringLiteral("★ CONDIÇÃO"), QColor(0xFF, 0xE8, 0x7A));
    condition->hide();
}

// Writes the whole record into the face each time, including the values that switch parts off,
// because the same children serve whatever card setup is given next. With an empty record it
// leaves everything as it was.
void CardUI::_redraw() {
    if (card_data.isEmpty()) {
        return;
    }
    _build();
    const Face f = face_for(card_data, interactive_in_hand);
    auto* db = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));

    auto* prep = _face->find_as<StyleBoxElement>(QStringLiteral("PreparationBadge"));
    // Made on the first redraw, after all the parts from _build, so it lies above them; later
    // redraws find it by name.
    if (!prep) {
        prep =
            badge(_face, QStringLiteral("PreparationBadge"), QRectF(25, 229, 130, 20),
                  QColor(0x11, 0x2C, 0x35), QColor(0x70, 0xE6, 0xCC), 5, QString(), QColor(0xB9, 0xFF, 0xE9));
    }
    auto* prep_label = prep->find_as<TextElement>(QStringLiteral("Label"));
    prep_label->set_text(f.preparation_text);
    // A text 140.3 wide gives 141 + 12 = 153. The left edge stays at 25, so a longer badge grows
    // to the right.
    const qreal prep_w = std::max<qreal>(130, std::ceil(prep_label->text_width()) + 12);
    prep->set_size(prep_w, 20);
    prep_label->set_size(prep_w, 20);
    prep->set_visible(f.show_preparation);
    _face->find(QStringLiteral("ConditionBadge"))->set_visible(f.condition);

    if (f.glow) {
        StyleBoxFlat border = ArenaLayout::flat_sb(QColor(0, 0, 0, 0), 12, f.glow_width, f.glow_border);
        // The cast relies on _build having created both layers as StyleBoxElement.
        static_cast<StyleBoxElement*>(_glow)->set_style_box(border);
        // No fill and no border, so this layer contributes nothing but the coloured shadow.
        StyleBoxFlat spill = ArenaLayout::flat_sb(QColor(0, 0, 0, 0), 12);
        spill.shadow_color = f.glow_shadow;
        spill.shadow_size = f.glow_shadow_size;
        static_cast<StyleBoxElement*>(_glow_spill)->set_style_box(spill);
    }
    _glow->set_visible(f.glow);
    _glow_spill->set_visible(f.glow);
    _glow_pulses = f.glow && f.condition;
    // A steady glow is drawn into the face's picture; a pulsing one apart, so that its changing
    // opacity does not redraw the whole face every frame.
    Element* glow_parent = _glow_pulses ? static_cast<Element*>(this) : _face;
    // The parent changes when a card goes from a steady glow to a pulsing one or back, so this is
    // checked on each redraw.
    if (_glow->parent_element() != glow_parent) {
        glow_parent->add_child(_glow_spill);
        glow_parent->add_child(_glow);
    }
    // The spill lowest; the border right above the frame picture inside the face, or above the
    // whole face when apart.
    glow_parent->move_child(_glow_spill, 0);
    const auto& siblings = glow_parent->children();
    const auto index_of = [&siblings](const Element* e) {
        return int(std::find(siblings.begin(), siblings.end(), e) - siblings.begin());
    };
    Element* below = glow_parent == _face ? _face->find(QStringLiteral("Frame")) : _face;
    // The index counts without the border itself, which move_child takes out first.
    const int after_below = index_of(below) + (index_of(_glow) < index_of(below) ? 0 : 1);
    glow_parent->move_child(_glow, after_below);
    // Comes after visibility and _glow_pulses are set, since the opacity depends on both; a glow
    // that no longer pulses goes back to 1.
    _update_glow_opacity();

    _face->find_as<TextElement>(QStringLiteral("Title"))->set_text(f.title);
    auto* cost = _face->find_as<TextElement>(QStringLiteral("ManaGem/Value"));
    cost->set_text(f.cost);
    cost->set_colour(f.cost_colour);
    _face->find_as<ShapeElement>(QStringLiteral("RarityGem"))
        ->set_colour(CardVisualTheme::get_rarity_color(f.rarity));
    _face->find_as<TextElement>(QStringLiteral("Description"))
        ->set_text(CardVisualTheme::format_description_bbcode(f.rule_text, f.hero_class));
    _face->find_as<TextElement>(QStringLiteral("TypeLine"))->set_text(f.type_line);

    auto* attack_icon = _face->find_as<SpriteElement>(QStringLiteral("AttackIcon"));
    attack_icon->set_visible(f.show_attack);
    auto* attack = attack_icon->find_as<TextElement>(QStringLiteral("Value"));
    attack->set_text(f.attack);
    attack->set_colour(f.attack_colour);
    auto* health_icon = _face->find_as<SpriteElement>(QStringLiteral("HealthIcon"));
    health_icon->set_visible(f.show_health);
    // Written in both cases, as plain white removes a tint left by the previous card.
    health_icon->set_self_modulate(
        f.tint_health_icon
            ? QVector4D(HERO_ICON_TINT.redF(), HERO_ICON_TINT.greenF(), HERO_ICON_TINT.blueF(), 1.0f)
            : QVector4D(1, 1, 1, 1));
    auto* health = health_icon->find_as<TextElement>(QStringLiteral("Value"));
    health->set_text(f.health);
    health->set_colour(f.health_colour);

    _face->find_as<SpriteElement>(QStringLiteral("Frame"))
        ->set_picture(frame_picture(db, QStringLiteral("frame_"), f.hero_class));
    _face->find_as<SpriteElement>(QStringLiteral("ManaGem"))
        ->set_picture(frame_picture(db, QStringLiteral("mana_"), f.hero_class));
    attack_icon->set_picture(frame_picture(db, QStringLiteral("atk_"), f.hero_class));
    health_icon->set_picture(frame_picture(db, QStringLiteral("hp_"), f.hero_class));
    // A card without an art key gets a null image, which clears the art of the card shown before.
    _face->find_as<SpriteElement>(QStringLiteral("Art"))
        ->set_picture(db && !f.art_key.isEmpty() ? db->get_card_texture(f.art_key) : QImage());
    _face->queue_redraw();
}

void CardUI::_update_glow_opacity() {
    // process can run before _build has created the layers.
    if (!_glow) {
        return;
    }
    const bool pulse = _glow->is_visible() && _glow_pulses && interactive_in_hand;
    // Swings between 0.56 and 1.00. With the phase growing by 4.2 per second, one pulse takes
    // about 1.5 seconds.
    const qreal opacity = pulse ? 0.78 + 0.22 * std::sin(_glow_phase) : 1.0;
    _glow->set_opacity(opacity);
    _glow_spill->set_opacity(opacity);
}

// Replaces the card's record and may be called at any time. Off screen it only stores the data. It
// does not touch is_dragging, and the result of end_press is dropped, so no end of a long press is
// signalled from here.
void CardUI::setup(const QJsonObject& data, bool in_hand) {
    // A press ends silently; a drag goes on (the hand is rebuilt under a dragged card).
    _gesture.end_press();
    card_data = data;
    interactive_in_hand = in_hand;
    // In the hand the card keeps its presses to itself; elsewhere they also reach what lies under
    // it, such as a list that scrolls.
    set_pointer_mode(in_hand ? PointerMode::Consume : PointerMode::ConsumeAndPass);
    if (is_in_scene()) {
        _redraw();
    }
}

void CardUI::on_enter_screen() {
    // Called separately because _redraw returns before building when there is no record yet.
    _build();
    _redraw();
}

void CardUI::on_leave_screen() {
    _reset_press_state(true);
}

void CardUI::_reset_press_state(bool emit_end_if_active) {
    // end_press stands first so that the press is ended whatever the flag says; the flag only
    // governs the signal.
    if (_gesture.end_press() && emit_end_if_active) {
        emit card_long_pressed(this, false);
    }
}

void CardUI::process(double dt) {
    // The long press starts here and not in pointer_event, because a finger held still sends no
    // events.
    if (_gesture.step(dt) == PressGesture::Outcome::LongPressStarted) {
        emit card_long_pressed(this, true);
    }
    if (_glow && _glow->is_visible() && _glow_pulses && interactive_in_hand) {
        // The phase advances only while the pulse can be seen, so a glow that returns goes on from
        // where it stopped.
        _glow_phase += 4.2 * dt;
    }
    _update_glow_opacity();
}

void CardUI::pointer_event(PointerEvent& event) {
    Element::pointer_event(event);
    switch (event.type) {
    case PointerEvent::Type::Press:
        if (event.button == Qt::LeftButton) {
            _gesture.press(event.position);
        }
        break;
    case PointerEvent::Type::Move: {
        // In the hand only a playable card drags; outside it a long move belongs to the list
        // under the card.
        const auto beyond = !interactive_in_hand                        ? PressGesture::Beyond::Abandon
                            : Json::get_bool(card_data, u"is_playable") ? PressGesture::Beyond::Drag
                                                                        : PressGesture::Beyond::Stay;
        if (_gesture.move(event.position, beyond) == PressGesture::Outcome::DragStarted) {
            // Set before the signal, and it makes _on_hover ignore the pointer until the drag
            // ends, so no hover animation competes with the dragging.
            is_dragging = true;
            if (_hover_tween) {
                _hover_tween->kill(); // the lift would pull the card off the pointer
            }
            // Above the 50 of a hovered card, so the dragged card passes over its neighbours.
            set_z_index(80);
            set_rotation(0.0);
            set_scale(base_display_scale * 1.05);
            emit card_drag_started(this);
        }
        break;
    }
    case PointerEvent::Type::Release:
        if (event.button != Qt::LeftButton) {
            break;
        }
        // The gesture yields one outcome per release, so a press that became a drag or a long
        // press does not also count as a click.
        switch (_gesture.release()) {
        case PressGesture::Outcome::DragEnded:
            is_dragging = false;
            emit card_drag_ended(this);
            break;
        case PressGesture::Outcome::LongPressEnded:
            emit card_long_pressed(this, false);
            break;
        case PressGesture::Outcome::Clicked:
            emit card_clicked(this);
            break;
        default:
            break;
        }
        break;
    case PointerEvent::Type::Cancel: {
        // Another element (a scrolling list) took the pointer: no click, and an open preview closes.
        const bool dragged = _gesture.end_drag();
        _reset_press_state(true);
        if (dragged) {
            is_dragging = false;
            emit card_drag_ended(this);
        }
        break;
    }
    case PointerEvent::Type::Wheel:
        break;
    }
}

// Lifts a hand card under the pointer and puts it back afterwards. Both directions start from
// wherever the card is now and aim at values derived from the base pose, so an interrupted lift
// returns cleanly. The owner has to set the base pose beforehand, as it is read when the animation
// starts.
void CardUI::_on_hover(bool entered) {
    if (!interactive_in_hand || is_dragging) {
        return;
    }
    // The old animation must stop first, or two would write scale, position and rotation at once.
    // This also cuts an entrance short.
    _kill_hover_tween();
    set_pivot_centered();
    Tween* t = Tween::create(this, "hover");
    if (entered) {
        set_z_index(50);
        t->property(this, "scale", base_display_scale * 1.22, 0.11)
            .ease(Easing::BackOut)
            .parallel()
            .property(this, "position", base_hand_pos + QPointF(0, -46), 0.11)
            .ease(Easing::BackOut)
            .parallel()
            .property(this, "rotation", 0.0, 0.10)
            .ease(Easing::QuadOut);
    } else {
        // The order changes at once while the card is still moving, so it sinks behind its
        // neighbours on the way back.
        set_z_index(base_hand_z);
        t->set_easing(Easing::QuadOut)
            .property(this, "scale", base_display_scale, 0.13)
            .parallel()
            .property(this, "position", base_hand_pos, 0.13)
            .parallel()
            .property(this, "rotation", base_hand_rot, 0.13);
    }
    _hover_tween = t;
}

// Stops the hover animation and, if an entrance was started since the last call, that one too. The
// flag stays set after an entrance has run its course, until the next call here clears it.
void CardUI::_kill_hover_tween() {
    if (_hover_tween) {
        _hover_tween->kill();
    }
    _hover_tween = nullptr;
    if (_entrance_since_kill) {
        _entrance_since_kill = false;
        if (_entrance_tween) {
            _entrance_tween->kill();
        }
        _entrance_tween = nullptr;
        if (_conjure_flash) {
            _conjure_flash->queue_free(); // a stopped entrance leaves no flash behind
        }
        // An entrance begins with alpha 0, so stopping it early, for instance during its delay,
        // would leave the card invisible without this. It is done only after an entrance, so that
        // an ordinary hover does not cut off the forge pulse's colour fade.
        set_modulate(QVector4D(1, 1, 1, 1));
    }
}

// Puts the card into its starting pose at once: small, tilted, 28 above its place and fully
// transparent. It then animates to the base pose. Off screen it does nothing and leaves the pose
// alone.
void CardUI::play_conjure_appear(double delay) {
    if (!is_in_scene()) {
        return;
    }
    // A repeated call replaces the running entrance together with its flash, so flashes do not
    // pile up.
    if (_entrance_tween) {
        _entrance_tween->kill();
    }
    if (_conjure_flash) {
        _conjure_flash->queue_free();
    }
    _entrance_since_kill = true;
    set_pivot_centered();
    set_scale(base_display_scale * 0.38);
    set_rotation(base_hand_rot - 0.18);
    set_position(base_hand_pos + QPointF(0, -28));
    set_modulate(QVector4D(1.45f, 1.55f, 1.25f, 0.0f));

    auto* flash = new StyleBoxElement(
        ArenaLayout::flat_sb(with_alpha(0.25, 0.95, 0.72, 0.22), 12, 3, with_alpha(0.55, 1.0, 0.82, 0.95)),
        this);
    flash->set_name(QStringLiteral("ConjureFlash"));
    flash->set_size(size());
    _conjure_flash = flash;

    Tween* t = Tween::create(this, "conjure");
    if (delay > 0) {
        // The delay is the first step of the chain, so the card waits in the transparent starting
        // pose.
        t->interval(delay);
    }
    // The parts joined by parallel() form one step, whose longest part is the flash's 0.34 s. Then
    // the flash is released and the card settles from 1.09 to its base scale in 0.11 s. With a
    // delay of 0.2 the whole takes about 0.65 s.
    t->property(this, "modulate", QVector4D(1, 1, 1, 1), 0.16)
        .ease(Easing::QuadOut)
        .parallel()
        .property(this, "scale", base_display_scale * 1.09, 0.18)
        .ease(Easing::BackOut)
        .parallel()
        .property(this, "position", base_hand_pos, 0.18)
        .ease(Easing::CubicOut)
        .parallel()
        .property(this, "rotation", base_hand_rot, 0.18)
        .ease(Easing::BackOut)
        .parallel()
        .property(flash, "opacity", 0.0, 0.34)
        .ease(Easing::QuadOut)
        .callback(this,
                  [this] {
                      // The flash may already have been released by a hover or a new entrance,
                      // hence the test.
                      if (_conjure_flash) {
                          _conjure_flash->queue_free();
                      }
                  })
        .property(this, "scale", base_display_scale, 0.11)
        .ease(Easing::QuadInOut);
    _entrance_tween = t;
}

// Plays a golden pulse with a rising caption on a card that is already in place. Unlike the
// entrance it leaves position and rotation alone, and it runs under its own name. An empty text
// falls back to the standard caption.
void CardUI::play_hand_forge_pulse(const QString& label_text) {
    if (!is_in_scene()) {
        return;
    }
    if (_forge_tween) {
        _forge_tween->kill();
    }
    // Removes the overlay and caption of a pulse that was cut off above, whose final callback will
    // no longer run.
    for (const auto& e : {_forge_overlay, _forge_badge}) {
        if (e) {
            e->queue_free();
        }
    }
    set_pivot_centered();

    auto* overlay = new StyleBoxElement(
        ArenaLayout::flat_sb(with_alpha(1.0, 0.78, 0.22, 0.28), 12, 3, with_alpha(1.0, 0.88, 0.38, 1.0)),
        this);
    overlay->set_name(QStringLiteral("ForgeOverlay"));
    overlay->set_size(size());
    _forge_overlay = overlay;

    auto* badge_label = new TextElement(this);
    badge_label->set_name(QStringLiteral("ForgeBadge"));
    TextStyle style;
    style.font = Fonts::font(17, true);
    style.colour = QColor(0xFF, 0xE5, 0x7F);
    style.outline_size = 4;
    style.outline_colour = QColor(0x14, 0x0C, 0x04);
    style.alignment = Qt::AlignCenter;
    style.clip = false;
    badge_label->set_style(style);
    badge_label->set_text(label_text.isEmpty() ? QStringLiteral("⚒ FORJADA!") : label_text);
    badge_label->set_position(-10, 12);
    // Starting at -10 with 20 extra, the caption overhangs both sides equally: a card 180 wide
    // gets 200. A card narrower than 120 gets 140, with the surplus on the right.
    badge_label->set_size(std::max<qreal>(size().width() + 20, 140), 28);
    _forge_badge = badge_label;

    // The jump in size and brightness is immediate; the animation below consists only of the
    // return to normal.
    set_scale(base_display_scale * 1.16);
    set_modulate(QVector4D(1.38f, 1.24f, 0.92f, 1.0f));

    Tween* t = Tween::create(this, "forge");
    // The parts start together and end at different times. The caption climbs 48, from y 12 to
    // -36, in 0.75 s and starts fading after 0.32 s, so it is gone at 0.77 s; that is the longest
    // part, and the cleanup callback follows it.
    t->property(this, "scale", base_display_scale, 0.24)
        .ease(Easing::BackOut)
        .parallel()
        .property(this, "modulate", QVector4D(1, 1, 1, 1), 0.26)
        .ease(Easing::QuadOut)
        .parallel()
        .property(overlay, "opacity", 0.0, 0.38)
        .ease(Easing::QuadOut)
        .parallel()
        .property(badge_label, "y", -36.0, 0.75)
        .ease(Easing::QuadOut)
        .parallel()
        .property(badge_label, "opacity", 0.0, 0.45)
        .delay(0.32)
        .callback(this, [this] {
            // Releases both extra elements once the pulse has run to its end, so they do not
            // remain as transparent children of the card.
            for (const auto& e : {_forge_overlay, _forge_badge}) {
                if (e) {
                    e->queue_free();
                }
            }
        });
    _forge_tween = t;
}
