/*
 * Keeps what the game wants apart from what is on screen, so that changes can be animated. The
 * wanted side is the potion target, gem mask, forged flag and power level; the shown side is the
 * active potion, lit gems, stone flag and aura arrays, which catch up through brews, tweens and
 * the frame step. Actions never move parts of the figure directly: they change weights, and pose()
 * combines those into the arms, flask and tint. The read-only accessors expose both sides.
 */
#pragma once
// The alchemist's animated medallion: a figure behind a cauldron that stirs with its right arm and
// holds the flask of the active elixir in its left hand, five gems for the elixirs already used,
// an aura for the power's level and the philosopher stone's celebration. It throws the flask at a
// target, drinks it, and brews the next elixir, which it also does by itself after half a second
// of idleness when an elixir change was not announced.
#include "ui/rigs/alchemist/potion_type.h"
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <array>

class SpriteElement;

class AlchemistHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    static constexpr const char* TEMPLATE_NAME = "AlchemistHeroPower";
    static constexpr const char* FOLDER = "assets/hero_power/alchemist/";
    static constexpr const char* SPLASH_PICTURE = "assets/hero_power/alchemist/vfx_potion_splash.png";
    static constexpr const char* GEM_PICTURE = "assets/hero_power/alchemist/vfx_philosopher_gem.png";

    static constexpr double MEDALLION_DIAMETER = 330.0;
    static constexpr double RIG_SCALE = 0.55;
    // Shoulder, hand and cauldron points share the body's frame, in which negative y is up.
    static constexpr QPointF SHOULDER_L{-96, -8};
    static constexpr QPointF SHOULDER_R{96, -8};
    static constexpr QPointF NECK{0, -30};
    // Arm lengths at a vertical scale of 1. The arm sprites are scaled by the wanted reach divided
    // by these, so they have to match the pictures.
    static constexpr double PALM_REACH = 175.0;
    static constexpr double FIST_REACH = 183.0;
    static constexpr double LADLE_REACH = 175.0;
    static constexpr double LADLE_SCALE = 0.42;
    static constexpr double ARM_WIDTH = 0.92;
    static constexpr QPointF CAULDRON_IN_BODY{40, -205};
    static constexpr double STIR_RADIUS = 26.0;
    static constexpr QPointF HAND_REST{-122, -150};
    static constexpr QPointF HAND_AIM{-74, -172};
    static constexpr QPointF HAND_DIP{14, -186};
    static constexpr QPointF HAND_WINDUP{-150, -86};
    static constexpr QPointF HAND_RELEASE{-40, -196};
    static constexpr QPointF HAND_DRINK{-22, -74};
    static constexpr QPointF PALM_IN_ARM{-5, -175};
    static constexpr double POTION_SCALE = 0.5;
    static constexpr double SWIRL_SCALE = 0.44;
    static constexpr double SWIRL_IDLE_ALPHA = 0.35;
    static constexpr double GEM_SCALE = 0.2;
    static constexpr std::array<double, 3> HEAD_LOOK_ANGLES{-0.28, 0.0, 0.22};
    static constexpr std::array<double, 3> AURA_SPIN{0.18, -0.24, 0.3};
    static constexpr std::array<double, 3> AURA_SCALES{1.66, 1.6, 1.42};
    static constexpr double GEM_INTERVAL = 0.16;
    static constexpr double SELF_BREW_WAIT = 0.5;

    explicit AlchemistHeroPower(Element* parent = nullptr);

    static QColor color_of(int index);
    static int clamp_potion(int index);
    QColor potion_color(int index) const override { return color_of(index); }

    // Intake.
    void sync_active_potion(int index, bool animate = true) override;
    void set_gems(int mask, bool forged, bool animate = true) override;
    void set_power_level(int level, bool animate = true) override;

    // Actions.
    Task<> throw_active_potion(QPointF target, OnceCallback on_hit) override;
    Task<> drink_active_potion(OnceCallback on_drink = {}) override;
    // Pass reserved as true only for a brew announced through reserve_brew(), since it takes one
    // reservation back.
    Task<> brew_new_potion(int elixir_index, bool reserved) override;
    // Holds back the self-started brew until the announced one runs. Each call needs its own
    // reserved brew, or the count stays above 0 and the figure no longer brews by itself.
    void reserve_brew() override { ++_reserved_brews; }

    int active_potion() const override { return _active_potion; }
    int pending_potion() const { return _potion_target; }
    int reserved_brews() const { return _reserved_brews; }
    int power_level() const { return _power_level; }
    int gems_mask() const { return _gems_mask; }
    int gems_shown() const { return _gem_shown; }
    bool stone_forged() const { return _stone_forged; }
    bool stone_shown() const { return _stone_shown; }
    bool is_casting() const { return _casting; }
    QColor swirl_colour() const { return _swirl_colour; }
    double potion_k() const { return _potion_k; }
    // The index is the level minus one, 0 to 2, and is not checked.
    double aura_alpha(int i) const { return _aura_alpha[size_t(i)]; }
    double aura_scale_factor(int i) const { return _aura_scale[size_t(i)]; }
    double weight_windup() const { return _windup; }
    double weight_drink() const { return _drink; }
    // The ladle's bowl in the body's frame (it circles the cauldron).
    QPointF bowl_point() const { return _bowl; }

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;

