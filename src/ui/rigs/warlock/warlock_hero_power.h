#pragma once
// The warlock's animated medallion: a hooded figure with a floating grimoire and a crystal staff
// before a blood pact circle, five soul slots on the base that follow the player's soul fragments
// (souls fly in from dying minions and out when spent), a cold lich palette when corrupted, and
// the two blood pact rituals: sacrificing an ally or burning the leftmost card.
#include "ui/rigs/frame/hero_power_figure.h"

#include <QImage>
#include <QPointF>
#include <QVector4D>
#include <array>

class WarlockHeroPower : public HeroPowerFigure {
    Q_OBJECT
public:
    static constexpr const char* FOLDER = "assets/hero_power/warlock/";
    static constexpr const char* ORB_TEX = "assets/hero_power/warlock/vfx_soul_orb.png";
    static constexpr const char* CIRCLE_TEX = "assets/hero_power/warlock/vfx_blood_pact_circle.png";
    static constexpr const char* TENDRIL_TEX = "assets/hero_power/warlock/vfx_soul_drain_tendril.png";
    static constexpr const char* BURST_TEX = "assets/hero_power/warlock/vfx_abyssal_burst.png";
    static constexpr const char* BURN_CARD_TEX = "assets/hero_power/warlock/vfx_burning_card.png";
    static constexpr double MEDALLION_DIAMETER = 330.0;
    static constexpr int MAX_SOULS = 5;
    static constexpr QPointF SHOULDER_L{-92, -36};
    static constexpr QPointF SHOULDER_R{92, -36};
    static constexpr QPointF NECK{0, -58};
    static constexpr QPointF HAND_TIP{-24, -212};
    static constexpr QPointF STAFF_GRIP{22, -181};
    static constexpr double ARM_L_REST = 0.25;
    static constexpr double ARM_R_REST = -0.2;
    static constexpr double ARM_LEN = 0.82;
    static constexpr QPointF GRIMOIRE_FROM_HAND{2, 20};
    static constexpr double ORB_SLOT_SCALE = 0.24;
    static constexpr double CIRCLE_SCALE = 1.05;
    static constexpr double RIG_SCALE = 0.6;
    static constexpr std::array<double, 3> HEAD_LOOK_ANGLES{-0.3, 0.0, 0.3};

    explicit WarlockHeroPower(Element* parent = nullptr);

    // A colour through the lich palette (red × 0.6375, green × 1.08, blue × 1.32) while it is on.
    QVector4D effect_tint(const QVector4D& colour) const;

    void set_corrupted_lich_mode(bool enabled) override;
    bool is_corrupted_lich() const { return _lich; }
    void sync_souls(int count, bool animate = true) override;
    void harvest_soul_from(QPointF dead_minion, int new_soul_count) override;
    void consume_souls(int amount, QPointF target) override;
    int soul_fragments() const override { return _souls; }
    int souls_in_flight() const override { return _soul_flights; }
    int soul_target() const { return _soul_target; }
    QPointF slot_global_position(int i) const;
    double circle_alpha() const { return _circle_alpha; }
    double circle_strength() const { return _circle_a; }

    // The sacrifice: the tribute callback at 0.42 s, the summon at 0.50 s, the end at 0.90 s.
    Task<> cast_pact_sacrifice_minion(QPointF ally, QPointF imp, OnceCallback on_sacrifice,
                                      OnceCallback on_draw_and_summon) override;
    // The burn: the card burning from 0.16 s, the tribute at 0.30 s, the summon at 0.52 s, the end
    // at 0.92 s.
    Task<> cast_pact_burn_leftmost_card(QPointF card, QPointF imp, OnceCallback on_burn,
                                        OnceCallback on_draw_and_summon) override;

signals:
    void souls_changed(int count);
    void ritual_finished();

protected:
    void create_sounds() override;
    void apply_initial_state() override;
    void pose(double dt) override;

private:
    struct Slot {
        Element* slot = nullptr;
        Element* orb = nullptr;
        Element* glow = nullptr;
    };
    void look_up_parts();
    void pose_arms(double b);
    void pose_grimoire(double dt);
    void pose_circle(double dt);
    void pose_slots(double dt);
    void pose_tint();
    void show_slots_at_once();
    void light_slot(int i);
    void dim_slot(int i);
    void pulse_grimoire(double to, double up, double down);
    Task<> fly_harvest(QPointF from, int goal);
    Task<> fly_consume(int amount, QPointF target);
    SpriteElement* spawn_tendril(Element* marker, const QPointF& to, double grow);
    void abyssal_burst(const QPointF& at, double from, double to);
    // The summon phase: the turn toward the imp's spot, then (after its check) the burst there.
    void begin_summon(const QPointF& imp, const QPointF& previous);
    void summon(const QPointF& imp, OnceCallback& on_summon);
    void end_ritual_pose();

    Slot _slots[MAX_SOULS];
    Element* _circle = nullptr;
    Element* _torso = nullptr;
    Element* _left_arm = nullptr;
    Element* _left_arm_sprite = nullptr;
    Element* _hand = nullptr;
    Element* _right_arm = nullptr;
    Element* _right_arm_sprite = nullptr;
    Element* _staff = nullptr;
    Element* _crystal = nullptr;
    Element* _grimoire = nullptr;
    Element* _grimoire_sprite = nullptr;
    Element* _head = nullptr;
    QImage _orb_picture;
    QImage _circle_picture;
    QImage _tendril_picture;
    QImage _burst_picture;
    QImage _card_picture;

    bool _lich = false;
    int _souls = 0;
    int _soul_target = 0;
    int _soul_flights = 0;
    double _reconcile_wait = 0.0;
    std::array<double, MAX_SOULS> _slot_pop{1, 1, 1, 1, 1};
    double _circle_a = 0.0;
    double _reach_l = 0.0;
    double _pull_l = 0.0;
    double _thrust_r = 0.0;
    double _flash = 0.0;
    double _grim_pulse = 1.0;
    double _circle_alpha = 0.0;
    double _circle_spin = 0.0;
};
