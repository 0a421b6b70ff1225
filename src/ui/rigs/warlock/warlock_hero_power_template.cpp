/*
 * Assembles the medallion's tree of groups and sprites and hands its builder to the template
 * registry. The base, circle and soul slots hang directly from the figure, while body, arms, head
 * and grimoire hang from one scaled pivot. Positions are relative to the parent, so a limb carries
 * its markers along when it turns.
 */
#include "ui/rigs/warlock/warlock_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "ui/rigs/frame/figure_template_kit.h"
#include "ui/rigs/warlock/warlock_hero_power.h"

#include <cmath>
#include <numbers>

using Kit = FigureTemplateKit;

// Returns a new figure without a parent, so the caller has to take ownership.
Element* WarlockHeroPowerTemplate::build() {
    using W = WarlockHeroPower;
    auto* figure = new WarlockHeroPower();
    const QString dir = QString::fromLatin1(W::FOLDER);
    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);
    SpriteElement* circle =
        Kit::sprite(figure, QStringLiteral("BloodPactCircleSprite"), dir + "blood_pact_circle.png", 1);
    circle->set_scale(W::CIRCLE_SCALE);
    circle->set_additive(true);
    Element* layer = Kit::group(figure, QStringLiteral("SoulSlotsLayer"), 2);
    for (int i = 0; i < W::MAX_SOULS; ++i) {
        // Along the lower rim, left to right.
        const double angle = std::numbers::pi / 2 + (2 - i) * 0.34;
        // Slot 2 sits at the bottom, at (0, 140). Slot 0 has the angle π/2 + 0.68, which puts it
        // near (-88, 109), and slot 4 mirrors it at (88, 109).
        Element* slot = Kit::group(layer, QStringLiteral("SoulSlot%1").arg(i), 0);
        slot->set_position(140 * std::cos(angle), 140 * std::sin(angle));
        SpriteElement* glow = Kit::sprite(slot, QStringLiteral("SocketGlow"), dir + "socket_glow.png", 0);
        glow->set_additive(true);
        glow->set_scale(0.6);
        // Starts hidden because a new figure holds no souls.
        Kit::sprite(slot, QStringLiteral("SoulOrbSprite"), dir + "soul_orb.png", 1)->hide();
    }

    // RIG_SCALE shrinks only what hangs below this pivot; the base, circle and slots keep their
    // own size.
    Element* pivot = Kit::group(figure, QStringLiteral("WarlockPivot"), 3);
    pivot->set_scale(W::RIG_SCALE);
    Kit::sprite(pivot, QStringLiteral("TorsoSprite"), dir + "torso.png", 1);
    Element* left = Kit::group(pivot, QStringLiteral("LeftArmPivot"), 2);
    left->set_position(W::SHOULDER_L);
    SpriteElement* left_arm = Kit::sprite(left, QStringLiteral("LeftArmSprite"), dir + "left_arm.png", 0);
    left_arm->set_centered(false);
    // With centring off, this offset puts picture point (52, 222) on the shoulder, so the arm
    // turns about that point.
    left_arm->set_offset(QPointF(-52, -222));
    Kit::group(left, QStringLiteral("HandCastMarker"), 1)->set_position(W::HAND_TIP);
    Element* right = Kit::group(pivot, QStringLiteral("RightArmPivot"), 2);
    right->set_position(W::SHOULDER_R);
    SpriteElement* right_arm = Kit::sprite(right, QStringLiteral("RightArmSprite"), dir + "right_arm.png", 0);
    right_arm->set_centered(false);
    right_arm->set_offset(QPointF(-28, -192));
    Element* staff = Kit::group(right, QStringLiteral("StaffPivot"), 1);
    staff->set_position(W::STAFF_GRIP);
    Kit::limb(staff, QStringLiteral("StaffSprite"), dir + "staff.png", 0)->set_position(0, 60);
    Kit::group(staff, QStringLiteral("StaffCrystalMarker"), 1)->set_position(0, -190);
    // A child of the body pivot and not of the arm, so it doesn't inherit the arm's rotation.
    Element* grimoire = Kit::group(pivot, QStringLiteral("GrimoirePivot"), 4);
    Kit::sprite(grimoire, QStringLiteral("GrimoireSprite"), dir + "grimoire.png", 0)->set_scale(0.7);
    Element* head = Kit::group(pivot, QStringLiteral("HeadPivot"), 3);
    head->set_position(W::NECK);
    Kit::sprite(head, QStringLiteral("HeadSprite"), dir + "head.png", 0)->set_position(0, -40);
    return figure;
}

void WarlockHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Warlock), [] { return build(); });
}
