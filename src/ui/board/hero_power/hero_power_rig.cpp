/*
 * Supplies the default behaviour of a class figure: setters that ignore their arguments, and
 * actions that skip the animation but still run their callbacks. A derived figure overrides what
 * it can show, while a caller may await an action either way and rely on the changes its callbacks
 * make. The static helpers at the end turn counts from the record into the level and stage numbers
 * that the setters take.
 */
#include "ui/board/hero_power/hero_power_rig.h"

#include <algorithm>

HeroPowerRig::HeroPowerRig(Element* parent) : Element(parent) {}

void HeroPowerRig::set_power_state(bool, bool) {}
void HeroPowerRig::hold_aim_at(const QPointF&, double) {}
void HeroPowerRig::set_hover_target_resolver(std::function<QPointF()>) {}
void HeroPowerRig::set_chess_clock(QObject*) {}
void HeroPowerRig::refresh_visual_state(int, int) {}
void HeroPowerRig::sync_shots(int) {}
void HeroPowerRig::set_power_level(int, bool) {}
void HeroPowerRig::set_ossain_mode(bool, bool) {}
void HeroPowerRig::set_corrupted_lich_mode(bool) {}
void HeroPowerRig::sync_souls(int, bool) {}
void HeroPowerRig::set_red_weed_intensity(int) {}
void HeroPowerRig::sync_active_potion(int, bool) {}
void HeroPowerRig::set_gems(int, bool, bool) {}
void HeroPowerRig::set_fungal_frost_mode(bool) {}
void HeroPowerRig::set_parasitized_count(int) {}
void HeroPowerRig::set_deaths(int, bool) {}
void HeroPowerRig::set_power_stage(int, bool) {}
void HeroPowerRig::sync_progress(const QJsonObject&, bool) {}

// Actions a figure does not offer show their impacts at once, so that nothing of the move is lost.
Task<> HeroPowerRig::aim_and_fire_at(QPointF, int, int) {
    // The co_return makes this body a coroutine, so the caller still gets a Task to await although
    // there is no turning or firing.
    co_return;
}
Task<> HeroPowerRig::reset_aim_forward() {
    co_return;
}
Task<> HeroPowerRig::aim_and_breathe_at(QPointF, OnceCallback on_centre_hit, OnceCallback on_splash_hit,
                                        QList<QPointF>) {
    // The centre lands before the splash, and the splash callback runs once even when the list of
    // splash points is empty.
    on_centre_hit();
    on_splash_hit();
    co_return;
}
Task<> HeroPowerRig::fire_arrow_at(QPointF, OnceCallback on_hit) {
    on_hit();
    co_return;
}
Task<> HeroPowerRig::fire_shot_barrage(QList<HitTarget> targets, bool, int, int) {
    // Impacts run in list order. The shot counts are ignored, so an override has to do the
    // counting itself.
    for (HitTarget& target : targets) {
        target.on_hit();
    }
    co_return;
}
Task<> HeroPowerRig::cast_restoring_blessing(QPointF, bool, OnceCallback on_apply) {
    on_apply();
    co_return;
}
Task<> HeroPowerRig::fire_purifying_beam(HitTarget primary, QList<HitTarget> adjacent,
                                         OnceCallback on_primary_killed, OnceCallback on_adjacent_killed) {
    // All impacts come before any death callback, so the deaths are reported on a board where
    // every hit has been applied.
    primary.on_hit();
    for (HitTarget& target : adjacent) {
        target.on_hit();
    }
    if (primary.will_die) {
        on_primary_killed();
    }
    // One callback covers all adjacent deaths: if two of three neighbours die it still runs once,
    // hence the break.
    for (const HitTarget& target : adjacent) {
        if (target.will_die) {
            on_adjacent_killed();
            break;
        }
    }
    co_return;
}
Task<> HeroPowerRig::cast_passo_de_ginga(QPointF, OnceCallback on_swap) {
    on_swap();
    co_return;
}
Task<> HeroPowerRig::cast_pact_sacrifice_minion(QPointF, QPointF, OnceCallback on_sacrifice,
                                                OnceCallback on_draw_and_summon) {
    // The cost comes before the gain, the same order as in the card-burning pact.
    on_sacrifice();
    on_draw_and_summon();
    co_return;
}
Task<> HeroPowerRig::cast_pact_burn_leftmost_card(QPointF, QPointF, OnceCallback on_burn,
                                                  OnceCallback on_draw_and_summon) {
    on_burn();
    on_draw_and_summon();
    co_return;
}
Task<> HeroPowerRig::fire_biological_harvest(QPointF, QPointF, int biomass, OnceCallback on_damage_hit,
                                             RepeatCallback on_biomass_arrived) {
    on_damage_hit();
    // Runs the arrival callback once per orb within the limits: a biomass of 6 gives four calls,
    // and 0 or a negative value gives none.
    for (int i = std::clamp(biomass, 0, 4); i > 0; --i) {
        on_biomass_arrived();
    }
    co_return;
}
Task<> HeroPowerRig::throw_active_potion(QPointF, OnceCallback on_hit) {
    on_hit();
    co_return;
}
Task<> HeroPowerRig::drink_active_potion(OnceCallback on_drink) {
    on_drink();
    co_return;
}
Task<> HeroPowerRig::brew_new_potion(int, bool) {
    co_return;
}
Task<> HeroPowerRig::cast_inoculate_spores(QPointF, QList<QPointF>, OnceCallback on_parasite_applied,
                                           OnceCallback on_neighbour_burst_damage,
                                           OnceCallback on_hosts_burst, std::optional<bool>) {
    on_parasite_applied();
    // The hosts burst before the neighbours take damage, although the parameters are listed the
    // other way round; keep this order when touching the signature.
    on_hosts_burst();
    on_neighbour_burst_damage();
    co_return;
}
Task<> HeroPowerRig::cast_reanimate(QPointF, OnceCallback on_summoned) {
    on_summoned();
    co_return;
}
Task<> HeroPowerRig::play_aberration_stitch_to_hand(QPointF, OnceCallback on_added) {
    on_added();
    co_return;
}
Task<> HeroPowerRig::cast_guarda_real(QPointF, OnceCallback on_summoned) {
    on_summoned();
    co_return;
}

// An awakening of 0 gives level 1 and 5 gives level 3; a negative count still gives 1.
int HeroPowerRig::level_for_awakening(int awakening) {
    return std::clamp(1 + awakening, 1, 3);
}

// Corruption is tested first and overrides the count: 0 deaths with corruption is stage 4, while 9
// deaths without it is stage 2.
int HeroPowerRig::stage_for(int deaths, bool corrupted) {
    if (corrupted) {
        return 4;
    }
    if (deaths >= 10) {
        return 3;
    }
    return deaths >= 5 ? 2 : 1;
}
