#pragma once
// What the interaction tests share: snapshots edited player by player, the server's answers
// handed to the session as packets, and the game commands the client sent (without clock
// probes), each as compact JSON.
#include "match_rig.h"
#include "platform/json.h"
#include "support/screen_input.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace vd::test {

// The snapshot with these keys of one player replaced whole.
inline QJsonObject with_player(QJsonObject snapshot, int index, const QJsonObject& fields) {
    QJsonArray players = snapshot.value("players").toArray();
    QJsonObject player = players[index].toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        player.insert(it.key(), it.value());
    }
    players[index] = player;
    snapshot.insert("players", players);
    return snapshot;
}

inline QJsonObject minion(const QString& uid, const QJsonObject& extra = {}) {
    QJsonObject record{{"uid", uid},       {"card_id", "neutro_marujo_da_baia_de_todos_os_santos"},
                       {"name", "Marujo"}, {"card_type", "MINION"},
                       {"attack", 2},      {"health", 2},
                       {"max_health", 2},  {"can_attack", false}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    return record;
}

inline QJsonObject hand_card(const QString& uid, const QJsonObject& extra = {}) {
    QJsonObject record{{"uid", uid},
                       {"card_id", "neutro_papagaio_falador"},
                       {"name", "Papagaio"},
                       {"card_type", "MINION"},
                       {"cost", 1},
                       {"attack", 1},
                       {"health", 1},
                       {"is_playable", true},
                       {"targeting_mode", "NONE"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    return record;
}

inline QJsonArray list_of(const QList<QJsonObject>& records) {
    QJsonArray out;
    for (const QJsonObject& record : records) {
        out.append(record);
    }
    return out;
}

inline void answer_targets(MatchRig& match, const QStringList& uids, const QString& type = "VALID_TARGETS") {
    match.session()._handle_packet(Json::compact(QJsonObject{
        {"type", type}, {"context_key", "k"}, {"target_uids", QJsonArray::fromStringList(uids)}}));
}

inline void answer_attack_targets(MatchRig& match, const QStringList& uids) {
    answer_targets(match, uids, QStringLiteral("VALID_ATTACK_TARGETS"));
}

inline void server_error(MatchRig& match, const QString& message) {
    match.session()._handle_packet(Json::compact(QJsonObject{{"type", "ERROR"}, {"message", message}}));
}

// Online, on the match screen, with this snapshot applied and laid out; null when not online.
inline BattleBoard* enter_online(MatchRig& match, const QJsonObject& snapshot) {
    if (!match.rig.online()) {
        return nullptr;
    }
    BattleBoard* board = match.enter();
    match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
    match.settle();
    return board;
}

// The game commands sent on the newest connection so far, as compact JSON with sorted keys.
inline QStringList sent_commands(MatchRig& match) {
    match.rig.drive->sync();
    QStringList out;
    for (const QByteArray& text : match.rig.commands(match.server().last_connection())) {
        out << QString::fromUtf8(Json::compact(Json::parse_object(text).value_or(QJsonObject())));
    }
    return out;
}

} // namespace vd::test
