#pragma once
// Records of the catalogue generator and the small helpers its tables share. Every record turns into
// one JSON object; the writer keeps key order (sorted) and formatting stable, so the output is
// byte-for-byte reproducible.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// One card. Empty texts and zero numbers are left out of the JSON unless the field is always written.
struct GenCard {
    QString id;
    QString name;
    QString card_type = QStringLiteral("MINION");
    QString hero_class = QStringLiteral("NEUTRO");
    QString tribe = QStringLiteral("VARANDEL");
    QString rarity = QStringLiteral("COMUM");
    bool collectible = true;
    int cost = 0;
    int attack = 0;
    int health = 0;
    QString description;
    QStringList keywords;
    QString archetype = QStringLiteral("BASE");
    QStringList allowed_classes;
    bool is_patron = false;
    bool is_devotion = false;
    QString devotion_orixa;
    bool forbids_orixa = false;
    int required_campaign_season = 0;
    QString required_campaign_class;
    int quest_target = 0;
    QString quest_objective;
    QString quest_reward_card_id;
    bool counts_as_spell = false;
    QJsonArray effects;
    // Other names the card may show, in order, when its own is too long or another card shows it
    // already (not written: the catalogue holds the one name it shows).
    QStringList name_options;

    QJsonObject to_json() const;
};

struct GenHero {
    QString id;
    QString name;
    QString hero_class;
    QString subtitle;
    QString power_name;
    QString power_description;
    QString power_type = QStringLiteral("ACTIVE");
    int power_cost = 2;
    QString power_targeting = QStringLiteral("NONE");

    QJsonObject to_json() const;
};

// A small deterministic generator (64-bit linear congruential, the high bits used).
class GenRandom {
public:
    explicit GenRandom(std::uint64_t seed) : _state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    std::uint32_t next() {
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(_state >> 33);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    int range(int low, int high) { return low + below(high - low + 1); }

private:
    std::uint64_t _state;
};

// Short builders for the hand-written tables (texts are UTF-8).
GenCard gen_minion(const char* id, const char* name, const QString& hero_class, int cost, int attack,
                   int health, const char* rarity, const char* description);
GenCard gen_spell(const char* id, const char* name, const QString& hero_class, int cost, const char* rarity,
                  const char* description);
// The effect records that the rule text's leading marker implies ("Aparição", "Eco", "Eclosão").
QJsonArray gen_effects_for(const QString& description);

// An effect record of the kind the server understands; the client reads only `trigger`.
QJsonObject gen_effect(const QString& trigger, const QString& type, int value = 0);
// The id form of a display name: lower case, accents dropped, words joined by "_".
QString gen_slug(const QString& name);

// The sixteen class keys in catalogue order.
const QStringList& gen_class_keys();
// The heroes, one per class, in catalogue order.
QList<GenHero> gen_heroes();

// The hand-written cards, grouped by theme (each in its own unit).
QList<GenCard> gen_patron_cards();
QList<GenCard> gen_conde_cards();
QList<GenCard> gen_campaign_cards();
QList<GenCard> gen_pirate_cards();
QList<GenCard> gen_named_class_cards();
QList<GenCard> gen_token_cards();
QList<GenCard> gen_tempo_cards();
// The devotion cards: one per class and patron, and a second for the first pairs, to `total` cards.
QList<GenCard> gen_devotion_cards(int total);
// Gives every card the name it shows, in file order: whole on the face's title, and for a collectible
// card one that no earlier collectible card shows (its own name, an option, a shorter form of it).
void gen_name_cards(QList<GenCard>& cards);
// Filler to reach the catalogue's counts, avoiding ids already taken.
QList<GenCard> gen_filler_cards(int collectible, int tokens, const QStringList& taken_ids);

struct GenCatalogue {
    QList<GenCard> cards;
    QList<GenHero> heroes;
    QJsonObject starter_decks;
    QJsonObject bot_decks;
    QJsonArray stages;
};

GenCatalogue gen_build_catalogue();
// What breaks the counts and rules the client is built for; empty when nothing does.
QStringList gen_check_catalogue(const GenCatalogue& catalogue);
QJsonObject gen_starter_decks(const QList<GenCard>& cards);
QJsonObject gen_bot_decks(const QList<GenCard>& cards);
QJsonArray gen_campaign_stages(const QList<GenCard>& cards);

// The class list of season 2 (every class but the newest).
const QStringList& gen_season2_classes();
