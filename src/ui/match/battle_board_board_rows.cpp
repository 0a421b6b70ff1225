// The two rows of minion tokens, reconciled with each snapshot's boards by instance uid, and the
// capture of where everything stood before a snapshot changed the screen.
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/time/clock_waits.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"

#include <QSet>
#include <memory>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

// Hand cards, tokens and heroes sit under different parents, so the middle of the element's
// rectangle is passed through to_global to make the recorded points comparable.
QPointF centre_of(const Element* element) {
    return element->to_global(element->rect().center());
}

} // namespace

// Fills one map with three kinds of key: a minion's uid, HAND_LEFT_PREFIX plus a player index, and
// a hero uid. Points and records are copied into the map, so they can be read after the rows have
// been rebuilt. Anything without an element gets no entry, so a lookup must cope with a missing
// key.
PreUpdateVisuals BattleBoard::_snapshot_combat_visuals() const {
    PreUpdateVisuals visuals;
    for (auto it = _board_tokens.cbegin(); it != _board_tokens.cend(); ++it) {
        const BoardMinion* token = it.value();
        // A dying token has already left the game, so it must not be offered as a starting point.
        if (token && !token->is_destroying) {
            visuals.insert(it.key(),
                           {{QStringLiteral("center"), centre_of(token)},
                            {QStringLiteral("data"), token->card_data},
                            {QStringLiteral("attack"), Json::get_int(token->card_data, u"attack")}});
        }
    }
    const int viewer = R::viewer_index(_state);
    // Turns 0 into 1 and 1 into 0, so it relies on viewer_index giving one of those two.
    const int opponent = 1 - viewer;
    // The first card stands for the whole hand. An empty hand leaves its key out.
    if (!_hand_card_uis.isEmpty() && _hand_card_uis.first()) {
        visuals.insert(R::HAND_LEFT_PREFIX + QString::number(viewer),
                       {{QStringLiteral("center"), centre_of(_hand_card_uis.first())}});
    }
    if (_enemy_hand_row && !_enemy_hand_row->children().empty()) {
        visuals.insert(R::HAND_LEFT_PREFIX + QString::number(opponent),
                       {{QStringLiteral("center"), centre_of(_enemy_hand_row->children().front())}});
    }
    // The attack value is read from _state, not from an element. Without a portrait, "tex" holds
    // an invalid QVariant, while a missing niche drops the hero's entry altogether.
    const auto hero = [&](int index, const HeroNiche* niche, const PictureRect* portrait) {
        if (!niche) {
            return;
        }
        visuals.insert(
            R::hero_uid(index),
            {{QStringLiteral("center"), centre_of(niche)},
             {QStringLiteral("is_hero"), true},
             {QStringLiteral("tex"), portrait ? QVariant(portrait->picture()) : QVariant()},
             {QStringLiteral("attack"), R::get_int(R::player(_state, index), K::Player, u"hero_attack")}});
    };
    hero(viewer, _player_hero_btn, _player_hero_portrait);
    hero(opponent, _enemy_hero_btn, _enemy_hero_portrait);
    return visuals;
}

// Sorts the row's children into kept tokens, whose uid is still on the board, and removed ones.
// With nothing removed the row is placed at once; otherwise placement waits for the death
// sequences, so new minions may not be in the row yet when this returns.
void BattleBoard::_rebuild_board_row(BoxContainer* row, const QList<QJsonObject>& board,
                                     bool keep_drop_slot) {
    if (!row) {
        return;
    }
    if (keep_drop_slot && _drop_preview_slot && _drop_preview_slot->parent_element() == row) {
        row->remove_child(_drop_preview_slot); // it lives on for the next drag
    }
    // Marks waiting work as outdated. If call 1 is still waiting for deaths when call 2 raises the
    // number to 2, the first finds 2 instead of 1 and leaves the row alone.
    const int generation = ++_board_row_gen[row];
    QSet<QString> uids;
    for (const QJsonObject& record : board) {
        if (const QString uid = R::uid(record, u"uid"); !uid.isEmpty()) {
            uids.insert(uid);
        }
    }
    QHash<QString, QPointer<BoardMinion>> kept;
    QList<QPointer<BoardMinion>> removed;
    // A copy, because the loop takes children out of the row while walking.
    const std::vector<Element*> children = row->children();
    for (Element* child : children) {
        auto* token = qobject_cast<BoardMinion*>(child);
        if (!token) {
            if (child != _drop_preview_slot.data()) {
                row->remove_child(child);
                child->queue_free();
            }
            continue;
        }
        if (token->is_destroying) {
            continue; // its death plays on; it removes itself
        }
        // A token with an empty uid cannot be matched to a record, so it is replaced on each
        // rebuild.
        if (!token->card_uid.isEmpty() && uids.contains(token->card_uid)) {
            kept.insert(token->card_uid, token);
        } else {
            removed << token;
        }
    }
    for (const QPointer<BoardMinion>& token : std::as_const(removed)) {
        // A minion that changed sides may already be named by its new token.
        if (!token->card_uid.isEmpty() && _board_tokens.value(token->card_uid) == token) {
            _board_tokens.remove(token->card_uid);
        }
    }
    if (removed.isEmpty()) {
        _place_board_row_tokens(row, board, kept);
        return;
    }
    // Outside the scene the death sequences are not played, so the tokens are dropped at once.
    if (!is_in_scene()) {
        for (const QPointer<BoardMinion>& token : std::as_const(removed)) {
            row->remove_child(token);
            token->queue_free();
        }
        _place_board_row_tokens(row, board, kept);
        return;
    }
    _finish_board_row_after_deaths(row, generation, board, kept, removed);
}

