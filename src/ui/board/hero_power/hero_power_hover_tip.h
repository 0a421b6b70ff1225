#pragma once
// The hover tip of the hero power button: the power's name, a status tag and its description, and
// the resource lines of the classes that keep souls or runes.
#include <QString>
#include <QStringList>

class HeroPowerHoverTip {
public:
    struct Status {
        bool sealed = false;
        int conde_pecas = 0;
        bool deck_cannon_shown = false;
        int cannon_damage = 1;
        int cannon_shots = 1;
        bool has_crew_goal = false;
        QString crew_text; // the crew line, quoted after the cannon's tag when there is a crew goal
        bool dragon_shown = false;
        bool passive = false;
        bool used = false;
        bool usable = false; // the record's flag, on either side
        bool interactive = false;
        int cost = 0;
    };
    static QString status_tag(const Status& status);
    // "name tag\ndescription" (an empty tag still leaves the space after the name).
    static QString text(const QString& name, const QString& tag, const QString& description);

    static QString soul_line(int souls);
    static QString rune_line(const QStringList& rune_ring, const QString& next_rune);
};
