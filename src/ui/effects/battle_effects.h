#pragma once
// The match screen's battle effects: the composite primitives (shot impact, conjure and themed
// bursts, condition halo, redirect arc, melee impact, curved shot, cost glyph) built from the
// one-use effect elements of this folder.
#include "ui/match/battle_effects_satellite.h"

class BattleEffects : public BattleEffectsSatellite {
    Q_OBJECT
public:
    explicit BattleEffects(Element* parent = nullptr) : BattleEffectsSatellite(parent) {}
    static void register_template();

    void spawn_expanding_ring(Element* layer, QPointF centre, const Ring& ring) override;
    void spawn_radial_sparks(Element* layer, QPointF centre, const Sparks& sparks) override;
    void spawn_shot_impact(Element* layer, QPointF point, int value, const QString& type, QColor core,
                           QColor glow) override;
    void spawn_conjure_burst(Element* layer, QPointF point, double delay) override;
    void spawn_themed_burst(Element* layer, QPointF point, QColor core, QColor second, const QString& banner,
                            bool double_ring) override;
    void spawn_condition_trigger(Element* layer, QPointF point, const QString& title) override;
    void spawn_redirect_arc(Element* layer, QPointF source, QPointF destination, QColor colour) override;
    void spawn_collision_impact(Element* layer, QPointF point, QPointF direction, int number,
                                bool shield) override;
    Element* spawn_projectile_shot(Element* layer, QPointF source, QPointF target, QColor core, QColor glow,
                                   double delay, std::function<void()> landed) override;
    void spawn_cost_glyph(Element* layer, const Glyph& glyph) override;
};
