/*
 * Builds the dragon's tree of elements and registers that builder as a template. The tree has
 * three layers under the figure: medallion at 0, an empty shadow group at 1 and the turning pivot
 * at 2. Moving parts hang from groups placed at their joints, so turning a group swings its
 * picture about that joint. The fire sits under the mouth, inside the head, and so follows every
 * turn of both.
 */
#include "ui/rigs/dragon/dragon_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/controls/compositing_group.h"
#include "platform/scene/element_templates.h"
#include "ui/rigs/dragon/dragon_hero_power.h"
#include "ui/rigs/frame/figure_template_kit.h"

using Kit = FigureTemplateKit;

Element* DragonHeroPowerTemplate::build() {
    using D = DragonHeroPower;
    auto* figure = new DragonHeroPower();
    const QString dir = QStringLiteral("assets/hero_power/dragon/");
    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);
    auto* shadow = new CompositingGroup();
    // Half the size, negated, puts the group's 400 by 400 box around its own origin: it spans -200
    // to 200 both ways.
    shadow->set_offset(QPointF(-200, -200));
    shadow->set_size(400, 400);
    shadow->set_position(6, 10);
    shadow->set_modulate(0, 0, 0, 0.35);
    shadow->set_z_index(1);
    figure->add_child(shadow, QStringLiteral("DragonShadow"));

    Element* pivot = Kit::group(figure, QStringLiteral("DragonPivot"), 2);
    // Scales all of the dragon's parts together; the offsets below are in unscaled units, so at
    // 0.6 the tail's 70 becomes 42 in the figure.
    pivot->set_scale(figure->body_scale);
    Element* tail = Kit::group(pivot, QStringLiteral("TailPivot"), 0);
    tail->set_position(0, 70);
    Kit::jointed(tail, QStringLiteral("TailSprite"), dir + "tail.png", QPointF(40, 20), 0);
    Element* left = Kit::group(pivot, QStringLiteral("LeftWingPivot"), 1);
    left->set_position(-30, 0);
    Kit::jointed(left, QStringLiteral("LeftWingSprite"), dir + "wing_left.png", QPointF(209, 162), 0);
    Element* right = Kit::group(pivot, QStringLiteral("RightWingPivot"), 1);
    right->set_position(30, 0);
    Kit::jointed(right, QStringLiteral("RightWingSprite"), dir + "wing_right.png", QPointF(11, 162), 0);
    Kit::sprite(pivot, QStringLiteral("TorsoSprite"), dir + "torso.png", 2)->set_position(0, 20);
    Element* head = Kit::group(pivot, QStringLiteral("HeadPivot"), 3);
    head->set_position(0, -70);
    Kit::sprite(head, QStringLiteral("HeadIdleSprite"), dir + "head_idle.png", 0)->set_position(0, -50);
    SpriteElement* attack = Kit::sprite(head, QStringLiteral("HeadAttackSprite"), dir + "head_attack.png", 0);
    attack->set_position(0, -55);
    attack->hide();
    Element* mouth = Kit::group(head, QStringLiteral("MouthMarker"), 1);
    mouth->set_position(0, -110);
    // The joint is at the jet's full length down the picture, so the fire starts at the mouth and
    // reaches upward from it.
    SpriteElement* jet = Kit::jointed(mouth, QStringLiteral("FireJetSprite"), dir + "vfx_fire_jet.png",
                                      QPointF(48, D::JET_LENGTH), 1);
    jet->set_additive(true);
    jet->hide();
    SpriteElement* cone = Kit::jointed(mouth, QStringLiteral("FireConeSprite"), dir + "vfx_fire_cone.png",
                                       QPointF(D::CONE_WIDTH / 2, D::CONE_LENGTH), 0);
    cone->hide();
    return figure;
}

void DragonHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Dragon), [] { return build(); });
}
