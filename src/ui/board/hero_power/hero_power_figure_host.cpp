/*
 * Decides for each kind whether its class figure exists, whether it is visible and what it is
 * told. set_mode makes the figure and keeps its shown flag, feed turns the player record and the
 * facts into calls on the figure, and place_shown fits the one that shown() picks into the button.
 * Arrays indexed by kind tie the steps together: a guarded pointer, the shown flag, and the synced
 * flag that tells feed whether a change may animate. set_mode has to come first, because feed and
 * place_shown return at once where there is no figure.
 */
#include "ui/board/hero_power/hero_power_figure_host.h"

#include "platform/json.h"
#include "platform/scene/element.h"
#include "platform/scene/element_templates.h"

#include <algorithm>

HeroPowerFigureHost::HeroPowerFigureHost(Element* host) : QObject(host), _host(host) {}

// Stricter than the shown flag alone: the guarded pointer reads null once the figure is destroyed,
// and a figure outside the scene or queued for deletion does not count either.
bool HeroPowerFigureHost::has_figure(Kind kind) const {
    const HeroPowerRig* f = _figures[index_of(kind)];
    return _shown[index_of(kind)] && f && f->is_in_scene() && !f->is_queued_for_deletion();
}

// Tests the pointer as well as the flag, so a figure destroyed while its flag is still set is
// passed over.
HeroPowerFigureHost::Kind HeroPowerFigureHost::shown() const {
    for (const Kind kind : HeroPowerRigSelection::decision_order()) {
        if (_shown[index_of(kind)] && _figures[index_of(kind)]) {
            return kind;
        }
    }
    return Kind::None;
}

void HeroPowerFigureHost::set_mode(Kind kind, bool enabled, bool local_bottom) {
    const int i = index_of(kind);
    // An existing figure is reused. One that was destroyed reads as null here, so the next
    // enabling call makes a new one.
    if (enabled && !_figures[i]) {
        const QString name = HeroPowerRigSelection::template_name(kind);
        Element* made = ElementTemplates::instance().instantiate(name);
        auto* made_figure = qobject_cast<HeroPowerRig*>(made);
        if (made && !made_figure) {
            delete made; // a template of that name that does not make a figure
        }
        if (made_figure) {
            made_figure->set_z_index(FIGURE_Z);
            // Must be written before add_child, because the figure takes its facing from this
            // field on entering the scene.
            made_figure->is_local_bottom_player = local_bottom;
            _host->add_child(made_figure, name);
            // Stored before the signal goes out, so that a listener asking for figure(kind)
            // already finds it.
            _figures[i] = made_figure;
            emit figure_made(kind, made_figure);
        }
    }
    HeroPowerRig* f = _figures[i];
    _shown[i] = enabled && f;
    if (f) {
        f->set_visible(_shown[i]);
        // A hidden figure is not turned; a side that changed meanwhile is caught up at its next
        // showing.
        if (_shown[i] && f->is_local_bottom_player != local_bottom) {
            f->set_facing(local_bottom);
        }
    }
    // Forgetting the sync on hiding makes the first feed after a new showing set the state without
    // animation, instead of playing every change missed in between.
    if (HeroPowerRigSelection::has_sync_flag(kind) && !_shown[i]) {
        _synced[i] = false;
    }
}

