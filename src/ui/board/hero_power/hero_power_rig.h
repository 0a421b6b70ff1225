#pragma once
// What the hero power button and the match screen expect of a class figure (an animated medallion
// that takes the place of the button's mold). Each figure derives from this and offers the members
// marked for it; the others do nothing (an action not offered shows its impacts at once), so the
// hosts can call every member directly. The setters the button feeds from the player record and
// the actions the match screen plays are listed with the figures that use them. Points are in
// screen coordinates; a point with infinite coordinates stands for no point.
#include "platform/scene/element.h"
#include "platform/time/once_callback.h"
#include "platform/time/repeat_callback.h"
#include "platform/time/task.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <limits>
#include <optional>

// A target handed to a figure's action: its centre in screen coordinates, the impact to show
// there, and whether it dies from the hit (the bishop's beam).
struct HitTarget {
    QPointF pos;
    OnceCallback on_hit;
    bool will_die = false;
};

class HeroPowerRig : public Element {
    Q_OBJECT
public:
    explicit HeroPowerRig(Element* parent = nullptr);

    // The side the figure belongs to (the viewer's, at the bottom). The button writes it before the
    // figure enters the screen; on entering, the figure faces that side.
    bool is_local_bottom_player = true;
    // Records the side; a figure that turns rests at rotation 0 for the bottom side and π for the top.
    virtual void set_facing(bool bottom_player) { is_local_bottom_player = bottom_player; }
    // The drawn medallion's diameter in the figure's own pixels at scale 1 (330 or 331); 0 for the
    // deck cannon, which declares none.
    virtual double medallion_diameter() const { return 0.0; }
    // The figure's own ready and used look (all but the deck cannon and the dragon).
    virtual void set_power_state(bool usable, bool used);

    // Aimed powers (hunter, bishop, ginga, warlock, invader, alchemist, spore sovereign,
    // necromancer), driven by the match screen's targeting.
    virtual void begin_manual_aim() {}
    virtual void cancel_manual_aim() {}
    virtual void hold_aim_at(const QPointF& target_global_pos, double timeout = 2.5);
    virtual bool is_aiming() const { return false; }
    // The point manual aim follows instead of the pointer while its coordinates are finite (tests,
    // demonstrations); the match screen leaves it at infinity.
    QPointF mouse_override{std::numeric_limits<qreal>::infinity(), std::numeric_limits<qreal>::infinity()};
    // A box in the host's coordinates that the figure's hover label keeps clear of (the
    // necromancer's death counter on the button's rim); empty for none.
    QRectF hover_label_keep_clear;
    // The invader: the centre of the valid target under the pointer, else a point at infinity.
    virtual void set_hover_target_resolver(std::function<QPointF()> resolver);
    // The Count: the holder of the clock's animation lock, an object that is also an
    // AnimationLockHolder (anything else, or null, leaves the actions unlocked).
    virtual void set_chess_clock(QObject* holder);

    // Deck cannon.
    virtual void refresh_visual_state(int damage, int shots);
    // Tactical master.
    virtual void sync_shots(int n);
    // Bishop and alchemist.
    virtual void set_power_level(int level, bool animate = true);
    // Bishop.
    virtual void set_ossain_mode(bool enabled, bool animate = false);
    // Warlock.
    virtual void set_corrupted_lich_mode(bool enabled);
    virtual void sync_souls(int count, bool animate = true);
    // Invader.
    virtual void set_red_weed_intensity(int count);
    // Alchemist.
    virtual void sync_active_potion(int index, bool animate = true);
    virtual void set_gems(int mask, bool forged, bool animate = true);
    // Spore sovereign.
    virtual void set_fungal_frost_mode(bool enabled);
    virtual void set_parasitized_count(int count);
    // Necromancer.
    virtual void set_deaths(int total, bool animate = true);
    virtual int total_deaths() const { return 0; }
    virtual void set_power_stage(int stage, bool animate = true);
    // The Count: the quest progress record; without allow_increase no dark relic socket lights.
    virtual void sync_progress(const QJsonObject& progress, bool allow_increase = true);
    virtual int shown_count() const { return 0; }

    // True while an action runs (no host asks; the figures order their own actions).
    virtual bool is_busy() const { return false; }

