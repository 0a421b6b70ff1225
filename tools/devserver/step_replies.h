#pragma once
// What a scripted step answers besides its snapshot: the targets of a query and the commands it
// refuses. A step may hold "target_lists", an object of uid lists keyed by the card uid of a
// query or, for a query without one (the hero power, a second target), by its mode; and
// "refusals", a list of commands ({"action": ..., other keys to match ..., "message": ...}) that
// get an ERROR with the message instead of moving the match on. Neither reaches the players.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class StepReplies {
public:
    // The scripted list for a QUERY_TARGETS command: by card uid, else by mode, else the step's
    // "valid_targets"; nothing when the step scripts none.
    static std::optional<QJsonArray> targets(const QJsonObject& step, const QJsonObject& query);
    // The message of the first refusal whose keys the command matches.
    static std::optional<QString> refusal(const QJsonObject& step, const QString& action,
                                          const QJsonObject& command);
    // The step as the players see it.
    static QJsonObject without_replies(QJsonObject step);
};
