#pragma once
// The passive dragon breath's figure: a small dragon on the medallion that breathes, flaps in
// irregular beats, sways and glances, with springs on its head, tail, wing flex and bob, over a
// shadow copied from itself. A breath turns it to the centre target, hops with two wing beats,
// shoots a jet that reaches the centre and widens it into a cone over the neighbours, then lands.
// Also the rule that picks which minions of a row a breath hits.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QJsonArray>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <array>
#include <vector>

class DragonHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    static constexpr double MEDALLION_DIAMETER = 331.0;
    static constexpr double JET_LENGTH = 420.0;
    static constexpr double CONE_LENGTH = 422.0;
    static constexpr double CONE_WIDTH = 375.0;
    static constexpr double WING_CLOSED_SCALE = 0.62;
    static constexpr double WING_OPEN_SCALE = 1.0;
    static constexpr double WING_CLOSED_ANGLE = 0.34;
    static constexpr std::array<double, 3> HEAD_LOOK_ANGLES{-0.42, 0.0, 0.42};

    explicit DragonHeroPower(Element* parent = nullptr);

    // Template settings.
    double body_scale = 0.6;
    bool splash_on_two = false;
    bool fire_additive = true;

    // The indices of a row's minions a breath hits: the centre and its neighbours. Draws come from
    // rng, or from a generator of its own.
    static QList<int> pick_dragon_targets(const QJsonArray& enemy_minions, RandomSource* rng = nullptr,
                                          bool splash_two = false);
    // The idle flap's wing opening at a phase of a flap of that depth.
    static double flap_curve(double phase, double depth);

    // One breath at a screen point; a breath asked for while one runs waits its turn. Out of the
    // screen when it would start, both callbacks are called at once, the centre first.
    Task<> aim_and_breathe_at(QPointF centre, OnceCallback on_centre_hit, OnceCallback on_splash_hit,
                              QList<QPointF> splash_points) override;
    QPointF mouth_global_position() const;

    double wing_open() const { return _wing_open; }
    double altitude() const { return _altitude; }
    QPointF shadow_offset() const { return _shadow_offset; }
    Element* shadow_rig() const { return _shadow_rig; }

signals:
    void breath_fired();
    void breath_center_hit(QPointF target_global_pos);
    void breath_splash_hit();

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;

private:
    void look_up_parts();
    void build_shadow();
    // How far behind the dragon its shadow is drawn, in device pixels at most.
    double shadow_lag() const;
    void advance_flap(double dt);
    void resume_flap();

    Element* _tail = nullptr;
    Element* _left_wing = nullptr;
    Element* _right_wing = nullptr;
    Element* _torso = nullptr;
    Element* _head = nullptr;
    Element* _head_idle = nullptr;
    Element* _head_attack = nullptr;
    Element* _mouth = nullptr;
    Element* _jet = nullptr;
    Element* _cone = nullptr;
    Element* _shadow_rig = nullptr;
    // A part of the shadow and the part of the figure it follows.
    struct ShadowNode {
        Element* shadow = nullptr;
        QPointer<Element> original;
        bool head_sprite = false; // follows only whether the original shows
    };
    std::vector<ShadowNode> _shadow_nodes;

    double _wing_open = 1.0;
    double _altitude = 1.0;
    QPointF _shadow_offset{0, 0};
    double _head_target = 0.0;
    double _glance = 1.4;
    double _head_vel = 0.0;
    double _tail_angle = 0.0;
    double _tail_vel = 0.0;
    double _flex = 0.0;
    double _flex_vel = 0.0;
    double _prev_wing = 1.0;
    double _sway = 0.0;
    double _bob = 1.0;
    double _bob_vel = 0.0;
    double _wing_phase = 0.0;
    double _flap_rate = 0.5;
    double _flap_amp = 0.8;
};
