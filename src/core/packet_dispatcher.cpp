/*
 * Turns each raw socket message into at most one signal: handle() parses and filters it, then
 * dispatch() picks the branch for its type. On the way the branches store the room code and the
 * latest snapshot and run the session's hooks, which come before the matching signal. MATCH_LEFT
 * only clears the stored match and emits nothing.
 */
#include "core/packet_dispatcher.h"

#include "platform/json.h"

const QStringList PacketDispatcher::PACKET_TYPES = {
    QStringLiteral("MATCHMAKING_SEARCHING"),
    QStringLiteral("MATCHMAKING_CANCELLED"),
    QStringLiteral("MATCH_LEFT"),
    QStringLiteral("ROOM_CREATED"),
    QStringLiteral("MATCH_STARTED"),
    QStringLiteral("STATE_UPDATE"),
    QStringLiteral("VALID_TARGETS"),
    QStringLiteral("VALID_ATTACK_TARGETS"),
    QStringLiteral("CLOCK_PONG"),
    QStringLiteral("ERROR"),
};

PacketDispatcher::PacketDispatcher(Hooks hooks, QObject* parent)
    : QObject(parent), _hooks(std::move(hooks)) {}

void PacketDispatcher::clear_match() {
    _room_code.clear();
    _state = QJsonObject();
}

void PacketDispatcher::handle(const QByteArray& text) {
    const std::optional<QJsonObject> packet = Json::parse_object(text);
    if (!packet) {
        return;
    }
    const QString type = Json::get_string(*packet, u"type");
    // This list and the branches of dispatch() must agree: a type missing from the list is dropped
    // here, and one without a branch passes through dispatch() with no effect.
    if (!PACKET_TYPES.contains(type)) {
        return;
    }
    dispatch(type, *packet);
}

void PacketDispatcher::dispatch(const QString& type, const QJsonObject& packet) {
    // The state changes before the notification, so listeners read the new state. Listeners get
    // copies: one may leave the match, which clears the fields, before the next one hears.
    if (type == QLatin1String("MATCHMAKING_SEARCHING")) {
        emit matchmaking_searching(Json::get_int(packet, u"queue_size", 1),
                                   Json::get_string(packet, u"message", DEFAULT_SEARCH_MESSAGE));
    } else if (type == QLatin1String("MATCHMAKING_CANCELLED")) {
        emit matchmaking_cancelled();
    } else if (type == QLatin1String("MATCH_LEFT")) {
        clear_match();
    } else if (type == QLatin1String("ROOM_CREATED")) {
        _room_code = Json::get_string(packet, u"room_code");
        const QString room_code = _room_code;
        emit room_created(room_code, Json::get_string(packet, u"message"));
    } else if (type == QLatin1String("MATCH_STARTED") || type == QLatin1String("STATE_UPDATE")) {
        // Both types carry a snapshot that replaces the stored one whole, but only MATCH_STARTED
        // sets the room code; a STATE_UPDATE leaves it as it was.
        const bool started = type == QLatin1String("MATCH_STARTED");
        if (started) {
            _room_code = Json::get_string(packet, u"room_code");
        }
        _state = Json::get_object(packet, u"state");
        // A hook may be left unset, and calling an empty std::function throws, hence the test.
        // This hook gets _state itself and runs before the copy below, so a hook that cleared the
        // match would leave listeners with an empty snapshot.
        if (_hooks.snapshot_taken) {
            _hooks.snapshot_taken(_state);
        }
        const QJsonObject state = _state;
        if (started) {
            emit match_started(state);
        } else {
            emit state_updated(state);
        }
    } else if (type == QLatin1String("VALID_TARGETS")) {
        emit valid_targets_received(Json::get_string(packet, u"context_key"),
                                    Json::get_string_list(packet, u"target_uids"));
    } else if (type == QLatin1String("VALID_ATTACK_TARGETS")) {
        emit valid_attack_targets_received(Json::get_string(packet, u"context_key"),
                                           Json::get_string_list(packet, u"target_uids"));
    } else if (type == QLatin1String("CLOCK_PONG")) {
        if (_hooks.clock_pong) {
            _hooks.clock_pong(packet);
        }
        emit clock_pong_received(packet);
    } else if (type == QLatin1String("ERROR")) {
        // The update hook does not replace the error: the message below is still reported after
        // it.
        if (Json::get_bool(packet, u"update_required") && _hooks.update_required) {
            _hooks.update_required();
        }
        QString message = Json::get_string(packet, u"message");
        // A message of nothing but spaces counts as missing; any other text is passed on
        // untrimmed.
        if (message.trimmed().isEmpty()) {
            message = UNKNOWN_SERVER_ERROR;
        }
        emit server_error(message);
    }
}
