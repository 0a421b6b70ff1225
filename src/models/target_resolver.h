#pragma once
// The aura of the mayor Zé-Bambu as the server applies it: while a mayor stands active on either
// board, a chosen target is replaced by a random valid one. Decides nothing in a match.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

class MinionInstance;

class TargetResolver {
public:
    static inline const QString MAYOR_CARD = QStringLiteral("vr_prefeito_ze_bambu");
    static inline const QString MAYOR_KEYWORD = QStringLiteral("PREFEITO_ZE_BAMBU_AURA");

    // A minion record of the mayor (by `card_id`, else `id`, or by the aura keyword) that is
    // neither a dormant cocoon nor silenced.
    static bool is_active_mayor(const QJsonObject& minion);
    static bool is_active_mayor(const MinionInstance& minion);
    // A list of boards, one per player; entries that are not lists or records are skipped.
    static bool is_mayor_ze_bambu_active(const QJsonArray& boards);
    static bool is_mayor_ze_bambu_active(const QList<QList<MinionInstance>>& boards);
    // Under the aura, a valid target picked at random by the shared random source; otherwise, or
    // without valid targets, the chosen one.
    static QJsonValue resolve_target(const QJsonValue& chosen_target, const QJsonArray& valid_targets,
                                     bool mayor_active);
};