// The lists are taken by value because the coroutine outlives the caller's locals: references
// would dangle after the first wait.
Task<void> BattleBoard::_finish_board_row_after_deaths(BoxContainer* row, int generation,
                                                       QList<QJsonObject> board,
                                                       QHash<QString, QPointer<BoardMinion>> kept,
                                                       QList<QPointer<BoardMinion>> removed) {
    QPointer<BoxContainer> row_alive(row);
    // Shared with the signal handlers, which may still fire after this coroutine has returned
    // early. The pointers in the set are compared as keys and not dereferenced.
    auto finished = std::make_shared<QSet<const BoardMinion*>>();
    // Every handler is connected before the first sequence starts, so one that ends immediately is
    // still counted.
    for (const QPointer<BoardMinion>& token : std::as_const(removed)) {
        const BoardMinion* key = token.data();
        connect(token, &BoardMinion::destruction_finished, this, [finished, key] { finished->insert(key); });
    }
    for (const QPointer<BoardMinion>& token : std::as_const(removed)) {
        token->play_destroy_sequence(); // all at the same moment; each runs on by itself
    }
    const auto all_done = [&] {
        // A token freed without reporting its end counts as finished, so the wait cannot hang.
        return std::all_of(removed.cbegin(), removed.cend(), [&](const QPointer<BoardMinion>& token) {
            return !token || finished->contains(token.data());
        });
    };
    while (!all_done() && is_in_scene()) {
        co_await wait_next_frame();
    }
    if (!is_in_scene() || !row_alive || _board_row_gen.value(row) != generation) {
        co_return; // a newer reconciliation owns the row
    }
    for (const QPointer<BoardMinion>& token : std::as_const(removed)) {
        // The token may have been freed or have left the row during the wait.
        if (token && token->parent_element() == row) {
            row->remove_child(token);
            token->queue_free();
        }
    }
    _place_board_row_tokens(row, board, kept);
}

// Walks the board in order and moves each token to the next index. With B kept and a board of A,
// B, the new A is added behind B, then moved to 0, and B goes to 1.
void BattleBoard::_place_board_row_tokens(BoxContainer* row, const QList<QJsonObject>& board,
                                          const QHash<QString, QPointer<BoardMinion>>& kept) {
    int position = 0;
    for (const QJsonObject& record : board) {
        const QString uid = R::uid(record, u"uid");
        // Null for a new uid, and also for a kept token that was freed during the death wait; both
        // get a fresh token.
        BoardMinion* token = kept.value(uid);
        const bool made = !token;
        if (made) {
            token = BoardMinion::instantiate();
            if (!token) {
                continue; // no token template: the minion takes no place
            }
            token->configure_display_size(board_token_factor());
            token->set_v_size_flags(SIZE_SHRINK_CENTER);
            token->use_native_tooltip = false;
            connect(token, &BoardMinion::token_clicked, this, &BattleBoard::_on_board_token_clicked);
            connect(token, &BoardMinion::token_hovered, this,
                    [this, token](const QJsonObject& data, bool hovered) {
                        _on_board_token_hovered(data, hovered, token);
                    });
            connect(token, &BoardMinion::token_long_pressed, this,
                    [this, token](const QJsonObject& data, bool active) {
                        _on_board_token_long_pressed(data, active, token);
                    });
            row->add_child(token);
        }
        token->use_native_tooltip = false;
        token->is_strike_hidden = _strike_hidden_counts.value(uid) > 0;
        // Without the empty check, a record with no uid would equal an empty _pending_attacker_uid
        // and be marked as the attacker.
        token->setup(record, _valid_target_uids.contains(uid),
                     !uid.isEmpty() && uid == _pending_attacker_uid);
        row->move_child(token, position++);
        if (!uid.isEmpty()) {
            _board_tokens.insert(uid, token); // the empty text names nothing
        }
        if (made && !token->has_played_summon) {
            token->play_summon();
        }
    }
    // The events of this snapshot aim at the tokens' places in the row: lay it out now rather
    // than at the end of the frame, when a new token would still stand at the row's start.
    row->fit_children();
}

// Highlights reach the tokens through setup(), so changing them means running both rows through
// the full reconciliation with the current _state.
void BattleBoard::_refresh_target_highlights() {
    if (!R::has_two_players(_state)) {
        return;
    }
    _rebuild_board_row(_enemy_board_row, R::board(R::opponent_player(_state)));
    _rebuild_board_row(_player_board_row, R::board(R::viewer_player(_state)), true);
}
