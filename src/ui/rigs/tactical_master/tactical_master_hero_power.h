#pragma once
// The tactical master's animated medallion: a soldier on a fixed base with a shot counter badge,
// holding a pistol, a submachine gun or a minigun by the count; every rise reloads (after a swap
// when the weapon changes), and the barrage turns to each target, fires a tracer per shot with
// recoil, flash and ejected casings, and counts the badge down.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <array>
#include <utility>

class Label;
class ParticleEmitter;

class TacticalMasterHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    enum WeaponTier { PISTOL = 0, SMG = 1, MINIGUN = 2 };

    static constexpr const char* FOLDER = "assets/hero_power/tactical_master/";
    static constexpr const char* TRACER_TEX = "assets/hero_power/tactical_master/vfx_tracer_bullet.png";
    static constexpr double MEDALLION_DIAMETER = 331.0;
    static constexpr double RIG_SCALE = 0.62;
    static constexpr std::array<double, 3> HEAD_LOOK_ANGLES{-0.35, 0.0, 0.35};
    static constexpr QPointF NECK{-2, -38.5};
    static constexpr QPointF SHOULDER_L{-100, -30};
    static constexpr QPointF SHOULDER_R{100, -30};
    static constexpr QPointF SHOULDER_L_CROUCH{-112, -34};
    static constexpr QPointF SHOULDER_R_CROUCH{103, -30};
    static constexpr QPointF ARM_L_HAND{-18, -160};
    static constexpr QPointF ARM_R_HAND{8, -155};
    static constexpr QPointF CHEST_POINT{-58, -104};
    static constexpr double MINIGUN_SCALE = 0.72;
    static constexpr int SHELL_EMITTERS = 12;
    static constexpr double TRACER_SPEED = 2800.0;
    static constexpr double TRACER_SCALE = 0.6;
    static constexpr std::array<QPointF, 3> WEAPON_PIVOT_POS{QPointF(0, -150), QPointF(8, -120),
                                                             QPointF(100, -105)};
    static constexpr std::array<double, 3> WEAPON_PIVOT_ROT{0.0, 0.0, -0.1};
    static constexpr std::array<QPointF, 3> MUZZLE_W{QPointF(0, -103.5), QPointF(0, -153.6),
                                                     QPointF(0, -165.6)};
    static constexpr std::array<QPointF, 3> RIGHT_HAND_W{QPointF(4, 2), QPointF(0, 0), QPointF(20.5, 0)};
    static constexpr std::array<QPointF, 3> LEFT_SUPPORT_W{QPointF(-4, -6), QPointF(0, -60),
                                                           QPointF(-20.5, 0)};
    static constexpr std::array<QPointF, 3> MAGWELL_W{QPointF(0, 16), QPointF(-9, -28), QPointF(-32, -43)};
    static constexpr std::array<QPointF, 3> SLIDE_W{QPointF(0, -42), QPointF(11, -45), QPointF(0, 0)};
    static constexpr std::array<double, 3> SLIDE_PULL{8.0, 10.0, 0.0};
    static constexpr std::array<QPointF, 3> SHELL_PORT_W{QPointF(7, -36), QPointF(12, -72), QPointF(30, -86)};
    static constexpr std::array<double, 3> FLASH_SCALE{0.75, 1.0, 1.35};
    static constexpr std::array<double, 3> RECOIL{6.0, 8.0, 5.0};
    static constexpr std::array<double, 3> SHOT_INTERVAL{0.18, 0.1, 0.055};
    static constexpr std::array<double, 3> RELOAD_TIME{0.34, 0.44, 0.52};
    static constexpr std::array<double, 3> GUN_PITCH{2.3, 2.7, 3.2};

    explicit TacticalMasterHeroPower(Element* parent = nullptr);

    static int tier_for_shots(int shots);
    static double reload_duration(int tier);
    // The arm's (angle, stretch) that puts its hand point on the target.
    static std::pair<double, double> solve_arm(const QPointF& shoulder, const QPointF& hand_local,
                                               const QPointF& target);
    // The casing the emitters throw: 5 × 12 pixels, brass with darker edges and a lit top row.
    static QImage paint_shell_casing();

    // The server's count: the first at once, a rise reloads, a fall waits for the end of the frame.
    void sync_shots(int n) override;
    void add_shots(int amount);
    int shots_count() const override { return _shots; }
    int current_tier() const { return _tier; }
    QPointF left_hand_position() const;
    QPointF right_hand_position() const;
    QPointF muzzle_global_position() const;
    int tracers_in_flight() const { return _tracers_in_flight; }
    bool is_magazine_shown() const;
    double crouch() const { return _crouch; }
    double spin() const { return _spin; }
    double weapon_tilt() const { return _wpn_tilt; }
    double chest_weight() const { return _lh_chest_w; }
    double badge_pulse() const { return _badge_pulse; }
    QString label_text() const;

    // One shot per target in list order, counting the badge from start to final.
    Task<> fire_shot_barrage(QList<HitTarget> targets, bool consume_shots = true, int start_count = -1,
                             int final_count = -1) override;

signals:
    void shot_fired(int index);
    void shot_hit(QPointF target_global_pos);
    void barrage_finished();

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;

private:
    void look_up_parts();
    void apply_tier(int tier);
    void update_label(bool pulse);
    void set_count(int n);
    void pose_reset();
    void add_swap(Tween& tween, int tier);
    void add_reload(Tween& tween, int tier);
    void pose_weapon_and_arms(double t, double b);
    void pose_effects(double dt);
    void fire_one(const QPointF& target, OnceCallback on_hit, int tier);
    void launch_tracer(const QPointF& target, OnceCallback on_hit);

    Element* _base = nullptr;
    Element* _base_glow = nullptr;
    Element* _badge = nullptr;
    Label* _label = nullptr;
    Element* _torso_standing = nullptr;
    Element* _torso_crouched = nullptr;
    Element* _left_arm = nullptr;
    Element* _right_arm = nullptr;
    Element* _magazine = nullptr;
    Element* _weapon = nullptr;
    std::array<Element*, 3> _weapons{nullptr, nullptr, nullptr};
    Element* _muzzle = nullptr;
    Element* _flash = nullptr;
    Element* _glow = nullptr;
    Element* _head = nullptr;
    QList<ParticleEmitter*> _shells;
    int _shell_next = 0;
    QImage _tracer_picture;
    QPointer<Tween> _reload_tween;

    int _shots = 0;
    int _tier = PISTOL;
    double _wpn_tilt = 0.0;
    double _wpn_back = 0.0;
    double _wpn_pop = 1.0;
    double _wpn_snap = 1.0;
    QPointF _lh_wpn{-4, -6};
    double _lh_chest_w = 0.0;
    double _spin = 0.0;
    QPointF _stance{1, 1};
    double _crouch = 0.0;
    double _recoil = 0.0;
    double _fire_jitter = 0.0;
    double _flash_left = 0.0;
    double _tier_pulse = 0.0;
    double _badge_pulse = 0.0;
    bool _initialized = false;
    int _server_shots = -1;
    quint64 _syncs = 0; // sync_shots calls so far
    int _tracers_in_flight = 0;
    double _used_w = 0.0;
};
