/*
 * Builds the soldier figure as a tree of named elements, set out in its pistol state. Whatever
 * turns with the soldier hangs under one scaled pivot, while the medallion, glow, shadow and badge
 * hang on the figure itself and so keep their own size and place. The joint positions come from
 * the constants of TacticalMasterHeroPower, so the starting layout and the figure class share one
 * set of numbers. The registration has to run before a figure is asked for by its template name.
 */
#include "ui/rigs/tactical_master/tactical_master_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/element_templates.h"
#include "ui/rigs/frame/figure_template_kit.h"
#include "ui/rigs/tactical_master/tactical_master_hero_power.h"

using Kit = FigureTemplateKit;

// The figure is made without a parent, so the caller takes it over and has to put it in a tree or
// delete it.
Element* TacticalMasterHeroPowerTemplate::build() {
    using T = TacticalMasterHeroPower;
    auto* figure = new TacticalMasterHeroPower();
    const QString dir = QString::fromLatin1(T::FOLDER);
    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);
    Kit::sprite(figure, QStringLiteral("BaseGlow"), dir + "base_glow.png", 1)->set_additive(true);
    Kit::sprite(figure, QStringLiteral("GroundShadow"), dir + "ground_shadow.png", 2)->set_position(0, 20);

    Element* pivot = Kit::group(figure, QStringLiteral("SoldierPivot"), 3);
    pivot->set_scale(T::RIG_SCALE);
    Kit::sprite(pivot, QStringLiteral("TorsoStanding"), dir + "torso_standing.png", 1);
    Kit::sprite(pivot, QStringLiteral("TorsoCrouched"), dir + "torso_crouched.png", 1)->hide();
    Element* left = Kit::group(pivot, QStringLiteral("LeftArmPivot"), 3);
    left->set_position(T::SHOULDER_L);
    Kit::limb(left, QStringLiteral("LeftArmSprite"), dir + "left_arm.png", 0);
    // Hangs on the arm pivot and not on the arm picture, so it turns with the arm but takes no
    // scale set on the picture alone.
    SpriteElement* magazine = Kit::sprite(left, QStringLiteral("MagazineProp"), dir + "magazine.png", 1);
    magazine->set_position(T::ARM_L_HAND);
    magazine->hide();
    Element* right = Kit::group(pivot, QStringLiteral("RightArmPivot"), 3);
    right->set_position(T::SHOULDER_R);
    Kit::limb(right, QStringLiteral("RightArmSprite"), dir + "right_arm.png", 0);

    Element* weapon = Kit::group(pivot, QStringLiteral("WeaponPivot"), 2);
    // Index 0 is the pistol, the one weapon left visible, so the pivot, the muzzle and the casing
    // port all start from that entry.
    weapon->set_position(T::WEAPON_PIVOT_POS[0]);
    SpriteElement* pistol = Kit::limb(weapon, QStringLiteral("WeaponPistol"), dir + "weapon_pistol.png", 0);
    pistol->set_position(0, 16);
    pistol->set_scale(1.3);
    SpriteElement* smg = Kit::limb(weapon, QStringLiteral("WeaponSMG"), dir + "weapon_smg.png", 0);
    smg->set_position(0, 10);
    smg->set_scale(1.17);
    smg->hide();
    SpriteElement* minigun =
        Kit::limb(weapon, QStringLiteral("WeaponMinigun"), dir + "weapon_minigun.png", 0);
    minigun->set_position(0, 0);
    minigun->set_scale(T::MINIGUN_SCALE);
    minigun->hide();
    Element* muzzle = Kit::group(weapon, QStringLiteral("MuzzleMarker"), 1);
    // Measured from the weapon pivot, as the weapon scales sit on the pictures only. At rest the
    // muzzle is at y -150 - 103.5 = -253.5 in the soldier's space, about -157 on the medallion
    // after the 0.62 rig scale.
    muzzle->set_position(T::MUZZLE_W[0]);
    SpriteElement* flash =
        Kit::sprite(muzzle, QStringLiteral("MuzzleFlashSprite"), dir + "muzzle_flash.png", 1);
    flash->set_additive(true);
    flash->hide();
    SpriteElement* glow = Kit::sprite(muzzle, QStringLiteral("MuzzleGlow"), dir + "muzzle_glow.png", 0);
    glow->set_additive(true);
    glow->hide();
    auto* shells = new ParticleEmitter();
    ParticleSettings settings;
    settings.amount = 1;
    settings.lifetime = 0.5;
    settings.one_shot = true;
    settings.explosiveness = 1.0;
    settings.direction = QPointF(1, -0.4);
    settings.spread = 25.0;
    settings.speed_min = 120.0;
    settings.speed_max = 180.0;
    settings.gravity = QPointF(0, 420);
    settings.angular_velocity_min = 360.0;
    settings.angular_velocity_max = 720.0;
    // A casing in the air must not follow the weapon as it turns or recoils.
    settings.local_coords = false;
    shells->set_settings(settings);
    shells->set_emitting(false);
    shells->set_position(T::SHELL_PORT_W[0]);
    shells->set_z_index(2);
    weapon->add_child(shells, QStringLiteral("ShellEjectParticles"));

    Element* head = Kit::group(pivot, QStringLiteral("HeadPivot"), 4);
    head->set_position(T::NECK);
    Kit::sprite(head, QStringLiteral("HeadSprite"), dir + "head.png", 0)->set_position(0, -20);

    SpriteElement* badge =
        Kit::sprite(figure, QStringLiteral("AmmoCounterBadge"), dir + "ammo_counter_badge.png", 5);
    badge->set_position(0, 128);
    auto* label = new Label(QStringLiteral("0"), 22);
    label->set_colour(QColor(0xff, 0xf0, 0xc8));
    label->set_outline(3, QColor(0x10, 0x10, 0x10));
    label->set_alignment(Qt::AlignCenter);
    label->set_size(72, 40);
    // Half the label's size back from the badge's origin, so the number stays centred on it.
    label->set_position(-36, -20);
    badge->add_child(label, QStringLiteral("ShotsLabel"));
    return figure;
}

void TacticalMasterHeroPowerTemplate::register_template() {
    // Passes a function, not a finished figure, so each call of it makes a separate one.
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Tactical), [] { return build(); });
}
