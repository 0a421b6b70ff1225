#pragma once
// What the match screen asks of its battle effects: the one-use primitives it draws on its effect
// layer, in layer points. The effects derive from this and register their template under
// TEMPLATE_NAME; these members do nothing, so a screen without the effects draws none.
#include "platform/scene/element.h"

#include <QColor>
#include <functional>

class BattleEffectsSatellite : public Element {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("BattleEffects");

    struct Ring {
        double size = 64.0;
        QColor fill;
        QColor border;
        double end_scale = 1.45;
        double duration = 0.24;
        int border_width = 3;
        int z = 47;
        double delay = 0.0;
    };
    struct Sparks {
        int count = 5;
        double radius = 42.0;
        QColor first;
        QColor second;
        double duration = 0.28;
        int z = 48;
        double delay = 0.0;
    };
    struct Glyph {
        QPointF origin;
        QPointF destination;
        QColor accent;
        QColor second;
        int cost = 0;
        double seconds = 0.24;
        int spark_count = 5;
    };

    explicit BattleEffectsSatellite(Element* parent = nullptr) : Element(parent) {}

    virtual void spawn_expanding_ring(Element* layer, QPointF centre, const Ring& ring) {
        (void)layer, (void)centre, (void)ring;
    }
    virtual void spawn_radial_sparks(Element* layer, QPointF centre, const Sparks& sparks) {
        (void)layer, (void)centre, (void)sparks;
    }
    // Rings, sparks and number of a landed hit; the screen shakes the arena itself.
    virtual void spawn_shot_impact(Element* layer, QPointF point, int value, const QString& type, QColor core,
                                   QColor glow) {
        (void)layer, (void)point, (void)value, (void)type, (void)core, (void)glow;
    }
    virtual void spawn_conjure_burst(Element* layer, QPointF point, double delay) {
        (void)layer, (void)point, (void)delay;
    }
    virtual void spawn_themed_burst(Element* layer, QPointF point, QColor core, QColor second,
                                    const QString& banner, bool double_ring) {
        (void)layer, (void)point, (void)core, (void)second, (void)banner, (void)double_ring;
    }
    virtual void spawn_condition_trigger(Element* layer, QPointF point, const QString& title) {
        (void)layer, (void)point, (void)title;
    }
    virtual void spawn_redirect_arc(Element* layer, QPointF source, QPointF destination, QColor colour) {
        (void)layer, (void)source, (void)destination, (void)colour;
    }
    // Ring, slash, sparks and number of a melee hit; the screen shakes the arena itself.
    virtual void spawn_collision_impact(Element* layer, QPointF point, QPointF direction, int number,
                                        bool shield) {
        (void)layer, (void)point, (void)direction, (void)number, (void)shield;
    }
    // A curved shot; `landed` runs when it lands (never when its bolt is freed in flight). Returns
    // the bolt, or null when nothing flies.
    virtual Element* spawn_projectile_shot(Element* layer, QPointF source, QPointF target, QColor core,
                                           QColor glow, double delay, std::function<void()> landed) {
        (void)layer, (void)source, (void)target, (void)core, (void)glow, (void)delay, (void)landed;
        return nullptr;
    }
    // A played card's cost glyph, bursting where it lands.
    virtual void spawn_cost_glyph(Element* layer, const Glyph& glyph) { (void)layer, (void)glyph; }
};
