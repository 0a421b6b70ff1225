// The match screen's interaction state machine: at most one interaction pending, named by
// _pending_mode. The server decides what may be aimed at: the player picks only among the uids
// of the server's answer to the newest query, or among the targets a field choice carries.
#include "core/game_session.h"
#include "models/hero_power_rig_selection.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"

#include <array>
#include <limits>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;
using RigKind = HeroPowerRigSelection::Kind;

// These strings are the values of the pending mode. Click and answer handlers compare against
// them, so each new mode needs its own branch in both the token and the hero handler.
const QString PLAY_CARD_TARGET = QStringLiteral("PLAY_CARD_TARGET");
const QString HERO_POWER_TARGET = QStringLiteral("HERO_POWER_TARGET");
const QString CHOICE_TARGET = QStringLiteral("CHOICE_TARGET");
const QString ATTACK_TARGET = QStringLiteral("ATTACK_TARGET");
const QString NO_TARGETS = QStringLiteral("Não há alvos válidos no campo.");

// The figures that aim with the hero power's targeting, in the order they begin.
constexpr std::array<RigKind, 7> AIMING_RIGS{RigKind::Hunter,  RigKind::Bishop,    RigKind::Ginga,
                                             RigKind::Invader, RigKind::Alchemist, RigKind::Spore,
                                             RigKind::Necro};

// Tells which figures fix their aim on a clicked minion: all the aiming ones except Necro.
bool holds_on_token(RigKind kind) {
    return kind != RigKind::Necro;
}

// A narrower set than for minions: on a hero only Bishop and Alchemist hold their aim, and the
// others are left as they are.
bool holds_on_hero(RigKind kind) {
    return kind == RigKind::Bishop || kind == RigKind::Alchemist;
}

// The resolver's answer for "no target under the pointer". Infinity cannot be mistaken for a place
// on the screen, whereas (0, 0) could be.
QPointF nowhere() {
    constexpr qreal inf = std::numeric_limits<qreal>::infinity();
    return {inf, inf};
}

// Here the point (0, 0) stands for a missing position. This is a different convention from the
// infinite point above, which would count as found, so the two must not be mixed.
bool found(const QPointF& point) {
    return point != QPointF(0, 0);
}

} // namespace

// Queries and their answers.

void BattleBoard::_query_targets(const QString& mode, int insert_index, const QString& card_uid) {
    if (!_session) {
        return;
    }
    // The query is recorded with the current interaction serial before it is sent. Answers are
    // matched to queries by order, so a query sent without this record would shift the matching of
    // the later ones.
    _target_answers.sent(TargetAnswerRecord::Kind::Targets, _interaction_serial);
    _session->query_targets(mode, insert_index, card_uid);
}

// Attack queries are recorded under their own kind, so their answers are counted apart from those
// of card and hero power queries.
void BattleBoard::_query_attack_targets(const QString& attacker_uid) {
    if (!_session) {
        return;
    }
    _target_answers.sent(TargetAnswerRecord::Kind::AttackTargets, _interaction_serial);
    _session->query_attack_targets(attacker_uid);
}

// The status text is shown only while disconnected. Losing the connection starts the resume watch
// only when a match is in progress, that is, with a non-empty state that is not over.
void BattleBoard::_on_connection_changed(bool connected, const QString& status) {
    if (_connection_lbl) {
        _connection_lbl->set_text(connected ? QString() : status);
        _connection_lbl->set_visible(!connected);
    }
    if (connected) {
        _resume_watch.connection_back();
        return;
    }
    _target_answers.restart(); // nothing asked before the drop will be answered
    if (!_state.isEmpty() && !R::get_bool(_state, K::Snapshot, u"is_game_over")) {
        _resume_watch.connection_lost();
    }
}

