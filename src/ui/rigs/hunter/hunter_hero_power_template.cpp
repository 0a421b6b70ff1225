/*
 * Assembles the archer's element tree and registers a builder for it under the hunter's template
 * name. The names and nesting here are what HunterHeroPower looks its parts up by, and the
 * placements use that class's constants, so the still figure agrees with the posed one. Parts
 * under the pivot turn with the archer, while base, glow and shadow stay fixed.
 */
#include "ui/rigs/hunter/hunter_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/polyline_element.h"
#include "ui/rigs/frame/figure_template_kit.h"
#include "ui/rigs/hunter/hunter_hero_power.h"

using Kit = FigureTemplateKit;

Element* HunterHeroPowerTemplate::build() {
    using H = HunterHeroPower;
    auto* figure = new HunterHeroPower();
    const QString dir = QString::fromLatin1(H::FOLDER);
    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);
    Kit::sprite(figure, QStringLiteral("BaseGlow"), dir + "base_glow.png", 1)->set_additive(true);
    Kit::sprite(figure, QStringLiteral("GroundShadow"), dir + "ground_shadow.png", 2)->set_position(0, 24);

    Element* pivot = Kit::group(figure, QStringLiteral("ArcherPivot"), 3);
    // This scale applies to the whole archer, so the positions below are in unscaled rig units.
    pivot->set_scale(H::RIG_SCALE);
    Kit::sprite(pivot, QStringLiteral("TorsoSprite"), dir + "torso.png", 1)->set_position(H::TORSO_AT);
    Element* head = Kit::group(pivot, QStringLiteral("HeadPivot"), 2);
    head->set_position(H::NECK);
    Kit::sprite(head, QStringLiteral("HeadSprite"), dir + "head.png", 0)->set_position(0, -24);

    Element* left = Kit::group(pivot, QStringLiteral("LeftArmPivot"), 3);
    left->set_position(H::LEFT_SHOULDER);
    left->set_rotation(H::LEFT_ARM_REST);
    Kit::limb(left, QStringLiteral("LeftArmSprite"), dir + "left_arm.png", 0);
    Element* bow_pivot = Kit::group(left, QStringLiteral("BowPivot"), 1);
    // Up the arm is negative y, which puts the bow in the fist.
    bow_pivot->set_position(0, -H::FIST_REACH);
    SpriteElement* bow = Kit::sprite(bow_pivot, QStringLiteral("BowSprite"), dir + "bow.png", 0);
    bow->set_centered(false);
    // Shifts the picture so that its grip lies on the pivot, and the bow scales about the fist.
    bow->set_offset(-H::BOW_GRIP_IN_PICTURE);
    bow->set_scale(H::BOW_SCALE);
    // The markers are not children of the bow sprite, so its scale is multiplied in by hand.
    Kit::group(bow_pivot, QStringLiteral("BowTipLeft"), 0)->set_position(H::BOW_TIP_LEFT * H::BOW_SCALE);
    Kit::group(bow_pivot, QStringLiteral("BowTipRight"), 0)->set_position(H::BOW_TIP_RIGHT * H::BOW_SCALE);
    SpriteElement* flash =
        Kit::sprite(bow_pivot, QStringLiteral("ReleaseFlash"), dir + "release_flash.png", 2);
    flash->set_additive(true);
    flash->hide();

    auto* string = new PolylineElement();
    // In front of the bow arm at 3, behind the arrow at 5 and the drawing arm at 6.
    string->set_z_index(4);
    string->set_width(4);
    string->set_antialiased(true);
    string->set_round_caps(true);
    string->set_colours({QColor(0xf0, 0xe6, 0xc8)});
    pivot->add_child(string, QStringLiteral("BowstringLine"));

    SpriteElement* arrow = Kit::limb(pivot, QStringLiteral("NockedArrowSprite"), dir + "arrow.png", 5);
    arrow->set_scale(H::ARROW_SCALE);
    // Hidden until a draw shows it from the quiver.
    arrow->hide();

    Element* right = Kit::group(pivot, QStringLiteral("RightArmPivot"), 6);
    right->set_position(H::R_SHOULDER_X, 20);
    SpriteElement* arm = Kit::sprite(right, QStringLiteral("RightArmSprite"), dir + "right_arm.png", 0);
    arm->set_centered(false);
    arm->set_offset(-H::R_SHOULDER_IN_PICTURE);
    Kit::group(right, QStringLiteral("HandGripMarker"), 1)->set_position(H::R_HAND_LOCAL);
    return figure;
}

// Registers a function rather than a figure, so nothing is built at this point.
void HunterHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Hunter), [] { return build(); });
}
