/*
 * Builds the deck cannon's element tree and registers the builder under the name that
 * HeroPowerRigSelection gives for this kind. Names and nesting here are the paths that
 * DeckCannonHeroPower::look_up_parts() searches, such as TurretPivot/FireAnimSprite, so both must
 * change together.
 */
#include "ui/rigs/deck_cannon/deck_cannon_hero_power_template.h"

#include "models/hero_power_rig_selection.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "ui/rigs/deck_cannon/deck_cannon_hero_power.h"
#include "ui/rigs/frame/figure_template_kit.h"

using Kit = FigureTemplateKit;

Element* DeckCannonHeroPowerTemplate::build() {
    auto* figure = new DeckCannonHeroPower();
    // The pictures are left empty: the figure gives its packaged ones on entering.
    Kit::sprite(figure, QStringLiteral("BaseSprite"), QString(), 0);
    Element* pivot = Kit::group(figure, QStringLiteral("TurretPivot"), 1);
    Kit::sprite(pivot, QStringLiteral("TurretSprite"), QString(), 0);
    auto* fire = new SpriteElement();
    fire->set_smooth(true);
    fire->set_z_index(1);
    pivot->add_child(fire, QStringLiteral("FireAnimSprite"));
    // As a child of the pivot the marker turns with the turret, and its global position is where
    // the cannonball starts.
    Kit::group(pivot, QStringLiteral("MuzzleMarker"), 2)->set_position(0, -120);
    auto* badge = new TextElement();
    badge->set_font_size(30, true);
    badge->set_outline(6, QColor(0x24, 0x12, 0x08));
    badge->set_alignment(Qt::AlignCenter);
    // Half the width of 80 to the left, which centres the badge under the turret.
    badge->set_position(-40, 92);
    badge->set_size(80, 44);
    badge->set_z_index(3);
    figure->add_child(badge, QStringLiteral("TierBadge"));
    return figure;
}

void DeckCannonHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(
        HeroPowerRigSelection::template_name(HeroPowerRigSelection::Kind::DeckCannon),
        [] { return build(); });
}
