#pragma once
// The bishop's animated medallion: a robed figure on its base with a floating tome, a staff with a
// glowing orb, a back aura for the power's level and wings of light that open when it aims or
// casts. Levels rise by an ascension; the Ossain mode keeps the wings open on a base of its own.
// Its actions are the restoring blessing (an orb to the target, a halo there, a shield pulse for a
// target at full health) and the purifying beam, which ricochets to the adjacent targets only when
// the primary dies.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <array>

class BishopHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    enum class BishopMode { NORMAL_BLESSING, OSSAIN_PASSIVE };

    static constexpr const char* FOLDER = "assets/hero_power/bishop/";
    static constexpr double MEDALLION_DIAMETER = 330.0;
    static constexpr QPointF SHOULDER_L{-95, -5};
    static constexpr QPointF SHOULDER_R{95, -5};
    static constexpr double ARM_SCALE = 0.8;
    static constexpr QPointF ARM_L_HAND{-42, -190};
    static constexpr QPointF ARM_R_HAND{41, -182};
    static constexpr QPointF LEFT_IDLE{-128, -150};
    static constexpr QPointF LEFT_BLESS{-62, -190};
    static constexpr QPointF RIGHT_IDLE{122, -140};
    static constexpr QPointF RIGHT_CAST{70, -180};
    static constexpr QPointF TOME_POS{-112, -198};
    static constexpr double STAFF_SCALE = 0.7;
    static constexpr std::array<QPointF, 3> STAFF_OFFSET{QPointF(-2, -38), QPointF(0, -66),
                                                         QPointF(-0.5, -71.5)};
    static constexpr std::array<QPointF, 3> STAFF_ORB{QPointF(-5, -118), QPointF(-2, -143), QPointF(0, -130)};
    static constexpr std::array<QPointF, 3> HEAD_OFFSET{QPointF(0, -25.5), QPointF(0, -20), QPointF(0, -24)};
    static constexpr std::array<double, 3> HEAD_LOOK_ANGLES{-0.28, 0.0, 0.28};
    static constexpr std::array<double, 3> BASE_SCALES{1.455, 1.4, 1.36};
    static constexpr double OSSAIN_BASE_SCALE = 1.43;
    static constexpr double OSSAIN_WING_ALPHA = 0.78;
    static constexpr double PIVOT_SCALE = 0.64;

    explicit BishopHeroPower(Element* parent = nullptr);

    // The rotation that turns an arm about its shoulder so the line through its hand points at
    // the target (the arm neither bends nor stretches).
    static double arm_rotation(const QPointF& shoulder, const QPointF& hand, const QPointF& target);

    void set_power_level(int level, bool animate = true) override;
    void set_ossain_mode(bool enabled, bool animate = false) override;
    // The animated switch into the Ossain mode; at once when already in it.
    Task<> evolve_to_ossain_mode();

    Task<> cast_restoring_blessing(QPointF target, bool full_health_overheal, OnceCallback on_apply) override;
    Task<> fire_purifying_beam(HitTarget primary, QList<HitTarget> adjacent, OnceCallback on_primary_killed,
                               OnceCallback on_adjacent_killed) override;
    void flash_halo_at(QPointF at) override;
    QPointF staff_orb_global_position() const;

    int power_level() const { return _power_level; }
    BishopMode mode() const { return _mode; }
    bool is_ascending() const { return !_level_tween.isNull(); }
    // The hand points in the pivot's coordinates.
    QPointF left_hand_position() const;
    QPointF right_hand_position() const;
    double lift() const { return _lift; }
    double art_pop() const { return _art_pop; }
    double wing_opacity() const;

signals:
    void level_changed(int level);
    void ossain_evolved();
    void blessing_applied();
    void beam_hit(QPointF point);

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;
    void extend_aim_tween(Tween& tween, double goal, double seconds) override;

private:
    void look_up_parts();
    void apply_level_art();
    void apply_mode_art();
    void pop_base();
    void ascend(int level);
    SpriteElement* shown_base() const;
    // Effects.
    SpriteElement* light_beam(const QPointF& from, const QPointF& to, double width, double seconds,
                              const QVector4D& tint = QVector4D(1, 1, 1, 1));
    void pillar(const QPointF& at, double seconds);
    void impact(const QPointF& at, double size, double fade, const QVector4D& tint);
    SpriteElement* halo(const QPointF& at, double from, double to, double fade, const QVector4D& tint);
    void hit(HitTarget& target, double scale);
    // Busy goal back to rest, the weights down over `seconds`.
    Tween* relax_pose(double seconds);
    Task<> deferred_return(int generation);

    std::array<SpriteElement*, 3> _bases{};
    SpriteElement* _base_ossain = nullptr;
    SpriteElement* _base_glow = nullptr;
    SpriteElement* _ring = nullptr;
    Element* _aura_wings = nullptr;
    Element* _aura_wing_left = nullptr;
    Element* _aura_wing_right = nullptr;
    SpriteElement* _seraph = nullptr;
    Element* _wings = nullptr;
    Element* _wing_left = nullptr;
    Element* _wing_right = nullptr;
    Element* _left_arm = nullptr;
    Element* _tome_pivot = nullptr;
    SpriteElement* _tome = nullptr;
    SpriteElement* _tome_glow = nullptr;
    Element* _right_arm = nullptr;
    Element* _staff_pivot = nullptr;
    SpriteElement* _staff = nullptr;
    Element* _orb = nullptr;
    SpriteElement* _orb_glow = nullptr;
    SpriteElement* _orb_flash = nullptr;
    SpriteElement* _torso = nullptr;
    Element* _head = nullptr;
    SpriteElement* _head_sprite = nullptr;
    QImage _beam_picture;
    QImage _impact_picture;
    QImage _halo_picture;

    int _power_level = 1;
    BishopMode _mode = BishopMode::NORMAL_BLESSING;
    double _cast_w = 0.0;
    double _staff_scale = 1.0;
    double _wing_alpha = 0.0;
    double _wing_open = 0.0;
    double _wing_spread = 0.0;
    double _orb_charge = 0.0;
    double _lift = 0.0;
    double _tome_spin = 0.0;
    double _base_pulse = 0.0;
    double _art_pop = 1.0;
    int _return_gen = 0;
    QPointer<Tween> _level_tween;
    int _ascension_target = 0;
    bool _evolving = false;
    int _mode_gen = 0;
};
