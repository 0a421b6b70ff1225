/*
 * Builds the Count's medallion as a tree of named elements and gives the builder to the template
 * registry. build() creates a CountHeroPower and hangs layers under it with group(), sprite() and
 * arm(); the z index given to each layer sets the drawing order, and child positions are relative
 * to their layer. The auras, the whisper cards and the hover label start hidden, so a fresh
 * medallion shows only its face, the portal and the Count.
 */
#include "ui/rigs/count/count_hero_power_template.h"

#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "ui/rigs/count/count_hero_power.h"

namespace {

// File names are joined to ART_DIR as plain text, so ART_DIR must keep its closing slash.
QImage art(const char* file) {
    return PictureDrawing::load(QString::fromLatin1(CountHeroPowerTemplate::ART_DIR) +
                                QString::fromLatin1(file));
}

// Because the sprite is centred, a position set on the result is that of the picture's middle, not
// of its corner.
SpriteElement* sprite(Element* parent, const QString& name, const char* file, double scale, int z = 0) {
    auto* made = new SpriteElement();
    parent->add_child(made, name);
    made->set_picture(art(file), true);
    made->set_centered(true);
    made->set_smooth(true);
    made->set_scale(scale);
    made->set_z_index(z);
    // Figure pictures only move, turn and fade: kept at their on-screen size, so that a frame draws
    // them without scaling them down again.
    made->set_cached(true);
    return made;
}

Element* group(Element* parent, const QString& name, int z = 0) {
    auto* made = new Element();
    parent->add_child(made, name);
    made->set_z_index(z);
    return made;
}

// An arm hanging from its shoulder: the picture's joint (its bottom centre) sits on the pivot.
void arm(Element* hands, const QString& pivot_name, const char* file) {
    Element* pivot = group(hands, pivot_name);
    // The sprite's name follows from the pivot's: LeftArmPivot gives LeftArmSprite, and any other
    // name gives RightArmSprite.
    SpriteElement* limb =
        sprite(pivot,
               pivot_name == QLatin1String("LeftArmPivot") ? QStringLiteral("LeftArmSprite")
                                                           : QStringLiteral("RightArmSprite"),
               file, 0.42);
    // The height is multiplied by the same 0.42 that sprite() was given: a picture 200 high moves
    // up by 200 * 0.42 / 2 = 42. Change both numbers together, or the joint leaves the pivot.
    limb->set_position(0, -limb->size().height() * 0.42 / 2);
}

} // namespace

Element* CountHeroPowerTemplate::build() {
    auto* medallion = new CountHeroPower();

    // Drawn lowest first: the face, the stage auras over it, the portal, the sockets, the Count.
    sprite(medallion, QStringLiteral("BaseMedallion"), "base_medallion.png", 1.0, 0);
    Element* auras = group(medallion, QStringLiteral("ProgressionAurasLayer"), 1);
    for (const auto& [name, file] :
         {std::pair{"Aura02Sprite", "aura_02.png"}, std::pair{"Aura03Sprite", "aura_03.png"},
          std::pair{"Aura04Sprite", "aura_04.png"}}) {
        SpriteElement* aura = sprite(auras, QString::fromLatin1(name), file, 1.0);
        aura->set_additive(true);
        aura->set_self_modulate(QVector4D(0.75f, 0.45f, 0.5f, 0.6f));
        aura->hide();
    }

    Element* portal = group(medallion, QStringLiteral("PortalLayer"), 2);
    SpriteElement* portal_sprite = sprite(portal, QStringLiteral("PortalSprite"), "portal.png", 0.82);
    portal_sprite->set_additive(true);
    auto* particles = new ParticleEmitter();
    portal->add_child(particles, QStringLiteral("PortalParticles"));
    // Negative y points up, so the particles' direction and their gravity both carry them upward.
    ParticleSettings settings;
    settings.amount = 14;
    settings.lifetime = 1.6;
    settings.direction = QPointF(0, -1);
    settings.spread = 180.0;
    settings.speed_min = 8.0;
    settings.speed_max = 26.0;
    settings.gravity = QPointF(0, -6);
    settings.scale_min = 0.25;
    settings.scale_max = 0.5;
    settings.scale_end = 0.2;
    settings.colour = QColor(0xE0, 0x60, 0x70);
    settings.emission_radius = 46.0;
    particles->set_settings(settings);
    particles->set_picture(art("portal_particle.png"));
    particles->set_additive(true);

    // Stays empty here; only its place between the portal and the Count is fixed.
    group(medallion, QStringLiteral("RelicSocketsLayer"), 3);

    Element* pivot = group(medallion, QStringLiteral("CountPivot"), 4);
    pivot->set_position(0, 8);
    Element* body = group(pivot, QStringLiteral("CountBodyGroup"));
    SpriteElement* cape = sprite(body, QStringLiteral("CapeSprite"), "cape.png", 0.62);
    cape->set_position(0, 14);
    SpriteElement* torso = sprite(body, QStringLiteral("TorsoSprite"), "torso.png", 0.36);
    torso->set_position(0, 22);
    Element* head = group(body, QStringLiteral("HeadPivot"));
    // The head turns about a point 14 below its picture's middle. With the pivot at 8, the
    // picture's middle rests at 8 - 12 - 14 = -18 in the medallion.
    head->set_position(0, -12);
    sprite(head, QStringLiteral("HeadSprite"), "head.png", 0.5)->set_position(0, -14);

    Element* hands = group(pivot, QStringLiteral("HandsGroup"), 1);
    // Neither arm pivot gets a position here, so both start from the origin of HandsGroup.
    arm(hands, QStringLiteral("LeftArmPivot"), "left_arm.png");
    arm(hands, QStringLiteral("RightArmPivot"), "right_arm.png");

    Element* cards = group(pivot, QStringLiteral("WhisperCardsPivot"), 2);
    sprite(cards, QStringLiteral("WhisperCardsSprite"), "whisper_cards.png", 1.0);
    // The pivot is hidden, not the sprite, so showing the pivot is enough to bring the cards up.
    cards->hide();

    auto* label = new TextElement();
    medallion->add_child(label, QStringLiteral("HoverLabel"));
    // Above the Count's layer at 4, so the text is not covered by the figure.
    label->set_z_index(10);
    label->set_font_size(15, true);
    label->set_colour(QColor(0xF2, 0xDE, 0xB0));
    label->set_outline(4, QColor(0x1A, 0x06, 0x0C));
    label->set_alignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->set_size(460, 66);
    label->hide();
    return medallion;
}

void CountHeroPowerTemplate::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(CountHeroPower::TEMPLATE_NAME),
                                                   &build);
}
