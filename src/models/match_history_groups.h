#pragma once
// The rules of the match history list, read from the snapshot's match_history entries: which entries
// a filter keeps, how they group by the action that caused them (newest action first), and the
// texts and colours of an entry's row. Reads the entries leniently and draws nothing.
#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class MatchHistoryGroups {
public:
    // The filters: every entry, the viewer's, the opponent's.
    static constexpr int FILTER_ALL = -1;
    static constexpr int FILTER_VIEWER = 0;
    static constexpr int FILTER_OPPONENT = 1;

    static inline const QString DEFAULT_TITLE = QStringLiteral("Efeito");
    static inline const QString FIELD_NAME = QStringLiteral("Campo");
    static inline const QColor RED{0xEE, 0x8B, 0x88};
    static inline const QColor GREEN{0x7A, 0xD5, 0xB1};
    static inline const QColor SAND{0xBF, 0xA8, 0x7B};
    static inline const QColor OWN_FRAME{0x7A, 0xCF, 0xA5};
    static inline const QColor ENEMY_FRAME{0xC9, 0x7E, 0x78};
    static inline const QColor NEUTRAL_FRAME{0x52, 0x6C, 0x63};

    struct Group {
        int action = 0;
        QList<QJsonObject> entries; // in list order
    };

    // The headline of each entry type.
    static const QHash<QString, QString>& titles();

    // The entries a filter keeps, grouped by action: a group stands where its action first
    // appears, later entries of the action join it; the group of the action seen last comes first.
    static QList<Group> group(const QJsonArray& entries, int filter, int viewer);
    // The sequence number of the last entry; 0 for an empty history.
    static int last_sequence(const QJsonArray& entries);

    // "TURNO n  ·  Você" or "…  ·  Adversário" over a group, from its first entry (a missing player
    // counts as seat 0 here).
    static QString heading(const Group& group, int viewer);
    // The title, with the signed amount of a damage or heal entry.
    static QString headline(const QJsonObject& entry);
    static QColor type_colour(const QString& type);
    // Whether the row shows the entry's detail line.
    static bool shows_detail(const QString& type);
    // The entity's name with the owner's prefix; "Campo" when it has none.
    static QString entity_name(const QJsonObject& entity, int viewer);
    static QColor frame_colour(const QJsonObject& entity, int viewer);
    // A source or target: a record, or nothing.
    static QJsonObject entity(const QJsonObject& entry, QStringView key);
    static bool has_entity(const QJsonObject& entry, QStringView key);
};