// Takes the answer off the record first, even if it turns out to be stale, so the order stays
// right for the next one. It is then used only if its serial is still the current one and a card
// or hero power is waiting for targets.
void BattleBoard::_on_valid_targets_received(const QString& context_key, const QStringList& target_uids) {
    (void)context_key; // the server's own key; answers are matched by their order
    const std::optional<int> serial = _target_answers.answered(TargetAnswerRecord::Kind::Targets);
    if (!serial || *serial != _interaction_serial ||
        (_pending_mode != PLAY_CARD_TARGET && _pending_mode != HERO_POWER_TARGET)) {
        return;
    }
    _valid_target_uids = target_uids;
    if (!target_uids.isEmpty()) {
        _refresh_target_highlights();
        return;
    }
    // An empty list is settled at once instead of leaving the player with nothing to pick: a card
    // is either played without this target or refused, and a hero power is used without a target.
    if (_pending_mode == PLAY_CARD_TARGET) {
        _end_pending_card(R::get_bool(_pending_card, K::HandCard, u"optional_if_none"));
        return;
    }
    if (_session && R::get_string(_get_viewer_player(), K::Player, u"hero_power_targeting") != u"NONE") {
        _session->use_hero_power();
    }
    _cancel_pending_interaction();
}

// With a first target already taken, an empty second answer plays the card on that one; with none
// taken, the card is played with an empty target. Both apply only to cards whose target is
// optional, and the others show the toast.
void BattleBoard::_end_pending_card(bool optional_if_none) {
    if (optional_if_none) {
        // An empty second answer still plays the first target taken.
        if (_session) {
            _session->play_card(R::uid(_pending_card, u"uid"), _pending_insert_index,
                                _pending_awaiting_secondary ? _pending_first_target : QString());
        }
    } else {
        _show_toast(NO_TARGETS);
    }
    // Comes last because the card, its insert index and its first target are read from the pending
    // fields above.
    _cancel_pending_interaction();
}

void BattleBoard::_on_valid_attack_targets_received(const QString& context_key,
                                                    const QStringList& target_uids) {
    (void)context_key;
    const std::optional<int> serial = _target_answers.answered(TargetAnswerRecord::Kind::AttackTargets);
    if (!serial || *serial != _interaction_serial || _pending_mode != ATTACK_TARGET) {
        return;
    }
    _valid_target_uids = target_uids; // an empty list leaves nothing to pick
    _refresh_target_highlights();
}

// The hero power.

void BattleBoard::_on_hero_power_pressed() {
    // Runs before the usability test, so pressing the button drops whatever was pending even when
    // the power cannot be used.
    _cancel_pending_interaction();
    const QJsonObject me = _get_viewer_player();
    if (!R::get_bool(me, K::Player, u"hero_power_usable")) {
        return;
    }
    // An armed corrupted power is sent without a target even if the power normally asks for one.
    if (R::get_bool(me, K::Player, u"armed_corrupted_hero_power") ||
        R::get_string(me, K::Player, u"hero_power_targeting") == u"NONE") {
        if (_session) {
            _session->use_hero_power();
        }
        return;
    }
    _begin_hero_power_targeting();
}

// The old interaction is cancelled before the new mode is set, and the query goes out last, so it
// is recorded with the serial this targeting will be checked against.
void BattleBoard::_begin_hero_power_targeting() {
    const QJsonObject me = _get_viewer_player();
    const QString mode = R::get_string(me, K::Player, u"hero_power_targeting");
    if (mode == u"NONE") {
        return;
    }
    _cancel_pending_interaction();
    _pending_mode = HERO_POWER_TARGET;
    // The arrow starts at the power button, or at the pointer when there is no button; without a
    // scene tree it falls back to (0, 0).
    _arrow_origin = _player_hero_power_btn ? _center_of(_player_hero_power_btn)
                                           : (tree() ? tree()->input().pointer_position() : QPointF());
    _begin_hero_power_aims();
    QString name = R::get_string(me, K::Player, u"hero_power_name");
    if (name.isEmpty()) {
        name = R::HERO_POWER_NAME_PROMPT;
    }
    _show_prompt_banner(QStringLiteral("Escolha o alvo para %1").arg(name));
    _query_targets(mode, 0);
}

void BattleBoard::_begin_hero_power_aims() {
    HeroPowerButton* button = _player_hero_power_btn;
    if (!button) {
        return;
    }
    // The invader's reticle needs its resolver before the aim begins.
    if (button->has_invader_power()) {
        // The resolver is stored in the figure and may be called after the screen is gone, so it
        // holds a guarded pointer and then answers with the infinite point.
        const QPointer<BattleBoard> self(this);
        button->invader_power()->set_hover_target_resolver(
            [self] { return self ? self->_hovered_valid_target_center() : nowhere(); });
    }
    for (const RigKind kind : AIMING_RIGS) {
        if (button->has_rig(kind)) {
            button->rig(kind)->begin_manual_aim();
        }
    }
}