private:
    struct Parts;

    void look_up_parts();
    void apply_potion_now(int index);
    void apply_levels_now();
    void play_level_change(int old_level, int new_level);
    void light_gem(int i);
    void celebrate_stone();
    void splash(const QPointF& global, const QColor& colour, double size);
    Tween& weight(Tween& tween, double AlchemistHeroPower::*member, double to, double seconds);
    Task<> close_action();

    void pose_arms(double dt);
    void pose_auras(double dt);
    void pose_gems(double dt);
    void check_pending(double dt);
    void pose_tint();

    // Parts of the template, looked up on entering.
    SpriteElement* _base = nullptr;
    Element* _auras_layer = nullptr;
    std::array<SpriteElement*, 3> _auras{};
    Element* _gems_layer = nullptr;
    std::array<SpriteElement*, 5> _gems{};
    Element* _cauldron = nullptr;
    SpriteElement* _swirl = nullptr;
    Element* _body = nullptr;
    SpriteElement* _torso = nullptr;
    Element* _head = nullptr;
    Element* _left_arm = nullptr;
    SpriteElement* _left_arm_sprite = nullptr;
    Element* _potion_anchor = nullptr;
    SpriteElement* _potion_glow = nullptr;
    SpriteElement* _potion = nullptr;
    Element* _right_arm = nullptr;
    SpriteElement* _right_arm_sprite = nullptr;
    Element* _ladle = nullptr;

    QImage _splash_picture;
    QImage _gem_picture;

    int _active_potion = 0;
    int _power_level = 1;
    int _gems_mask = 0;
    bool _stone_forged = false;

    // Bit mask of the gems already lit; it trails _gems_mask while new ones pop in.
    int _gem_shown = 0;
    // Size factor for each gem, 1 at rest, multiplied into its scale on each pose.
    std::array<double, 5> _gem_pop{1, 1, 1, 1, 1};
    double _gem_wait = 0.0;
    bool _stone_shown = false;

    // Pose weights, 0 at rest and 1 when the pose is fully taken. Tweens drive them and
    // pose_arms() blends the hand positions by them.
    double _dip = 0.0;
    double _windup = 0.0;
    double _release = 0.0;
    double _drink = 0.0;
    double _flash = 0.0;
    // Size of the held flask: 0 after a throw or a drink, briefly above 1 when a new one pops up,
    // 1 at rest.
    double _potion_k = 1.0;
    double _potion_tilt = 0.0;
    double _stir_phase = 0.0;
    double _stir_speed = 2.2;
    // The speed that _stir_speed is smoothed towards, in radians per second. A brew raises it to
    // 11 and then returns it to 2.2.
    double _stir_goal_speed = 2.2;
    double _swirl_alpha = SWIRL_IDLE_ALPHA;
    double _swirl_boost = 0.0;
    QColor _swirl_colour;
    QColor _swirl_goal_colour;
    double _swirl_blend_time = -1.0; // seconds into a brew's colour blend, -1 when none
    QPointF _bowl;

    std::array<double, 3> _aura_alpha{1, 0, 0};
    std::array<double, 3> _aura_scale{1, 1, 1};
    std::array<double, 3> _aura_spin{1, 1, 1};

    bool _casting = false;
    // -1 until an elixir is first requested, which keeps check_pending() from brewing.
    int _potion_target = -1;
    int _reserved_brews = 0;
    // Seconds left until the figure brews by itself; refilled whenever there is nothing to brew or
    // the figure is not free.
    double _pending_wait = SELF_BREW_WAIT;
};
