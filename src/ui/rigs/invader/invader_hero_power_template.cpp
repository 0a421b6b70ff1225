/*
 * Assembles the part tree of the invader figure and registers the function that makes it. The
 * base, wreath and shadow hang directly under the figure, while legs, tentacles and dome share one
 * pivot that carries the rig scale, so turning or scaling that pivot leaves the base as it is.
 * Nothing is animated here: the limb joints get no position, and the code sets just starting
 * scales, opacities and picture angles.
 */
#include "ui/rigs/invader/invader_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "ui/rigs/frame/figure_template_kit.h"
#include "ui/rigs/invader/invader_hero_power.h"

#include <numbers>

using Kit = FigureTemplateKit;

namespace {

// A limb pivot holding its picture, drawn up from the joint and turned to point its way.
void limb(Element* layer, const QString& pivot, const QString& sprite, const QString& picture,
          double pointing) {
    // The fixed angle goes on the picture, not on the joint, so the joint's own rotation stays
    // free to be turned without losing the picture's direction.
    Element* joint = Kit::group(layer, pivot, 0);
    Kit::limb(joint, sprite, picture, 0)->set_rotation(pointing);
}

} // namespace

Element* InvaderHeroPowerTemplate::build() {
    using I = InvaderHeroPower;
    auto* figure = new InvaderHeroPower();
    const QString dir = QString::fromLatin1(I::FOLDER);
    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);
    SpriteElement* wreath =
        Kit::sprite(figure, QStringLiteral("RedWeedWreathSprite"), dir + "red_weed_wreath.png", 1);
    wreath->set_scale(I::WREATH_SCALE);
    // Starts fully transparent, so no weed shows until something raises the opacity.
    wreath->set_opacity(0.0);
    Kit::sprite(figure, QStringLiteral("TripodShadow"), dir + "tripod_shadow.png", 2);

    Element* pivot = Kit::group(figure, QStringLiteral("TripodPivot"), 3);
    pivot->set_scale(I::RIG_SCALE);
    Element* legs = Kit::group(pivot, QStringLiteral("LegsLayer"), 0);
    limb(legs, QStringLiteral("FrontLeftLegPivot"), QStringLiteral("FrontLeftLegSprite"),
         dir + "front_left_leg.png", -0.75);
    limb(legs, QStringLiteral("FrontRightLegPivot"), QStringLiteral("FrontRightLegSprite"),
         dir + "front_right_leg.png", 0.75);
    // Pi turns a picture drawn upward to point straight down; the front legs lean 0.75, about 43
    // degrees, to either side.
    limb(legs, QStringLiteral("RearLegPivot"), QStringLiteral("RearLegSprite"), dir + "rear_leg.png",
         std::numbers::pi);
    Element* tentacles = Kit::group(pivot, QStringLiteral("TentaclesLayer"), 1);
    limb(tentacles, QStringLiteral("LeftTentaclePivot"), QStringLiteral("LeftTentacleSprite"),
         dir + "left_tentacle.png", 0.0);
    limb(tentacles, QStringLiteral("RightTentaclePivot"), QStringLiteral("RightTentacleSprite"),
         dir + "right_tentacle.png", 0.0);
    Element* chassis = Kit::group(pivot, QStringLiteral("ChassisPivot"), 2);
    Kit::sprite(chassis, QStringLiteral("ChassisSprite"), dir + "chassis.png", 0);
    // The marker is a child of the chassis, so the lens point moves with the dome.
    Kit::group(chassis, QStringLiteral("EyeLensMarker"), 1)->set_position(I::LENS);

    SpriteElement* reticle =
        Kit::sprite(figure, QStringLiteral("AimReticleSprite"), dir + "aim_reticle.png", 6);
    reticle->set_top_level(true);
    reticle->set_additive(true);
    reticle->hide();
    return figure;
}

void InvaderHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Invader), [] { return build(); });
}