void HeroPowerFigureHost::feed(Kind kind, const QJsonObject& player,
                               const HeroPowerRigSelection::Facts& facts, bool interactive, int active_elixir,
                               int drunk_mask) {
    const int i = index_of(kind);
    HeroPowerRig* figure = _figures[i];
    if (!figure) {
        return;
    }
    const QJsonObject& counters = facts.counters;
    const bool used = Json::get_bool(player, u"hero_power_used_this_turn");
    // A used power is not ready even if the record still calls it usable.
    const bool ready = interactive && Json::get_bool(player, u"hero_power_usable") && !used;
    const bool synced = _synced[i];
    switch (kind) {
    case Kind::DeckCannon:
        figure->refresh_visual_state(Json::get_int(counters, u"DECK_CANNON_DAMAGE", 1),
                                     Json::get_int(counters, u"DECK_CANNON_SHOTS", 1));
        break;
    case Kind::Dragon:
        break;
    case Kind::Hunter:
    case Kind::Ginga:
        figure->set_power_state(ready, used);
        break;
    case Kind::Tactical:
        figure->set_power_state(ready, used);
        figure->sync_shots(Json::get_int(counters, u"TIROS"));
        break;
    case Kind::Bishop: {
        // Either the orixa id or a passive power whose name contains "Feixe" selects this mode; in
        // it the figure is told neither ready nor used.
        const bool ossain = Json::get_string(player, u"orixa_id") == QLatin1String("orixa_ossain") ||
                            (facts.power_type == QLatin1String("PASSIVE") &&
                             facts.power_name.contains(QLatin1String("Feixe")));
        figure->set_power_state(ready && !ossain, used && !ossain);
        figure->set_power_level(
            HeroPowerRig::level_for_awakening(Json::get_int(counters, u"AWAKENING_LEVEL")), synced);
        figure->set_ossain_mode(ossain, synced);
        break;
    }
    case Kind::Warlock:
        figure->set_power_state(ready, used);
        figure->set_corrupted_lich_mode(facts.corrupted);
        figure->sync_souls(Json::get_int(player, u"soul_fragments"), synced);
        break;
    case Kind::Invader:
        figure->set_power_state(ready, used);
        figure->set_red_weed_intensity(
            HeroPowerRigSelection::count_red_weed(Json::get_array(player, u"board")));
        break;
    case Kind::Alchemist: {
        // The record's own key wins when present, even if false: stone_forged false with a
        // STONE_FORGED counter of 1 gives no stone.
        const bool stone = player.contains(QLatin1String("stone_forged"))
                               ? Json::get_bool(player, u"stone_forged")
                               : Json::get_int(counters, u"STONE_FORGED") > 0;
        figure->set_power_state(ready, used);
        figure->sync_active_potion(active_elixir, synced);
        figure->set_gems(drunk_mask, stone, synced);
        figure->set_power_level(
            HeroPowerRig::level_for_awakening(Json::get_int(counters, u"AWAKENING_LEVEL")), synced);
        break;
    }
    case Kind::Spore:
        figure->set_power_state(ready, used);
        figure->set_fungal_frost_mode(facts.corrupted);
        figure->set_parasitized_count(std::max(0, Json::get_int(counters, u"PARASITADOS_CAMPO")));
        break;
    case Kind::Necro: {
        const int deaths = Json::get_int(counters, u"NEC_DEATHS");
        figure->set_power_state(ready, used);
        // Rising deaths are the match screen's: it flies a soul from each dying minion.
        if (!synced || deaths < figure->total_deaths()) {
            // Reached on the first feed or when the count fell: a figure at 6 is set to 4 by a
            // record of 4, but stays at 6 for a record of 7.
            figure->set_deaths(deaths, false);
        }
        // The stage follows the record, not the number the figure shows, so it can be ahead while
        // a soul is still flying.
        figure->set_power_stage(HeroPowerRig::stage_for(deaths, facts.corrupted), synced);
        break;
    }
    case Kind::Count:
        figure->set_power_state(ready, used);
        // The last argument is allow_increase, not animate: the first feed may light relic
        // sockets, later ones may not.
        figure->sync_progress(Json::get_object(player, u"conde_progress"), !synced);
        break;
    case Kind::None:
        break;
    }
    // Set after the switch, so that all calls of the first feed see synced as false.
    if (HeroPowerRigSelection::has_sync_flag(kind)) {
        _synced[i] = true;
    }
}

void HeroPowerFigureHost::place_shown(const QSizeF& working) {
    const Kind kind = shown();
    HeroPowerRig* f = _figures[index_of(kind)];
    if (!f) {
        return;
    }
    double diameter =
        kind == Kind::DeckCannon ? HeroPowerRigSelection::DECK_CANNON_BASE_DIAMETER : f->medallion_diameter();
    if (diameter <= 0) {
        diameter = 330.0; // a figure that forgot its diameter still fits the button
    }
    f->set_position(working.width() / 2, working.height() / 2);
    // A working area of 148 by 144 and a diameter of 330 give 0.92 * 144 / 330, a scale of about
    // 0.40.
    f->set_scale(0.92 * std::min(working.width(), working.height()) / diameter);
}
