#pragma once
// The fixed table of the 13 patron Orixás as the player reads them: a short objective, the full
// ritual, the blessing and three colours per patron card id. Nothing in it is a rule the client
// acts on; each reader applies its own default for an id or a field the table does not hold.
#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QString>

struct OrixaMeta {
    QString short_obj;
    QString ritual;
    QString blessing;
    QColor bg;
    QColor border;
    QColor fill;

    // The whole table, keyed by the exact patron card id (no trimming, no case folding).
    static const QHash<QString, OrixaMeta>& table();
    // The entry of an id, or null for an id without one (the empty id included).
    static const OrixaMeta* find(const QString& orixa_id);
    // A catalogue card's description with the bold markers "<b>" and "</b>" removed.
    static QString plain_description(const QJsonObject& card);
};

// The table under the name its readers know it by.
inline const QHash<QString, OrixaMeta>& ORIXA_META = OrixaMeta::table();