// Fixes the figures' aim on the chosen point. The flag picks which set of figures responds, since
// fewer of them hold on a hero than on a minion.
void BattleBoard::_hold_hero_power_aims(const QPointF& point, bool hero_target) {
    if (!_player_hero_power_btn) {
        return;
    }
    for (const RigKind kind : AIMING_RIGS) {
        if (_player_hero_power_btn->has_rig(kind) &&
            (hero_target ? holds_on_hero(kind) : holds_on_token(kind))) {
            _player_hero_power_btn->rig(kind)->hold_aim_at(point);
        }
    }
}

void BattleBoard::_cancel_hero_power_aims() {
    if (!_player_hero_power_btn) {
        return;
    }
    for (const RigKind kind : AIMING_RIGS) {
        if (_player_hero_power_btn->has_rig(kind)) {
            _player_hero_power_btn->rig(kind)->cancel_manual_aim();
        }
    }
}

// Answers only during hero power targeting and only for minions the server listed. A uid with no
// live token is passed over, and with nothing hovered the result is the infinite point, never (0,
// 0).
QPointF BattleBoard::_hovered_valid_target_center() const {
    if (_pending_mode != HERO_POWER_TARGET) {
        return nowhere();
    }
    for (const QString& uid : _valid_target_uids) {
        const BoardMinion* token = _live_token(uid);
        if (token && token->is_hovered()) {
            return _center_of(token);
        }
    }
    return nowhere();
}

// Clicks.

void BattleBoard::_handle_play_card_target_click(const QString& uid) {
    // While the second answer is awaited the list is empty, so a click in that gap ends here with
    // the toast and the first target is kept.
    if (!_valid_target_uids.contains(uid)) {
        _show_toast(QStringLiteral("Alvo inválido para esta carta."));
        return;
    }
    const QString card_uid = R::uid(_pending_card, u"uid");
    const QString second_mode = Json::get_string(_pending_card, u"secondary_targeting_mode");
    // The empty first target marks the first of two picks. For a card with a second mode, clicking
    // A stores A and asks again; clicking B then skips this branch and plays the card on A and B.
    if (!second_mode.isEmpty() && _pending_first_target.isEmpty()) {
        _pending_first_target = uid;
        _pending_awaiting_secondary = true;
        _show_prompt_banner(QStringLiteral("Agora escolha o Lacaio Inimigo alvo de %1")
                                .arg(Json::get_string(_pending_card, u"name")));
        // Only the second answer's targets may be picked now.
        _valid_target_uids.clear();
        _refresh_target_highlights();
        _query_targets(second_mode, _pending_insert_index);
        return;
    }
    if (_session) {
        if (_pending_awaiting_secondary) {
            _session->play_card(card_uid, _pending_insert_index, _pending_first_target, uid);
        } else {
            _session->play_card(card_uid, _pending_insert_index, uid);
        }
    }
    _cancel_pending_interaction();
}

