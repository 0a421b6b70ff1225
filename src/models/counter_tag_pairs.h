#pragma once
// The counter tags beside a hero: which label and value pairs a player record gives (class pairs,
// then the statuses every class shows, then the viewer's own ones), and how they fold into the few
// tags a side has room for. Pure readers of the record; a missing field gives its default.
#include <QJsonObject>
#include <QList>
#include <QString>

class CounterTagPairs {
public:
    struct Pair {
        QString label;
        QString value;
        bool operator==(const Pair&) const = default;
    };

    static inline const QString MERGE_SEPARATOR = QStringLiteral(" · ");

    static QList<Pair> pairs(const QJsonObject& player, bool is_own);

    // At most `room` pairs: when there are more, the last one kept and all after it merge into one
    // label-only pair of "label value" texts joined by " · ".
    static QList<Pair> fold(const QList<Pair>& pairs, int room);
};
