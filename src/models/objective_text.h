#pragma once
// The wording of the objective panels: a tracker's upper-case heading turned into a title, its
// badge turned into a short value, and the one-line trackers' lines. Pure text functions.
#include <QString>

class ObjectiveText {
public:
    static inline const QString HOURGLASS = QStringLiteral("⏳ ");
    static inline const QString ALEMBIC = QStringLiteral("⚗ ");
    static inline const QString PIRATE_FLAG = QStringLiteral("\U0001F3F4\u200D\u2620\uFE0F ");
    static inline const QString INCUBATION_SEPARATOR = QStringLiteral("  |  ");

    // Symbols dropped, lower case, each word capitalised but the small joining words.
    static QString nice_title(const QString& title);
    // The first "a / b" of the badge as "a/b", else the badge in sentence case.
    static QString ratio_value(const QString& badge);
    static bool has_ratio(const QString& badge);
    // Bar progress over its full value, held to 0..1; 0 without a full value.
    static qreal bar_ratio(int value, int maximum);

    // "%d parasitado%s" from the badge's leading number.
    static QString mycelium_line(const QString& badge);
    static QString incubation_line(const QString& badge);
    static QString incubation_detail(const QString& badge);
    static QString alchemy_line(const QString& badge);
    static QString fleet_line(const QString& badge);
};
