#pragma once
// The archer's animated medallion: an archer on a fixed base whose bow flexes like a spring, whose
// drawing arm reaches into the quiver, nocks an arrow and draws the string (the arm posed by inverse
// kinematics with a sliding shoulder), and who, when the power is played, locks its aim, looses and
// strikes the target with a flying arrow. Aiming is the bow draw itself.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <array>
#include <utility>

class PolylineElement;

class HunterHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    static constexpr const char* FOLDER = "assets/hero_power/hunter/";
    static constexpr const char* PROJECTILE_GLOW = "assets/hero_power/hunter/arrow_projectile_vfx.png";
    static constexpr double MEDALLION_DIAMETER = 331.0;
    static constexpr double RIG_SCALE = 0.66;
    static constexpr double BOW_SCALE = 0.84;
    static constexpr double ARROW_SPEED = 2400.0;
    static constexpr double DRAW_LENGTH = 62.0;
    static constexpr std::array<double, 3> HEAD_LOOK_ANGLES{-0.32, 0.0, 0.32};
    static constexpr double LEFT_ARM_REST = 0.29;
    static constexpr QPointF LEFT_SHOULDER{-84, -12};
    static constexpr double FIST_REACH = 190.0; // the bow hand up the bow arm
    static constexpr QPointF BOW_TIP_LEFT{-185.5, 41.5};
    static constexpr QPointF BOW_TIP_RIGHT{186.0, 41.5};
    static constexpr QPointF BOW_GRIP_IN_PICTURE{190, 20};
    static constexpr QPointF R_HAND_LOCAL{-8, -185};
    static constexpr QPointF R_SHOULDER_IN_PICTURE{35, 195};
    static constexpr double R_SHOULDER_X = 52.0;
    static constexpr double R_SHOULDER_Y_MIN = -24.0;
    static constexpr double R_SHOULDER_Y_MAX = 64.0;
    static constexpr QPointF QUIVER_SHOULDER{56, 14};
    static constexpr double QUIVER_ROT = 1.7;
    static constexpr double QUIVER_SY = 0.62;
    static constexpr double ARROW_LENGTH = 252.0;
    static constexpr double ARROW_SCALE = 0.85;
    static constexpr QPointF NECK{-14, -34};
    static constexpr QPointF TORSO_AT{-16, 18};

    explicit HunterHeroPower(Element* parent = nullptr);

    // Shoots one arrow at a screen point; the hit callback runs once, at the impact, or at once
    // (before the call returns) while another shot runs or the figure is off the screen. Completes
    // 0.27 s after the impact, back at rest.
    Task<> fire_arrow_at(QPointF target, OnceCallback on_hit) override;
    // Flashes the base: the power was re-armed.
    void pulse_recharge() override;
    // The archer has no clock lock of its own.
    void set_chess_clock(QObject*) override {}

    // The bow's grip on the screen.
    QPointF bow_global_position() const;
    // The fingers of the drawing hand, in the archer's coordinates.
    QPointF hand_position() const;
    // The drawing shoulder's position and rotation that put the fingers on `hand` (archer
    // coordinates): the shoulder keeps its x and slides along y within its range.
    static std::pair<QPointF, double> solve_right_arm(const QPointF& hand);

    double string_pull() const { return _string_pull; }
    double string_vibration() const { return _string_vibration; }
    double nock_weight() const { return _nock_w; }
    double quiver_weight() const { return _quiver_w; }
    double bow_flex() const { return _bow_flex; }
    double recharge_pulse() const { return _recharge_pulse; }
    double used_tint() const { return _used_w; }
    bool is_drawing() const { return _draw_tween && _draw_tween->is_running(); }

signals:
    void arrow_released();
    void arrow_hit(QPointF target_global_pos);

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;
    void move_aim(AimMove move) override;

private:
    void look_up_parts();
    void stop_draw_and_relax();
    void start_draw(double k);
    void relax();
    void pose_bow(double dt, double breath);
    void pose_arms_and_string(double dt, double breath);
    void pose_glows(double dt);
    // The arrow's flight from its launch transform; the wait is the caller's. Returns the flight time.
    double fly_arrow(const QTransform& launch, const QPointF& target);

    SpriteElement* _base = nullptr;
    SpriteElement* _base_glow = nullptr;
    Element* _left_arm = nullptr;
    Element* _bow_pivot = nullptr;
    Element* _bow = nullptr;
    Element* _tip_left = nullptr;
    Element* _tip_right = nullptr;
    SpriteElement* _flash = nullptr;
    PolylineElement* _string = nullptr;
    SpriteElement* _arrow = nullptr;
    Element* _right_arm = nullptr;
    Element* _grip_marker = nullptr;
    Element* _torso = nullptr;
    Element* _head = nullptr;
    QImage _glow_picture;
    QPointer<Tween> _draw_tween;
    QPointer<Tween> _relax_tween;

    double _string_pull = 0.0;
    double _string_vibration = 0.0;
    double _nock_w = 0.0;
    double _quiver_w = 0.0;
    double _follow = 0.0;
    double _recoil = 0.0;
    double _bow_flex = 0.0;
    double _bow_flex_vel = 0.0;
    double _arrow_glow = 0.0;
    double _flash_t = 1.0;
    double _recharge_pulse = 0.0;
    double _used_w = 0.0;
};
