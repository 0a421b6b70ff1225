#pragma once
// The capoeira master's animated medallion: a figure in guard with a golden aura, which turns
// toward its target while the power is aimed and, when the power is played, crouches, backflips
// and at the apex sends a golden wave that flares a ring on the target, where the stat swap shows.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <array>

class PolylineElement;

class GingaHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    static constexpr const char* GLOW_TEX = "assets/hero_power/ginga/vfx_golden_glow_aura.png";
    static constexpr const char* RING_TEX = "assets/hero_power/ginga/vfx_stat_swap_ring.png";
    static constexpr double MEDALLION_DIAMETER = 330.0;
    static constexpr double RIG_SCALE = 0.55;
    static constexpr QPointF NECK{3.5, -61.5};
    static constexpr QPointF SHOULDER_L{-100, -46};
    static constexpr QPointF SHOULDER_R{100, -46};
    static constexpr QPointF ARM_L_BALL{48.5, 87};
    static constexpr QPointF ARM_R_BALL{-49.5, 87};
    static constexpr double GLOW_SCALE = 1.22;
    static constexpr double POSE_SCALE = 1.35;
    static constexpr QPointF SHADOW_SCALE{1.75, 1.45};
    static constexpr std::array<double, 3> HEAD_LOOK_ANGLES{-0.26, 0.0, 0.26};

    explicit GingaHeroPower(Element* parent = nullptr);

    // Plays the backflip toward a screen point; the swap callback runs once, when the wave reaches
    // the target (about 0.51 s), or at the latest when the cast ends or gives up.
    Task<> cast_passo_de_ginga(QPointF target, OnceCallback on_swap) override;
    // Flares one ring at a screen point; null while the figure is off the screen.
    SpriteElement* spawn_swap_ring(const QPointF& at);

    double crouch() const { return _crouch; }
    double air() const { return _air; }
    double shadow_k() const { return _shadow_k; }
    QPointF land() const { return _land; }

signals:
    void swap_applied();
    void backflip_finished();

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;

private:
    void look_up_parts();
    void send_wave(const QPointF& from, const QPointF& to, std::function<void()> arrival);

    SpriteElement* _glow = nullptr;
    SpriteElement* _shadow = nullptr;
    Element* _rig = nullptr;
    Element* _left_arm = nullptr;
    Element* _right_arm = nullptr;
    Element* _torso = nullptr;
    Element* _head = nullptr;
    Element* _flip = nullptr;
    Element* _trail = nullptr;
    Element* _arch = nullptr;
    Element* _tuck = nullptr;
    QImage _glow_picture;
    QImage _ring_picture;
    QPointer<Tween> _landing;

    double _flash = 0.0;
    double _crouch = 0.0;
    double _cast_glow_a = 0.0;
    double _cast_glow_s = 1.0;
    double _shadow_k = 1.0;
    double _air = 0.0;
    QPointF _land{1, 1};
    double _glow_alpha = 0.0;
};