// Tries the pending modes in turn, and each of them returns on its own, so a click made while
// targeting can never start an attack or a primordial power.
void BattleBoard::_on_board_token_clicked(const QString& uid) {
    if (_pending_mode == CHOICE_TARGET) {
        // Tested before the lookup because a missing uid would read as 0, which may be a real
        // option index.
        if (_choice_target_indices.contains(uid)) {
            _submit_target_choice(_choice_target_indices.value(uid));
        }
        return;
    }
    if (_pending_mode == PLAY_CARD_TARGET) {
        _handle_play_card_target_click(uid);
        return;
    }
    if (_pending_mode == HERO_POWER_TARGET) {
        if (!_valid_target_uids.contains(uid)) {
            return;
        }
        // The aim is fixed while the token can still be found, before the power is sent and the
        // interaction is cancelled. A token that is no longer live only skips the aim; the power
        // is still used.
        if (const BoardMinion* token = _live_token(uid)) {
            _hold_hero_power_aims(_center_of(token), false);
        }
        if (_session) {
            _session->use_hero_power(uid);
        }
        _cancel_pending_interaction();
        return;
    }
    if (_pending_mode == ATTACK_TARGET) {
        // A click on something that is not a valid target is ignored and the attack stays pending,
        // as happens for the hero power.
        if (_valid_target_uids.contains(uid)) {
            _execute_player_attack(_pending_attacker_uid, uid);
        }
        return;
    }
    // Nothing pending (or a placement): an own minion attacks, or uses its primordial power.
    QJsonObject minion;
    // Only the viewer's board is searched, so clicking an enemy minion finds nothing and does
    // nothing. The empty test keeps a record without a uid from matching an empty click.
    for (const QJsonObject& record : R::board(_get_viewer_player())) {
        if (!uid.isEmpty() && R::uid(record, u"uid") == uid) {
            minion = record;
            break;
        }
    }
    if (minion.isEmpty()) {
        return;
    }
    // Attacking takes precedence: a minion that can attack starts targeting even if it also has a
    // primordial power available, and the power is reached only when it cannot attack.
    if (R::get_bool(minion, K::Minion, u"can_attack")) {
        const BoardMinion* token = _live_token(uid);
        const QPointF origin =
            token ? _center_of(token) : (tree() ? tree()->input().pointer_position() : QPointF());
        _enter_attack_targeting(
            uid, origin,
            QStringLiteral("Escolha o alvo do ataque de %1").arg(R::get_string(minion, K::Minion, u"name")));
        return;
    }
    const QList<QJsonObject> powers = R::objects(minion.value(u"primordial_powers"));
    const bool available = std::any_of(powers.cbegin(), powers.cend(), [](const QJsonObject& power) {
        return Json::get_bool(power, u"available");
    });
    if (available && _session) {
        _session->use_primordial_power(uid, -1);
    }
}

// Side 0 is the viewer's hero and any other side the opponent's. With the viewer at index 1, side
// 0 gives hero 1 and side 1 gives hero 0.
void BattleBoard::_on_hero_clicked(int side) {
    const int viewer = R::viewer_index(_state);
    const int index = side == 0 ? viewer : 1 - viewer;
    const QString uid = R::hero_uid(index);
    // In these modes a hero is one more uid among the targets, so the token handler does the work.
    // Hero power is handled below because its aim uses the hero's centre and a different set of
    // figures.
    if (_pending_mode == CHOICE_TARGET || _pending_mode == PLAY_CARD_TARGET ||
        _pending_mode == ATTACK_TARGET) {
        _on_board_token_clicked(uid);
        return;
    }
    if (_pending_mode == HERO_POWER_TARGET) {
        if (!_valid_target_uids.contains(uid)) {
            return;
        }
        const QPointF centre = _get_shot_target_center(uid);
        // A hero without a known position still takes the power; only the figures' aim is skipped.
        if (found(centre)) {
            _hold_hero_power_aims(centre, true);
        }
        if (_session) {
            _session->use_hero_power(uid);
        }
        _cancel_pending_interaction();
        return;
    }
    if (side != 0 || !R::get_bool(_get_viewer_player(), K::Player, u"hero_can_attack")) {
        return;
    }
    _enter_attack_targeting(uid, _player_hero_btn ? _center_of(_player_hero_btn) : QPointF(),
                            QStringLiteral("Escolha o alvo do ataque do seu Herói"));
}

// Shared by minions and the hero. Cancelling first clears the way for the new mode and attacker,
// and the query comes last so that its recorded serial belongs to this attack. Until the answer
// arrives nothing is valid to pick.
void BattleBoard::_enter_attack_targeting(const QString& attacker_uid, const QPointF& origin,
                                          const QString& banner) {
    _cancel_pending_interaction();
    _pending_mode = ATTACK_TARGET;
    _pending_attacker_uid = attacker_uid;
    _arrow_origin = origin;
    _show_prompt_banner(banner);
    _query_attack_targets(attacker_uid);
}

// Field choices.

