/*
 * Puts together the alchemist medallion as a tree of named groups and sprites, and registers the
 * function that does so under the alchemist's template name. The nesting decides what carries
 * what: the aura and gem layers hang on the figure itself, cauldron and body on a pivot, the arms
 * on the body, the flask on the left arm and the ladle on the right. A position set on a part is
 * therefore relative to the part that holds it.
 */
#include "ui/rigs/alchemist/alchemist_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "ui/rigs/alchemist/alchemist_hero_power.h"
#include "ui/rigs/frame/figure_template_kit.h"

#include <cmath>

using Kit = FigureTemplateKit;

// Each call makes a new tree and returns its root; this class keeps no pointer to it.
Element* AlchemistHeroPowerTemplate::build() {
    using A = AlchemistHeroPower;
    auto* figure = new AlchemistHeroPower();
    const QString dir = QString::fromLatin1(A::FOLDER);

    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);
    Element* auras = Kit::group(figure, QStringLiteral("LevelAurasLayer"), 1);
    for (int i = 1; i <= 3; ++i) {
        Kit::sprite(auras, QStringLiteral("AuraLvl%1Sprite").arg(i),
                    dir + QStringLiteral("aura_lvl%1.png").arg(i), 0)
            ->set_scale(A::AURA_SCALES[size_t(i - 1)]);
    }
    Element* gems = Kit::group(figure, QStringLiteral("GemSocketsLayer"), 2);
    for (int i = 0; i < 5; ++i) {
        // Along the lower rim, left to right.
        const double angle = M_PI / 2 + (2 - i) * 0.36;
        SpriteElement* gem = Kit::sprite(gems, QStringLiteral("GemSlot%1").arg(i), dir + "gem_slot.png", 0);
        // Slot 2 has the angle pi/2 and lands at (0, 138), the lowest point because y grows
        // downward. Slot 0 is 0.72 rad further on and lands near (-91, 104); slot 4 mirrors it
        // near (91, 104).
        gem->set_position(138 * std::cos(angle), 138 * std::sin(angle));
        gem->set_scale(A::GEM_SCALE);
        // The tint is read from the potion table at the slot's own index, so the slots follow the
        // order of PotionType and the loop's 5 has to match POTION_COUNT.
        gem->set_self_modulate(QVector4D(float(POTION_DATA[size_t(i)].r), float(POTION_DATA[size_t(i)].g),
                                         float(POTION_DATA[size_t(i)].b), 1.0f));
        gem->hide();
    }

    Element* pivot = Kit::group(figure, QStringLiteral("AlchemistPivot"), 3);
    pivot->set_scale(A::RIG_SCALE);
    const QPointF body_at(0, 60);
    Element* cauldron = Kit::group(pivot, QStringLiteral("CauldronAnchor"), 1);
    // The cauldron is a sibling of the body, not its child, so body_at is added by hand; moving
    // the body later does not carry the cauldron along.
    cauldron->set_position(body_at + A::CAULDRON_IN_BODY);
    Kit::sprite(cauldron, QStringLiteral("CauldronSprite"), dir + "cauldron.png", 0)->set_scale(0.8);
    SpriteElement* swirl =
        Kit::sprite(cauldron, QStringLiteral("BrewSwirlSprite"), dir + "brew_swirl.png", 1);
    swirl->set_scale(A::SWIRL_SCALE);
    swirl->set_additive(true);

    Element* body = Kit::group(pivot, QStringLiteral("AlchemistBody"), 0);
    body->set_position(body_at);
    Kit::sprite(body, QStringLiteral("TorsoSprite"), dir + "torso.png", 0)->set_position(0, 30);
    Element* head = Kit::group(body, QStringLiteral("HeadPivot"), 1);
    head->set_position(A::NECK);
    Kit::sprite(head, QStringLiteral("HeadSprite"), dir + "head.png", 0)->set_position(0, -60);

    Element* left = Kit::group(body, QStringLiteral("LeftArmPivot"), 4);
    left->set_position(A::SHOULDER_L);
    Kit::limb(left, QStringLiteral("LeftArmSprite"), dir + "left_arm.png", 0)
        ->set_scale(QPointF(A::ARM_WIDTH, 1));
    Element* palm = Kit::group(left, QStringLiteral("ActivePotionAnchor"), 1);
    palm->set_position(A::PALM_IN_ARM);
    SpriteElement* glow =
        Kit::sprite(palm, QStringLiteral("ActivePotionGlow"), dir + "active_potion_glow.png", 0);
    glow->set_additive(true);
    // The table holds the complete path, so dir is not put in front of it.
    Kit::sprite(palm, QStringLiteral("ActivePotionSprite"), QString::fromLatin1(POTION_DATA[0].flask), 1)
        ->set_scale(A::POTION_SCALE);

    Element* right = Kit::group(body, QStringLiteral("RightArmPivot"), 5);
    right->set_position(A::SHOULDER_R);
    Kit::limb(right, QStringLiteral("RightArmSprite"), dir + "right_arm.png", 0)
        ->set_scale(QPointF(A::ARM_WIDTH, 1));
    Element* ladle = Kit::group(right, QStringLiteral("LadlePivot"), 1);
    ladle->set_position(0, -A::FIST_REACH);
    Kit::limb(ladle, QStringLiteral("LadleSprite"), dir + "ladle.png", 0)->set_scale(A::LADLE_SCALE);
    return figure;
}

void AlchemistHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Alchemist), [] { return build(); });
}
