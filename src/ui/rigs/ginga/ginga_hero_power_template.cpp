/*
 * Builds the figure's element tree and registers the builder under the rig's template name. The
 * element names and nesting are what the figure later looks its parts up by, so a rename here has
 * to be repeated there.
 */
#include "ui/rigs/ginga/ginga_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "ui/rigs/frame/figure_template_kit.h"
#include "ui/rigs/ginga/ginga_hero_power.h"

using Kit = FigureTemplateKit;

Element* GingaHeroPowerTemplate::build() {
    using G = GingaHeroPower;
    auto* figure = new GingaHeroPower();
    const QString dir = QStringLiteral("assets/hero_power/ginga/");
    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);
    Kit::sprite(figure, QStringLiteral("GlowAuraSprite"), dir + "glow_aura.png", 1)->set_scale(G::GLOW_SCALE);
    Kit::sprite(figure, QStringLiteral("CapoeiraShadow"), dir + "capoeira_shadow.png", 2)
        ->set_scale(G::SHADOW_SCALE);

    Element* pivot = Kit::group(figure, QStringLiteral("CapoeiraPivot"), 3);
    // Everything below is laid out in unscaled units: a shoulder at x 100 is drawn 55 from the
    // centre.
    pivot->set_scale(G::RIG_SCALE);
    Element* rig = Kit::group(pivot, QStringLiteral("GingaRig"), 0);
    Kit::sprite(rig, QStringLiteral("TorsoSprite"), dir + "torso.png", 0)->set_position(0, 20);
    Element* left = Kit::group(rig, QStringLiteral("LeftArmPivot"), 1);
    left->set_position(G::SHOULDER_L);
    // Shifting the picture by minus the ball point puts that point on the pivot's origin, so the
    // arm turns about the shoulder.
    Kit::sprite(left, QStringLiteral("LeftArmSprite"), dir + "left_arm.png", 0)->set_position(-G::ARM_L_BALL);
    Element* right = Kit::group(rig, QStringLiteral("RightArmPivot"), 1);
    right->set_position(G::SHOULDER_R);
    Kit::sprite(right, QStringLiteral("RightArmSprite"), dir + "right_arm.png", 0)
        ->set_position(-G::ARM_R_BALL);
    Element* head = Kit::group(rig, QStringLiteral("HeadPivot"), 2);
    head->set_position(G::NECK);
    Kit::sprite(head, QStringLiteral("HeadSprite"), dir + "head.png", 0)->set_position(0, -40);

    // Shares the pivot with the guard rig, so the backflip faces the same target.
    Element* flip = Kit::group(pivot, QStringLiteral("BackflipLayer"), 1);
    Kit::sprite(flip, QStringLiteral("FlipTrailSprite"), dir + "flip_trail.png", 0)->set_additive(true);
    Kit::sprite(flip, QStringLiteral("BackflipArchSprite"), dir + "backflip_arch.png", 1);
    Kit::sprite(flip, QStringLiteral("BackflipTuckSprite"), dir + "backflip_tuck.png", 1)
        ->set_scale(G::POSE_SCALE);
    // The guard rig is the resting look; the cast swaps the two at takeoff and landing.
    flip->hide();
    return figure;
}

void GingaHeroPowerTemplate::register_template() {
    // Only the builder is stored here; each call to it makes a separate figure.
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Ginga), [] { return build(); });
}
