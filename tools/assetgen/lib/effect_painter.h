#pragma once
// Paints the hero power pictures: soft effect shapes meant for additive blending (glows, rings,
// beams, bursts, orbs), the props the rigs throw or show, and the body parts of the rig figures.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

class EffectPainter {
public:
    enum class Shape {
        Glow,        // radial light, white core
        Ring,        // soft ring with a transparent centre
        Halo,        // ring with rays, for turning halos
        Beam,        // vertical strip, bright along its centre line
        Burst,       // star burst with rays
        Orb,         // round ball of light with a solid core
        Reticle,     // targeting reticle
        Skull,       // stitched skull
        Rift,        // dark ground crack with a glowing edge
        Flask,       // upright potion flask
        Gem,         // cut gem
        Seal,        // wax seal with a star
        Chains,      // two broken chain links
        Tracer,      // bullet pointing up, its head 4 px below the top edge
        BurningCard, // card back on fire
        Spore,       // spore ball with spikes
        Splash,      // liquid splash
        Cone,        // fire cone: narrow at the bottom centre, widening toward the top
    };
    // Body parts of the rig figures, drawn in the rig's colours.
    enum class Part {
        Medallion, // round base, filling the picture
        Aura,      // soft ring for a level aura
        Shadow,    // dark ground ellipse
        Torso,
        Head,
        Limb, // arm, leg, tentacle or tendril: joint at the bottom centre, pointing up
        Wing,
        Prop,  // weapon, tool or small object, long axis vertical
        Panel, // badge or slab
    };

    static QImage effect(Shape shape, QSize size, const QColor& colour);
    static QImage part(Part part, QSize size, const QColor& base, const QColor& accent);
    // An arm drawn from its joint to its hand, both in the picture's pixels, with a ball at each.
    static QImage limb_between(QSize size, QPointF joint, QPointF hand, const QColor& base,
                               const QColor& accent);
    // A bow bent from tip to tip through its grip, all in the picture's pixels.
    static QImage bow(QSize size, QPointF grip, QPointF left_tip, QPointF right_tip, const QColor& base,
                      const QColor& accent);
};
