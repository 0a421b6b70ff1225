/*
 * Assembles the spore sovereign's medallion as a tree of named elements and registers that builder
 * under the template name of the Spore rig kind. The medallion picture hangs directly on the
 * figure, while the sovereign's parts share one scaled pivot. Tendrils, arms, sac and head each
 * get a group placed at the joint, with the picture inside it, so a group can be turned or scaled
 * without touching the picture's own placement.
 */
#include "ui/rigs/spore_sovereign/spore_sovereign_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "ui/rigs/frame/figure_template_kit.h"
#include "ui/rigs/spore_sovereign/spore_sovereign_hero_power.h"

using Kit = FigureTemplateKit;

Element* SporeSovereignHeroPowerTemplate::build() {
    using S = SporeSovereignHeroPower;
    auto* figure = new SporeSovereignHeroPower();
    const QString dir = QString::fromLatin1(S::FOLDER);
    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);

    // The scale applies to everything below this group, so the joint constants are in unscaled
    // units: SHOULDER_L at (-104, -15) ends up at (-78, -11.25) on the medallion.
    Element* pivot = Kit::group(figure, QStringLiteral("SovereignPivot"), 1);
    pivot->set_scale(S::RIG_SCALE);
    Element* left_tendril = Kit::group(pivot, QStringLiteral("LeftTendrilPivot"), 0);
    left_tendril->set_position(S::TENDRIL_L);
    Kit::limb(left_tendril, QStringLiteral("LeftTendrilSprite"), dir + "left_tendril.png", 0);
    Element* right_tendril = Kit::group(pivot, QStringLiteral("RightTendrilPivot"), 0);
    right_tendril->set_position(S::TENDRIL_R);
    // The left picture, mirrored.
    Kit::limb(right_tendril, QStringLiteral("RightTendrilSprite"), dir + "left_tendril.png", 0)
        ->set_scale(QPointF(-1, 1));
    Element* left_arm = Kit::group(pivot, QStringLiteral("LeftArmPivot"), 1);
    left_arm->set_position(S::SHOULDER_L);
    Kit::limb(left_arm, QStringLiteral("LeftArmSprite"), dir + "left_arm.png", 0);
    Element* right_arm = Kit::group(pivot, QStringLiteral("RightArmPivot"), 1);
    right_arm->set_position(S::SHOULDER_R);
    Kit::limb(right_arm, QStringLiteral("RightArmSprite"), dir + "right_arm.png", 0);
    Kit::sprite(pivot, QStringLiteral("TorsoSprite"), dir + "torso.png", 2);
    Element* sac = Kit::group(pivot, QStringLiteral("SporeSacPivot"), 3);
    sac->set_position(S::SAC_AT);
    Kit::sprite(sac, QStringLiteral("SporeSacSprite"), dir + "spore_sac.png", 0);
    Kit::sprite(sac, QStringLiteral("SporeSacGlow"), dir + "spore_sac_glow.png", 1)->set_additive(true);
    // As a child of the sac group the marker follows the sac's motion; at rest it lies at (0, 12)
    // + (0, -20) = (0, -8) in the sovereign's units.
    Kit::group(sac, QStringLiteral("SporeLaunchMarker"), 2)->set_position(0, -20);
    Element* head = Kit::group(pivot, QStringLiteral("HeadPivot"), 4);
    head->set_position(S::NECK);
    Kit::sprite(head, QStringLiteral("HeadSprite"), dir + "head.png", 0)->set_position(0, -36);
    return figure;
}

void SporeSovereignHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Spore), [] { return build(); });
}
