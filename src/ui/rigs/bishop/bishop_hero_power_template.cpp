/*
 * Puts the bishop medallion together as a tree of named groups and sprites, all drawn from one
 * picture folder, and offers that tree as a template. The figure has two branches: flat layers for
 * the bases, their glow and the ground shadow, and a scaled pivot that carries the body, wings,
 * arms, staff, head and tome. Shared positions and scales come from the constants in
 * BishopHeroPower. Registration hands over a builder, not a finished figure, so each call of it
 * makes a new tree.
 */
#include "ui/rigs/bishop/bishop_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "ui/rigs/bishop/bishop_hero_power.h"
#include "ui/rigs/frame/figure_template_kit.h"

using Kit = FigureTemplateKit;

Element* BishopHeroPowerTemplate::build() {
    using B = BishopHeroPower;
    auto* figure = new BishopHeroPower();
    const QString dir = QString::fromLatin1(B::FOLDER);

    Element* bases = Kit::group(figure, QStringLiteral("BaseLayer"), 0);
    // Names and files count levels from 1 while BASE_SCALES counts from 0, so level 3 takes
    // base_lvl3.png with BASE_SCALES[2], 1.36.
    for (int i = 1; i <= 3; ++i) {
        Kit::sprite(bases, QStringLiteral("BaseLvl%1").arg(i), dir + QStringLiteral("base_lvl%1.png").arg(i),
                    0)
            ->set_scale(B::BASE_SCALES[size_t(i - 1)]);
    }
    Kit::sprite(bases, QStringLiteral("BaseOssain"), dir + "base_ossain.png", 0)
        ->set_scale(B::OSSAIN_BASE_SCALE);
    SpriteElement* glow = Kit::sprite(bases, QStringLiteral("BaseGlow"), dir + "base_glow.png", 1);
    glow->set_additive(true);
    glow->set_opacity(0);
    Kit::sprite(figure, QStringLiteral("GroundShadow"), dir + "ground_shadow.png", 1)->set_position(0, 30);

    Element* pivot = Kit::group(figure, QStringLiteral("BishopPivot"), 2);
    // The scale reaches everything below this group, so positions inside it are in unscaled units:
    // the tome's x of -112 ends up 71.68 left of the pivot in the figure's units.
    pivot->set_scale(B::PIVOT_SCALE);
    Element* aura = Kit::group(pivot, QStringLiteral("AuraBackPivot"), -3);
    aura->set_position(0, -20);
    Kit::sprite(aura, QStringLiteral("AuraLvl1Ring"), dir + "aura_lvl1_ring.png", 0)->set_additive(true);
    Element* aura_wings = Kit::group(aura, QStringLiteral("AuraLvl2Wings"), 0);
    // The joints mirror each other about x = 100 (190 and 10), as do the offsets -20 and 20; a
    // change to one side needs the matching change on the other.
    Kit::jointed(aura_wings, QStringLiteral("WingLeft"), dir + "wing_left.png", QPointF(190, 198), 0)
        ->set_x(-20);
    Kit::jointed(aura_wings, QStringLiteral("WingRight"), dir + "wing_right.png", QPointF(10, 198), 0)
        ->set_x(20);
    Kit::sprite(aura, QStringLiteral("AuraLvl3Seraph"), dir + "aura_lvl3_seraph.png", 0)->set_additive(true);

    Element* wings = Kit::group(pivot, QStringLiteral("WingsPivot"), -2);
    wings->set_position(0, -20);
    SpriteElement* left_wing = Kit::jointed(wings, QStringLiteral("WingLightLeft"),
                                            dir + "wing_light_left.png", QPointF(152, 162), 0);
    left_wing->set_x(-30);
    left_wing->set_additive(true);
    SpriteElement* right_wing = Kit::jointed(wings, QStringLiteral("WingLightRight"),
                                             dir + "wing_light_right.png", QPointF(8, 162), 0);
    right_wing->set_x(30);
    right_wing->set_additive(true);
    wings->hide();

    Kit::sprite(pivot, QStringLiteral("TorsoSprite"), dir + "torso.png", 0)->set_position(0, 40);
    Element* left = Kit::group(pivot, QStringLiteral("LeftArmPivot"), 1);
    left->set_position(B::SHOULDER_L);
    Kit::jointed(left, QStringLiteral("LeftArmSprite"), dir + "left_arm.png", QPointF(81, 205), 0)
        ->set_scale(B::ARM_SCALE);
    Element* right = Kit::group(pivot, QStringLiteral("RightArmPivot"), 1);
    right->set_position(B::SHOULDER_R);
    Kit::jointed(right, QStringLiteral("RightArmSprite"), dir + "right_arm.png", QPointF(39, 197), 0)
        ->set_scale(B::ARM_SCALE);
    // The staff hangs from the arm's pivot and not from the arm sprite, so it turns with the arm
    // but escapes ARM_SCALE. The orb in turn follows the staff.
    Element* staff = Kit::group(right, QStringLiteral("StaffPivot"), 1);
    // Level 1 art, in step with _power_level, which starts at 1.
    Kit::sprite(staff, QStringLiteral("StaffSprite"), dir + "staff_lvl1.png", 0);
    Element* orb = Kit::group(staff, QStringLiteral("StaffOrbMarker"), 1);
    Kit::sprite(orb, QStringLiteral("OrbGlow"), dir + "orb_glow.png", 0)->set_additive(true);
    Kit::sprite(orb, QStringLiteral("OrbFlash"), dir + "orb_flash.png", 1)->set_additive(true);

    Element* head = Kit::group(pivot, QStringLiteral("HeadPivot"), 2);
    head->set_position(0, -55);
    Kit::sprite(head, QStringLiteral("HeadSprite"), dir + "head_lvl1.png", 0);

    Element* tome = Kit::group(pivot, QStringLiteral("FloatingTomePivot"), 3);
    tome->set_position(B::TOME_POS);
    SpriteElement* tome_glow = Kit::sprite(tome, QStringLiteral("TomeGlow"), dir + "tome_glow.png", 0);
    tome_glow->set_additive(true);
    Kit::sprite(tome, QStringLiteral("TomeSprite"), dir + "tome.png", 1);
    return figure;
}

void BishopHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Bishop), [] { return build(); });
}
