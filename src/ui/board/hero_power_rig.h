#pragma once
// What the hero power button and the match screen expect of a class figure (an animated medallion
// that takes the place of the button's mold). Each figure derives from this and offers the members
// marked for it; the others do nothing, so the host can call every member directly. The setters the
// button feeds from the player record are listed with the figures that use them.
#include "platform/scene/element.h"

#include <QJsonObject>
#include <QPointF>
#include <functional>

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
    // The invader: the centre of the valid target under the pointer, else a point at infinity.
    virtual void set_hover_target_resolver(std::function<QPointF()> resolver);
    // The Count: the holder of the clock's animation lock (push_animation_lock / pop_animation_lock).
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

    // The bishop's and the alchemist's level for an awakening count: 1 + awakening, within 1-3.
    static int level_for_awakening(int awakening);
    // The necromancer's stage: 4 when corrupted, else 3 from 10 deaths, 2 from 5, else 1.
    static int stage_for(int deaths, bool corrupted);

signals:
    // The Count: the number of relic sockets shown lit changed.
    void progress_changed(int count);
};
