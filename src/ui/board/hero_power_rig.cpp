/*
 * Gives the optional setters empty bodies, so a figure overrides just those it reacts to, and
 * turns match counts into the level and stage numbers that figures show.
 */
#include "ui/board/hero_power_rig.h"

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

int HeroPowerRig::level_for_awakening(int awakening) {
    // An awakening of 0 gives 1 and an awakening of 4 gives 5, cut to 3; a negative count is
    // raised to 1.
    return std::clamp(1 + awakening, 1, 3);
}

int HeroPowerRig::stage_for(int deaths, bool corrupted) {
    if (corrupted) {
        return 4;
    }
    // Tested from the higher threshold down, since 10 deaths would also pass the test for 5.
    if (deaths >= 10) {
        return 3;
    }
    return deaths >= 5 ? 2 : 1;
}