void BattleBoard::_begin_choice_targeting(const QJsonObject& choice) {
    if (_choice_overlay) {
        _choice_overlay->hide();
    }
    const QString key = R::selection_id(choice);
    // A choice without an id is never taken for an answered one, so it is always shown again.
    if (!key.isEmpty() && key == _submitted_choice_key) {
        return; // answered already; the server has not taken it yet
    }
    _cancel_pending_interaction();
    _pending_mode = CHOICE_TARGET;
    const QList<QJsonObject> options = R::options(choice);
    for (const QJsonObject& option : options) {
        const int index = R::get_int(option, K::Option, u"option_index");
        const QString target = R::uid(option, u"target_uid");
        if (!target.isEmpty()) {
            // The option's own index is stored, not its place in the list, because that index is
            // what gets submitted. If two options name the same target, the later one replaces the
            // earlier.
            _choice_target_indices.insert(target, index);
            _valid_target_uids << target;
        }
        if (R::get_bool(option, K::Option, u"is_pass")) {
            _choice_target_pass_index = index;
        }
    }
    _choice_arrow_source_uid = R::uid(choice, u"source_uid");
    const QString& source = _choice_arrow_source_uid;
    // The arrow starts at the source's token if it is on the board, then at the spot the source
    // was last played from, and otherwise at the player's hero.
    if (const BoardMinion* token = _live_token(source)) {
        _arrow_origin = _center_of(token);
    } else if (!source.isEmpty() && source == _last_played_card_uid && found(_last_played_origin_pos)) {
        _arrow_origin = _last_played_origin_pos;
    } else {
        _arrow_origin = _player_hero_btn ? _center_of(_player_hero_btn) : QPointF();
    }
    _hide_card_preview();
    _show_prompt_banner(QStringLiteral("Selecione no campo: %1")
                            .arg(Json::get_string(choice, u"title", R::CHOICE_TITLE_FIELD)));
    // The cancel button doubles as the way to finish. It is hidden when there is no pass option,
    // as the choice must then be answered with a target.
    if (_prompt_cancel_btn) {
        _prompt_cancel_btn->set_text(QStringLiteral("✓ Concluir"));
        _prompt_cancel_btn->set_visible(_choice_target_pass_index >= 0);
    }
    // With no target to click, the choice is answered at once: the pass option if there is one,
    // otherwise the first option. An empty option list submits nothing and leaves the banner up.
    if (_choice_target_indices.isEmpty()) {
        if (!options.isEmpty()) {
            _submit_target_choice(_choice_target_pass_index >= 0
                                      ? _choice_target_pass_index
                                      : R::get_int(options.first(), K::Option, u"option_index"));
        }
        return;
    }
    _refresh_target_highlights();
}

// Sends at most one answer per choice id and returns false for a repeat. The key is stored before
// sending, so a quick second click on the same choice is already refused.
bool BattleBoard::_resolve_shown_choice(int option_index) {
    // The choice on screen, which a reveal hold may keep behind the session's newest snapshot.
    const QJsonObject choice = R::pending_choice(_state).value_or(QJsonObject());
    const QString key = R::selection_id(choice);
    if (!key.isEmpty() && key == _submitted_choice_key) {
        return false;
    }
    _submitted_choice_key = key;
    if (_session) {
        _session->resolve_choice(option_index, R::get_string(choice, K::Choice, u"choice_key"));
    }
    return true;
}

// The interaction ends only if the answer was accepted for sending; a repeat leaves the pending
// state untouched.
void BattleBoard::_submit_target_choice(int option_index) {
    if (_resolve_shown_choice(option_index)) {
        _cancel_pending_interaction();
    }
}

// A negative index means the choice has no pass option; 0 is a valid one, hence the test for >= 0.
void BattleBoard::_submit_choice_pass() {
    if (_choice_target_pass_index >= 0) {
        _submit_target_choice(_choice_target_pass_index);
    }
}

// Does nothing without a pending choice or once the match is over. For a field choice the
// submitted key must have been cleared beforehand, otherwise the targeting returns early and takes
// the choice for answered.
void BattleBoard::_resume_choice_targeting() {
    const std::optional<QJsonObject> choice = R::pending_choice(_state);
    if (!choice || R::get_bool(_state, K::Snapshot, u"is_game_over")) {
        return;
    }
    // A refused answer is asked again: the field choice's targets, or the window.
    if (R::get_bool(*choice, K::Choice, u"is_target_selection")) {
        _begin_choice_targeting(*choice);
    } else {
        _rebuild_choice_modal(*choice);
    }
}
