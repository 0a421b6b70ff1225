#pragma once
// The necromancer's animated medallion: a figure stitching without pause at an ossuary slab in
// front of him (needle, sagging thread), behind him the aura of the power's stage, around him
// three gem sockets lit at 5, 10 and 15 deaths, and a hover label with stage and deaths. Its
// actions: the reanimation (a skull flies along a spectral thread to the new minion), the soul of a
// dead minion flying to the slab (the count rises as it lands), and the stitched aberration that
// flies into the hand.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <array>

class Label;
class PolylineElement;

class NecromancerHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    static constexpr const char* FOLDER = "assets/hero_power/necromancer/";
    static constexpr const char* SKULL_TEX = "assets/hero_power/necromancer/vfx_stitched_skull.png";
    static constexpr const char* RIFT_TEX = "assets/hero_power/necromancer/vfx_grave_rift.png";
    static constexpr const char* BURST_TEX = "assets/hero_power/necromancer/vfx_suture_burst.png";
    static constexpr const char* BEAM_TEX = "assets/hero_power/necromancer/vfx_spectral_thread_beam.png";
    static constexpr double MEDALLION_DIAMETER = 330.0;
    static constexpr std::array<int, 3> MILESTONES{5, 10, 15};
    static constexpr double RIG_SCALE = 0.56;
    static constexpr QPointF SHOULDER_L{-88, -52};
    static constexpr QPointF SHOULDER_R{88, -52};
    static constexpr QPointF NECK{0, -60};
    static constexpr double PALM_REACH_L = 195.0;
    static constexpr double PALM_REACH_R = 185.0;
    static constexpr double ARM_WIDTH = 0.9;
    static constexpr QPointF SLAB_IN_BODY{0, -212};
    static constexpr QPointF SEAM_START{-34, -206};
    static constexpr QPointF SEAM_STEP{17, -1.5};
    static constexpr int SEAM_POINTS = 6;
    static constexpr double NEEDLE_TIP = 74.0;
    static constexpr double STITCH_PERIOD = 1.5;
    static constexpr QPointF HAND_L_REST{-96, -196};
    static constexpr std::array<double, 3> HEAD_LOOK_ANGLES{-0.26, 0.0, 0.2};
    static constexpr std::array<double, 4> AURA_SPIN{0.16, -0.22, 0.28, -0.36};
    static constexpr std::array<double, 4> AURA_SCALES{1.62, 1.6, 1.44, 1.38};
    static constexpr double GEM_SCALE = 0.24;

    explicit NecromancerHeroPower(Element* parent = nullptr);

    // The stage names, 1 to 4.
    static QString stage_name(int stage);
    // How many of the 5 / 10 / 15 milestones a death count has reached.
    static int gems_for_deaths(int deaths);

    // Without animation (or off the screen) the gems follow at once; with it they light one at a
    // time, never while a soul flies. Always notifies deaths_changed.
    void set_deaths(int total, bool animate = true) override;
    int total_deaths() const override { return _total_deaths; }
    void set_power_stage(int stage, bool animate = true) override;
    int power_stage() const { return _power_stage; }
    int souls_in_flight() const override { return _souls_in_flight; }
    int gems_shown() const { return _gems_shown; }
    // The hover label's two lines.
    QString hover_text() const;
    QPointF gem_socket_global_position(int i) const;
    QPointF slab_global_position() const;
    bool show_hover_label = true;

    // A skull from the slab to the summon slot (infinite coordinates: no slot); the callback at
    // 0.88 s (0.54 s without a slot), the end at 1.12 s (0.78 s).
    Task<> cast_reanimate(QPointF slot, OnceCallback on_summoned) override;
    // Three stitches on the slab, then the skull into the hand; the callback at 0.91 s, the end at
    // 1.03 s.
    Task<> play_aberration_stitch_to_hand(QPointF hand, OnceCallback on_added) override;
    // A soul from a dead minion to the slab, standing for the death count `new_total_deaths`;
    // never waits and never makes the figure busy.
    void record_minion_death_from(QPointF minion, int new_total_deaths) override;

    double stitch_speed() const { return _stitch_speed; }
    double aura_alpha(int i) const { return _aura_alpha[size_t(i)]; }

signals:
    void stage_changed(int stage);
    void deaths_changed(int total);
    void action_finished();

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;

private:
    void look_up_parts();
    void pose_stitching(double dt);
    void pose_left_arm();
    void pose_slab_and_auras(double dt);
    void pose_gems(double dt);
    void pose_hover_label();
    void pose_tints(double dt);
    void light_gem(int i);
    void show_stage_at_once(int stage);
    void cross_fade(int from, int to);
    // Past the gate: the action's turning goal, the aim weight at 0.
    void begin_action(double goal);
    void finish_action();
    void abandon(OnceCallback& callback);
    SpriteElement* burst_at(const QPointF& at, double size, double seconds);
    SpriteElement* spawn_beam(const QPointF& from, const QPointF& to);
    Tween* flash_to(double slab, double figure, double seconds);
    Task<> fly_soul(QPointF minion, int new_total_deaths);

    Element* _auras[4] = {nullptr, nullptr, nullptr, nullptr};
    SpriteElement* _gems[3] = {nullptr, nullptr, nullptr};
    Element* _slab_anchor = nullptr;
    Element* _slab = nullptr;
    Element* _slab_glow = nullptr;
    Element* _stitch_glow = nullptr;
    Element* _stitch_anchor = nullptr;
    Element* _body = nullptr;
    PolylineElement* _thread = nullptr;
    Element* _left_arm = nullptr;
    Element* _left_arm_sprite = nullptr;
    Element* _right_arm = nullptr;
    Element* _right_arm_sprite = nullptr;
    Element* _needle = nullptr;
    Element* _needle_eye = nullptr;
    Element* _torso = nullptr;
    Element* _head = nullptr;
    Label* _label = nullptr;
    QImage _skull_picture;
    QImage _rift_picture;
    QImage _burst_picture;
    QImage _beam_picture;
    bool _entered = false;

    int _power_stage = 1;
    int _total_deaths = 0;
    int _souls_in_flight = 0;
    int _gems_shown = 0;
    std::array<double, 3> _gem_pop{1, 1, 1};
    double _gem_wait = 0.0;
    double _flash = 0.0;
    double _slab_flash = 0.0;
    double _stitch_phase = 0.0;
    int _stitch_index = 0;
    double _stitch_speed = 1.0;
    double _stitch_goal_speed = 1.0;
    double _stitch_spark = 0.0;
    std::array<double, 4> _aura_alpha{1, 0, 0, 0};
    std::array<double, 4> _aura_scale_k{1, 1, 1, 1};
    std::array<double, 4> _aura_spin_boost{1, 1, 1, 1};
};
