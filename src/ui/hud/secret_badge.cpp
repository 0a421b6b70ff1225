/*
 * Builds a sprite and a separate hit box around the badge's origin, then bobs the sprite each
 * frame. The floating moves only the sprite, so the pointer target stays still under it, while the
 * entrance animates the badge's own scale. Pointer and press events on the hit box all end in one
 * hover signal.
 */
#include "ui/hud/secret_badge.h"

#include "platform/scene/controls/control.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/tween.h"

#include <QPointer>
#include <cmath>

SecretBadge::SecretBadge(Element* parent) : Element(parent) {
    set_pointer_mode(PointerMode::Ignore);
    secret_sprite = new SpriteElement(this);
    secret_sprite->set_name(QStringLiteral("SecretSprite"));
    secret_sprite->set_pointer_mode(PointerMode::Ignore);
    secret_sprite->set_grid(SHEET_COLUMNS, SHEET_ROWS);
    secret_sprite->set_centered(true);
    secret_sprite->set_smooth(true);
    if (!load_sheet().isNull()) {
        secret_sprite->set_picture(load_sheet(), true);
    } else {
        // Without a picture the frame size is set by hand, and the offset of (-128, -144) centres
        // it on the origin.
        secret_sprite->set_size(FRAME_SIZE);
        secret_sprite->set_offset(QPointF(-FRAME_SIZE.width() / 2, -FRAME_SIZE.height() / 2));
    }
    secret_sprite->set_scale(HUD_SPRITE_SCALE);

    secret_hitbox = new Control(this);
    secret_hitbox->set_name(QStringLiteral("SecretHitbox"));
    secret_hitbox->set_pointer_mode(PointerMode::Consume);
    secret_hitbox->set_position(-HITBOX_SIZE.width() / 2, -HITBOX_SIZE.height() / 2);
    secret_hitbox->set_size(HITBOX_SIZE);
    connect(secret_hitbox, &Element::pointer_entered, this, [this] { emit hover_changed(this, true); });
    connect(secret_hitbox, &Element::pointer_exited, this, [this] { emit hover_changed(this, false); });
    connect(secret_hitbox, &Element::pointer_input, this, [this](PointerEvent* event) {
        // A press counts as hovering and a release ends it, so input that cannot hover, such as
        // touch, also reaches listeners.
        if (event->is_primary_press()) {
            emit hover_changed(this, true);
        } else if (event->is_primary_release()) {
            emit hover_changed(this, false);
        }
    });
    set_process(true);
}

void SecretBadge::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new SecretBadge(); });
}

const QImage& SecretBadge::load_sheet() {
    // The static is filled on the first call and shared by every badge. A null result is kept too,
    // so a failed load is not tried again.
    static const QImage sheet = PictureDrawing::load(SHEET_PATH);
    return sheet;
}

void SecretBadge::set_frame(int index) {
    if (secret_sprite) {
        secret_sprite->set_frame(std::clamp(index, 0, SHEET_COLUMNS * SHEET_ROWS - 1));
    }
}

int SecretBadge::get_frame() const {
    return secret_sprite ? secret_sprite->frame() : 0;
}

void SecretBadge::play_entrance() {
    // Scale starts at 0 before the tween is created, so the badge does not appear at full size
    // first. It then overshoots to 1.1 and settles at 1.
    set_scale(0.0);
    Tween::create(this, "entrance")
        ->property(this, "scale", QPointF(1.1, 1.1), 0.18)
        .ease(Easing::BackOut)
        .property(this, "scale", QPointF(1.0, 1.0), 0.1);
}

void SecretBadge::process(double dt) {
    // The clock runs even while floating is off. The height is computed from it rather than
    // accumulated, so it stays within 2.5 either way, and differing phases keep badges out of
    // step.
    _float_clock += dt;
    if (floating && secret_sprite) {
        secret_sprite->set_y(std::sin(_float_clock * FLOAT_SPEED + float_phase) * FLOAT_AMPLITUDE);
    }
}
