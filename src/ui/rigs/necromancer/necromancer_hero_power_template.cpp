/*
 * Assembles the necromancer medallion as a tree of named elements and registers the builder under
 * the template name of the Necro kind. Medallion, auras, sockets and label hang directly on the
 * figure, so they keep out of the pivot's turn and scale; slab and body sit together under the
 * pivot and share both. Most measures come from the constants of NecromancerHeroPower, which keeps
 * the layout and the figure class on the same numbers.
 */
#include "ui/rigs/necromancer/necromancer_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/polyline_element.h"
#include "ui/rigs/frame/figure_template_kit.h"
#include "ui/rigs/necromancer/necromancer_hero_power.h"

#include <cmath>
#include <numbers>

using Kit = FigureTemplateKit;

Element* NecromancerHeroPowerTemplate::build() {
    using N = NecromancerHeroPower;
    auto* figure = new NecromancerHeroPower();
    const QString dir = QString::fromLatin1(N::FOLDER);
    Kit::sprite(figure, QStringLiteral("BaseMedallion"), dir + "base_medallion.png", 0);
    Element* auras = Kit::group(figure, QStringLiteral("StageAurasLayer"), 1);
    // Stages count from 1 but the scale array from 0: stage 4 takes AURA_SCALES[3], which is 1.38.
    for (int i = 1; i <= 4; ++i) {
        Kit::sprite(auras, QStringLiteral("AuraStage%1Sprite").arg(i),
                    dir + QStringLiteral("aura_stage%1.png").arg(i), 0)
            ->set_scale(N::AURA_SCALES[size_t(i - 1)]);
    }
    Element* sockets = Kit::group(figure, QStringLiteral("NecropsiaSocketsLayer"), 2);
    for (int i = 0; i < 3; ++i) {
        // Along the lower rim, left to right.
        const double angle = std::numbers::pi / 2 + (1 - i) * 0.42;
        // With y pointing down, gem 0 lands near (-57, 128), gem 1 at (0, 140) and gem 2 near (57,
        // 128). They start hidden, in step with the figure's initial count of zero gems shown.
        SpriteElement* gem =
            Kit::sprite(sockets, QStringLiteral("NecropsiaGem%1").arg(i), dir + "necropsia_gem.png", 0);
        gem->set_position(140 * std::cos(angle), 140 * std::sin(angle));
        gem->set_scale(N::GEM_SCALE);
        gem->hide();
    }

    Element* pivot = Kit::group(figure, QStringLiteral("NecromancerPivot"), 3);
    pivot->set_scale(N::RIG_SCALE);
    Element* slab = Kit::group(pivot, QStringLiteral("SlabAnchor"), 0);
    slab->set_position(N::SLAB_IN_BODY);
    Kit::sprite(slab, QStringLiteral("SlabGlow"), dir + "slab_glow.png", 0)->set_additive(true);
    Kit::sprite(slab, QStringLiteral("OssuarySlabSprite"), dir + "ossuary_slab.png", 1);
    Kit::sprite(slab, QStringLiteral("StitchGlow"), dir + "stitch_glow.png", 2)->set_additive(true);
    Kit::group(slab, QStringLiteral("StitchAnchorPoint"), 3);

    // The body group keeps its origin at the pivot, so slab, shoulder and seam constants can all
    // be read in one coordinate system.
    Element* body = Kit::group(pivot, QStringLiteral("NecroBody"), 1);
    Kit::sprite(body, QStringLiteral("TorsoSprite"), dir + "torso.png", 0);
    Element* head = Kit::group(body, QStringLiteral("HeadPivot"), 1);
    head->set_position(N::NECK);
    Kit::sprite(head, QStringLiteral("HeadSprite"), dir + "head.png", 0)->set_position(0, -30);
    Element* left = Kit::group(body, QStringLiteral("LeftArmPivot"), 2);
    left->set_position(N::SHOULDER_L);
    Kit::limb(left, QStringLiteral("LeftArmSprite"), dir + "left_arm.png", 0)
        ->set_scale(QPointF(N::ARM_WIDTH, 1));
    Element* right = Kit::group(body, QStringLiteral("RightArmPivot"), 2);
    right->set_position(N::SHOULDER_R);
    Kit::limb(right, QStringLiteral("RightArmSprite"), dir + "right_arm.png", 0)
        ->set_scale(QPointF(N::ARM_WIDTH, 1));
    // The needle hangs on the arm's pivot, not on its sprite, so it follows the arm's rotation
    // without being narrowed by ARM_WIDTH. Limbs extend towards negative y, which puts the palm at
    // -PALM_REACH_R.
    Element* needle = Kit::group(right, QStringLiteral("NeedlePivot"), 1);
    needle->set_position(0, -N::PALM_REACH_R);
    Kit::limb(needle, QStringLiteral("NeedleSprite"), dir + "needle.png", 0);
    Kit::group(needle, QStringLiteral("NeedleEyeMarker"), 1)->set_position(0, -10);
    Kit::group(needle, QStringLiteral("NeedleTipMarker"), 1)->set_position(0, -N::NEEDLE_TIP);
    auto* thread = new PolylineElement();
    thread->set_z_index(3);
    thread->set_width(3.2);
    thread->set_antialiased(true);
    thread->set_round_caps(true);
    body->add_child(thread, QStringLiteral("SutureThreadLine"));

    auto* label = new Label();
    label->set_font_size(13, true);
    label->set_colour(QColor(0xd8, 0xff, 0xec));
    label->set_outline(3, QColor(0x08, 0x14, 0x10));
    label->set_alignment(Qt::AlignCenter);
    label->set_z_index(10);
    label->hide();
    figure->add_child(label, QStringLiteral("HoverLabel"));
    return figure;
}

void NecromancerHeroPowerTemplate::register_template() {
    // Hands over a function instead of a finished tree, because each figure needs elements of its
    // own.
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::Necro), [] { return build(); });
}
