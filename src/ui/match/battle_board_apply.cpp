// The snapshot pump and the one fixed order in which a snapshot is applied.
#include "core/game_session.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/match/battle_board.h"

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

const QColor VICTORY_GREEN{0x6B, 0xE3, 0x8A};
const QColor DEFEAT_RED{0xFF, 0x6B, 0x5E};

QString reward_text(const QJsonObject& reward) {
    QStringList lines;
    lines << (R::get_bool(reward, K::StoryReward, u"first_time_clear") ? QStringLiteral("PRIMEIRA VITÓRIA!")
                                                                       : QStringLiteral("Vitória Repetida")) +
                 QStringLiteral(" (+%1 Ouro · +%2 XP · Nível %3 · Total: %4 Ouro)")
                     .arg(R::get_int(reward, K::StoryReward, u"gold_awarded"))
                     .arg(R::get_int(reward, K::StoryReward, u"xp_awarded"))
                     .arg(R::get_int(reward, K::StoryReward, u"new_level"))
                     .arg(R::get_int(reward, K::StoryReward, u"new_total_gold"));
    for (const QString& name : R::unlocked_card_names(reward)) {
        lines << QStringLiteral("Carta Desbloqueada: %1").arg(name);
    }
    const QString title = R::get_string(reward, K::StoryReward, u"unlocked_title");
    if (!title.isEmpty()) {
        lines << QStringLiteral("Título Conquistado: \"%1\"").arg(title);
    }
    if (R::get_bool(reward, K::StoryReward, u"campaign_completed")) {
        lines << QStringLiteral("★ CAMPANHA CONCLUÍDA! ★");
    }
    return lines.join(u'\n');
}

} // namespace

void BattleBoard::_on_state_updated(const QJsonObject& snapshot) {
    _pending_states.append(snapshot);
    if (_state_pump_busy) {
        return; // the running pump reaches it
    }
    _pump_states();
}

Task<void> BattleBoard::_pump_states() {
    _state_pump_busy = true;
    while (!_pending_states.isEmpty()) {
        const QJsonObject next = _pending_states.takeFirst();
        if (is_in_scene() && !_state.isEmpty() && R::match_id(next) == R::match_id(_state)) {
            co_await _play_secret_reveals(next);
        }
        _apply_state(next);
    }
    _state_pump_busy = false;
}

void BattleBoard::_apply_state(const QJsonObject& snapshot) {
    // Without a viewer and both players there is no side to draw: the screen stays as it was.
    if (snapshot.isEmpty() || !R::has_two_players(snapshot)) {
        return;
    }
    _resume_watch.match_seen(); // the server still holds a match for this screen
    const PreUpdateVisuals visuals = _snapshot_combat_visuals();
    if (R::match_id(snapshot) != R::match_id(_state)) {
        _target_answers.restart(); // nothing asked in another match is answered in this one
    }
    _state = snapshot;
    _end_turn_sent = false;
    _applying_state = true;
    _cancel_pending_interaction();
    _applying_state = false;
    Sides sides;
    sides.viewer = R::viewer_index(snapshot);
    sides.opponent = 1 - sides.viewer;
    sides.me = R::player(snapshot, sides.viewer);
    sides.opp = R::player(snapshot, sides.opponent);
    sides.is_my_turn = R::is_viewer_turn(snapshot);

    _apply_header();
    _apply_enemy_side_panel(sides);
    _apply_story_banner();
    _rebuild_enemy_hand(sides);
    _update_hero_ui(sides.opp, false);
    _update_hero_ui(sides.me, true);
    _sync_quest_secret_huds(sides);
    _apply_turn(sides);
    _apply_own_side_panel(sides);
    _apply_counters(sides);
    _apply_synergy(sides);
    _sync_class_trackers(sides);
    _sync_clock(sides);
    _sync_objective_panels();
    _queue_arena_layout();
    _process_attack_events(visuals);
    _process_hero_power_events();
    _rebuild_board_row(_enemy_board_row, R::board(sides.opp), false);
    _rebuild_board_row(_player_board_row, R::board(sides.me), true);
    _apply_choice(sides);
    _rebuild_player_hand(R::hand(sides.me));
    _sync_placement_controls();
    _process_card_draw_events(sides);
    _process_shot_and_condition_events(visuals, sides);
    _sync_class_events(visuals, sides);
    _process_event_sounds(sides);
    _enqueue_showcase();
    _apply_opening(sides);
    _update_history();
    if (R::get_bool(snapshot, K::Snapshot, u"is_game_over")) {
        _apply_game_over(sides);
    } else {
        _apply_match_goes_on(sides);
    }
}

void BattleBoard::_apply_header() {
    const int turn = R::shown_number(R::get_int(_state, K::Snapshot, u"global_turn_number"));
    const QString room = _session ? _session->current_room_code().trimmed() : QString();
    _room_lbl->set_text(room.isEmpty() ? QStringLiteral("Turno %1").arg(turn)
                                       : QStringLiteral("Sala %1 · Turno %2").arg(room).arg(turn));
}

