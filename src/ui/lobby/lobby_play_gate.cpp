/*
 * Passes a play request through checks in a fixed order: list loaded, deck equipped, socket
 * connected. A missing list or socket stores the action and starts the fetch or the connection,
 * and on_list_arrived or on_connected takes it up again. A missing deck only reports, so that
 * press is not remembered.
 */
#include "ui/lobby/lobby_play_gate.h"

#include "core/game_session.h"

LobbyPlayGate::LobbyPlayGate(GameSession* session, Lobby lobby, QObject* parent)
    : QObject(parent), _session(session), _lobby(std::move(lobby)) {}

bool LobbyPlayGate::take_room_code(const QString& typed) {
    _pending_room_code = typed.trimmed().toUpper();
    if (_pending_room_code.isEmpty()) {
        emit feedback(TEXT_ROOM_CODE_EMPTY, false);
        return false;
    }
    return true;
}

void LobbyPlayGate::ensure_connected_and_run(const QString& action) {
    if (!_lobby.list_loaded()) {
        _pending_action = action;
        emit feedback(TEXT_LOADING_DECKS, false);
        _lobby.fetch_list();
        return;
    }
    if (!_lobby.deck_equipped()) {
        emit feedback(TEXT_CHOOSE_DECK, false);
        return;
    }
    if (_session->is_ws_connected()) {
        execute(action);
        return;
    }
    _pending_action = action;
    emit feedback(TEXT_CONNECTING, true);
    _session->connect_to_server();
}

void LobbyPlayGate::execute(const QString& action) {
    // The socket can open before the deck list has arrived; the action then goes back through the
    // gate, which queues it for the list.
    if (!_lobby.list_loaded() || !_lobby.deck_equipped()) {
        ensure_connected_and_run(action);
        return;
    }
    if (action == PVE) {
        _session->start_pve_match();
    } else if (action == FIND_MATCH) {
        emit search_starting(1, TEXT_SEARCHING);
        _session->find_online_match();
    } else if (action == CREATE_PVP) {
        _session->create_pvp_room();
    } else if (action == JOIN_PVP) {
        _session->join_pvp_room(_pending_room_code);
    }
}

void LobbyPlayGate::on_list_arrived() {
    if (_pending_action.isEmpty()) {
        return;
    }
    // The slot is emptied first, because gating the action again may queue it once more, this time
    // for the socket.
    const QString action = std::exchange(_pending_action, QString());
    ensure_connected_and_run(action);
}

void LobbyPlayGate::on_connected() {
    if (_pending_action.isEmpty()) {
        return;
    }
    const QString action = std::exchange(_pending_action, QString());
    execute(action);
}