    // Actions. Awaited ones complete when the animation has ended; each callback is called once,
    // at its impact.
    // Deck cannon (the match screen fires one shot after another).
    virtual Task<> aim_and_fire_at(QPointF target, int damage, int shot_index);
    // Turns the turret back to rest; completes when it is there.
    virtual Task<> reset_aim_forward();
    // Dragon.
    virtual Task<> aim_and_breathe_at(QPointF centre, OnceCallback on_centre_hit, OnceCallback on_splash_hit,
                                      QList<QPointF> splash_points);
    // Hunter.
    virtual Task<> fire_arrow_at(QPointF target, OnceCallback on_hit);
    virtual void pulse_recharge() {}
    // Tactical master.
    virtual Task<> fire_shot_barrage(QList<HitTarget> targets, bool consume_shots, int start_count,
                                     int final_count);
    virtual int shots_count() const { return 0; }
    // Bishop.
    virtual Task<> cast_restoring_blessing(QPointF target, bool full_health_overheal, OnceCallback on_apply);
    virtual Task<> fire_purifying_beam(HitTarget primary, QList<HitTarget> adjacent,
                                       OnceCallback on_primary_killed, OnceCallback on_adjacent_killed);
    virtual void flash_halo_at(QPointF) {}
    // Ginga.
    virtual Task<> cast_passo_de_ginga(QPointF target, OnceCallback on_swap);
    // Warlock.
    virtual Task<> cast_pact_sacrifice_minion(QPointF ally, QPointF imp, OnceCallback on_sacrifice,
                                              OnceCallback on_draw_and_summon);
    virtual Task<> cast_pact_burn_leftmost_card(QPointF card, QPointF imp, OnceCallback on_burn,
                                                OnceCallback on_draw_and_summon);
    virtual void harvest_soul_from(QPointF, int) {}
    virtual void consume_souls(int, QPointF) {}
    virtual int soul_fragments() const { return 0; }
    // Warlock and necromancer.
    virtual int souls_in_flight() const { return 0; }
    // Invader: the arrival callback runs once per orb (0 to 4).
    virtual Task<> fire_biological_harvest(QPointF target, QPointF hand, int biomass,
                                           OnceCallback on_damage_hit, RepeatCallback on_biomass_arrived);
    // Alchemist.
    virtual Task<> throw_active_potion(QPointF target, OnceCallback on_hit);
    virtual Task<> drink_active_potion(OnceCallback on_drink = {});
    virtual Task<> brew_new_potion(int elixir_index, bool reserved);
    virtual void reserve_brew() {}
    virtual int active_potion() const { return 0; }
    // The colour of an elixir (the damage number of a throw is shown in it).
    virtual QColor potion_color(int) const { return QColor(Qt::white); }
    // Spore sovereign: the hooks come in the order applied, hosts burst, neighbour damage; without a
    // cryogenic choice the cast follows the frost mode at the call.
    virtual Task<> cast_inoculate_spores(QPointF target, QList<QPointF> hosts,
                                         OnceCallback on_parasite_applied,
                                         OnceCallback on_neighbour_burst_damage, OnceCallback on_hosts_burst,
                                         std::optional<bool> cryogenic = std::nullopt);
    virtual void play_mycelium_buff_propagation(QPointF, QList<QPointF>) {}
    // Necromancer.
    virtual Task<> cast_reanimate(QPointF slot, OnceCallback on_summoned);
    virtual Task<> play_aberration_stitch_to_hand(QPointF hand, OnceCallback on_added);
    virtual void record_minion_death_from(QPointF, int) {}
    // The Count. No caller needs to wait: the figure orders its own actions and holds the clock's
    // lock; the guard can still be awaited.
    virtual void cast_banquete_de_sangue(QList<QPointF>) {}
    virtual Task<> cast_guarda_real(QPointF target, OnceCallback on_summoned);
    virtual void cast_sussurro_das_sombras() {}
    virtual void activate_relic(int, QPointF) {}
    virtual void trigger_pacto_de_eternidade(QPointF, QPointF) {}
    virtual int first_unlit_summoned(const QJsonObject&) const { return -1; }
    // The relic slot of a devotee card, or -1.
    virtual int devotee_relic_index(const QString&) const { return -1; }

    // The bishop's and the alchemist's level for an awakening count: 1 + awakening, within 1-3.
    static int level_for_awakening(int awakening);
    // The necromancer's stage: 4 when corrupted, else 3 from 10 deaths, 2 from 5, else 1.
    static int stage_for(int deaths, bool corrupted);

signals:
    // The Count: the number of relic sockets shown lit changed.
    void progress_changed(int count);
    // Deck cannon.
    void shot_fired(int shot_index);
    void shot_impact(int shot_index, QPointF point, int damage);
};