void BattleBoard::_apply_story_banner() {
    const std::optional<QJsonObject> stage = R::story_stage(_state);
    if (!stage) {
        _last_story_stage_id.clear();
        _story_rule_banner->hide();
        return;
    }
    _last_story_stage_id = R::get_string(*stage, K::StoryStage, u"stage_id");
    _story_rule_lbl->set_text(
        QStringLiteral("MODO HISTÓRIA · %1%2 vs %3 — Regra (%4): %5")
            .arg(R::get_string(*stage, K::StoryStage, u"title"),
                 R::get_bool(*stage, K::StoryStage, u"is_boss") ? QStringLiteral(" ★ CHEFE") : QString(),
                 R::get_string(*stage, K::StoryStage, u"enemy_name"),
                 R::get_string(*stage, K::StoryStage, u"modifier_name"),
                 R::get_string(*stage, K::StoryStage, u"modifier_description")));
    _story_rule_banner->show();
}

void BattleBoard::_apply_turn(const Sides& sides) {
    _turn_banner_lbl->set_text(sides.is_my_turn ? QStringLiteral("SEU TURNO")
                                                : QStringLiteral("TURNO DO OPONENTE"));
    if (_end_turn_btn) {
        _end_turn_btn->set_disabled(!sides.is_my_turn);
    }
}

void BattleBoard::_apply_synergy(const Sides& sides) {
    QStringList marks;
    if (R::get_int(sides.me, K::Player, u"spells_played_this_turn") > 0) {
        marks << QStringLiteral("Ritual Pronta");
    }
    if (R::get_int(sides.me, K::Player, u"cards_played_this_turn") > 0) {
        marks << QStringLiteral("Cadência Ativa");
    }
    if (R::get_bool(sides.me, K::Player, u"hero_immortal")) {
        marks << QStringLiteral("Imortal no Turno");
    }
    if (R::get_bool(sides.me, K::Player, u"hero_in_sombra")) {
        marks << QStringLiteral("Herói em Sombra");
    }
    if (R::get_bool(sides.me, K::Player, u"hero_shield")) {
        marks << QStringLiteral("Corpo Fechado");
    }
    _player_synergy_lbl->set_text(marks.join(QStringLiteral(" · ")));
}

void BattleBoard::_apply_choice(const Sides& sides) {
    const std::optional<QJsonObject> choice = R::pending_choice(_state);
    _sync_warlock_tribute_aim(choice.value_or(QJsonObject()), sides.viewer);
    if (choice && !R::get_bool(_state, K::Snapshot, u"is_game_over")) {
        _rebuild_choice_modal(*choice);
        return;
    }
    _submitted_choice_key.clear();
    _choice_overlay->hide();
    if (sides.is_my_turn && R::get_bool(sides.me, K::Player, u"armed_corrupted_hero_power") &&
        R::get_string(sides.me, K::Player, u"hero_power_targeting") != u"NONE") {
        _begin_hero_power_targeting();
    }
}

void BattleBoard::_apply_game_over(const Sides& sides) {
    _hide_match_intro();
    _hide_card_preview();
    _choice_overlay->hide();
    _stop_clock_for_game_over();
    _clear_showcase_queue();
    if (_leave_confirm_overlay) {
        _leave_confirm_overlay->hide();
    }

    const int winner = R::get_int(_state, K::Snapshot, u"winner_player_index");
    const bool won = winner == sides.viewer;
    _game_over_title->set_text(won ? TEXT_VICTORY : TEXT_DEFEAT);
    _game_over_title->set_colour(won ? VICTORY_GREEN : DEFEAT_RED);
    // A game over without a winner names nobody: the reason stands alone.
    QStringList lines;
    const QString reason = R::get_string(_state, K::Snapshot, u"game_over_reason");
    if (!reason.isEmpty()) {
        lines << reason;
    }
    if (winner == 0 || winner == 1) {
        const QString name = won ? Json::get_string(sides.me, u"name", R::OWN_NAME_WINNER)
                                 : Json::get_string(sides.opp, u"name", R::OPPONENT_NAME);
        lines << QStringLiteral("%1 venceu a batalha!").arg(name);
    }
    _game_over_sub->set_text(lines.join(u'\n'));
    _refresh_game_over_buttons();

    const std::optional<QJsonObject> reward = R::story_reward(_state);
    if (won && reward) {
        _game_over_reward_lbl->set_text(reward_text(*reward));
        _game_over_reward_lbl->show();
    } else {
        _game_over_reward_lbl->hide();
    }
    // The Count's relic panels sit above the whole screen: they close for the result.
    for (HeroPowerButton* medallion : {_player_hero_power_btn, _enemy_hero_power_btn}) {
        if (medallion && medallion->conde_panel() && medallion->conde_panel()->is_visible()) {
            medallion->toggle_conde_panel();
        }
    }
    _game_over_overlay->show();
    _fit_screen_layers();
    _present_game_over(R::match_id(_state), won);
}

void BattleBoard::_apply_match_goes_on(const Sides& sides) {
    _game_over_overlay->hide();
    if (_game_over_backdrop) {
        _game_over_backdrop->hide();
    }
    _present_turn_change(sides);
}
