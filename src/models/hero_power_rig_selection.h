#pragma once
// Which class figure a hero power button shows for a player record: at most one, the first that
// applies in a fixed order, with what each kind of figure needs of the button (its template name,
// whether it keeps the cost gem, whether its first state after being shown is applied at once).
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <array>

class HeroPowerRigSelection {
public:
    enum class Kind {
        None,
        DeckCannon,
        Count,
        Dragon,
        Hunter,
        Tactical,
        Bishop,
        Ginga,
        Warlock,
        Invader,
        Alchemist,
        Spore,
        Necro,
    };
    static constexpr int KIND_COUNT = 12;
    // The figures in the order in which the button decides them.
    static const std::array<Kind, KIND_COUNT>& decision_order();

    // The diameter assumed for the deck cannon, which declares none of its own.
    static constexpr double DECK_CANNON_BASE_DIAMETER = 296.0;

    // What the choice reads of a player record.
    struct Facts {
        QString hero_class; // as received
        QString power_type;
        QString power_name;
        QString art_key;
        bool corrupted = false;
        bool sealed = false;
        bool sovereignty = false;
        bool passive = false;
        bool count_record = false;
        QJsonObject counters;
    };
    static Facts read(const QJsonObject& player);
    // The Count's sovereignty power is equipped (never on a sealed power).
    static bool sovereignty_equipped(const QString& power_type, const QString& art_key,
                                     const QJsonObject& counters);
    // The record carries a Count quest progress of the current rules, on a hero that is not corrupted.
    static bool has_count_record(const QJsonObject& player);

    static Kind select(const Facts& facts);
    static Kind select(const QJsonObject& player) { return select(read(player)); }

    // The packaged template of the figure, which is also its element name.
    static QString template_name(Kind kind);
    // Figures drawn under the cost gem rather than in place of it.
    static bool keeps_cost_gem(Kind kind) { return kind != Kind::DeckCannon && kind != Kind::Dragon; }
    // Figures that are handed their whole state at once the first time after they are shown.
    static bool has_sync_flag(Kind kind);

    // Red-weed minions on a board: records whose card id (else id), lower-cased, contains
    // "erva_vermelha", or whose name contains "Erva Vermelha".
    static int count_red_weed(const QJsonArray& board);
};
