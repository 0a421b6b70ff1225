// Starter decks and computer-opponent decks: 30 cards each, built from the cards a deck of the class
// may hold, with the copy limits and the two incompatible cards kept apart.
#include "catalogue_types.h"

#include <QHash>

namespace {

const QString ROSA = QStringLiteral("cangaco_rosa_de_ouro");
const QString NAVIO = QStringLiteral("capitao_o_navio_pirata");

// Cards a ready deck of the class may carry: collectible, of the class or neutral, no patron,
// devotion, the Count, campaign reward or either of the two incompatible cards (added on purpose).
QList<const GenCard*> deck_pool(const QList<GenCard>& cards, const QString& hero_class, bool class_cards) {
    QList<const GenCard*> pool;
    for (const GenCard& c : cards) {
        if (!c.collectible || c.is_patron || c.is_devotion || c.id == u"conde_o_conde" ||
            c.required_campaign_season > 0 || c.id == ROSA || c.id == NAVIO || c.card_type == u"HERO") {
            continue;
        }
        if (class_cards ? c.hero_class == hero_class : c.hero_class == u"NEUTRO") {
            pool.append(&c);
        }
    }
    return pool;
}

// A seed from a text that is the same on every platform and run (FNV-1a).
std::uint64_t seed_of(const QString& text, std::uint64_t salt) {
    std::uint64_t h = 1469598103934665603ULL ^ salt;
    for (const QChar c : text) {
        h = (h ^ c.unicode()) * 1099511628211ULL;
    }
    return h;
}

int limit_of(const GenCard& c) {
    return c.rarity == u"LENDARIA" ? 1 : 2;
}

// Deals cards from the pool into the deck until `until` entries, two copies at a time when allowed.
void deal(QStringList& deck, QHash<QString, int>& counts, const QList<const GenCard*>& pool, int until,
          GenRandom& random) {
    int guard = 0;
    while (deck.size() < until && !pool.isEmpty() && guard++ < 10000) {
        const GenCard& c = *pool[random.below(pool.size())];
        while (deck.size() < until && counts.value(c.id) < limit_of(c)) {
            deck.append(c.id);
            ++counts[c.id];
        }
    }
}

QJsonArray sorted_by_cost(const QStringList& deck, const QHash<QString, const GenCard*>& by_id) {
    QStringList ordered = deck;
    std::stable_sort(ordered.begin(), ordered.end(), [&](const QString& a, const QString& b) {
        const int ca = by_id.value(a)->cost;
        const int cb = by_id.value(b)->cost;
        return ca != cb ? ca < cb : a < b;
    });
    return QJsonArray::fromStringList(ordered);
}

QHash<QString, const GenCard*> index(const QList<GenCard>& cards) {
    QHash<QString, const GenCard*> by_id;
    for (const GenCard& c : cards) {
        by_id.insert(c.id, &c);
    }
    return by_id;
}

} // namespace

QJsonObject gen_starter_decks(const QList<GenCard>& cards) {
    const QHash<QString, const GenCard*> by_id = index(cards);
    const QList<GenHero> heroes = gen_heroes();
    QJsonObject decks;
    for (const GenHero& hero : heroes) {
        // Starters are plain: the cheaper common and rare cards of the class, then neutrals.
        GenRandom random(seed_of(hero.hero_class, 11));
        QList<const GenCard*> own;
        for (const GenCard* c : deck_pool(cards, hero.hero_class, true)) {
            if (c->rarity != u"LENDARIA" && c->rarity != u"EPICA" && c->cost <= 6 &&
                c->archetype != u"SENHORES_DO_TEMPO") {
                own.append(c);
            }
        }
        QList<const GenCard*> neutral;
        for (const GenCard* c : deck_pool(cards, hero.hero_class, false)) {
            if (c->rarity == u"COMUM" && c->cost <= 5) {
                neutral.append(c);
            }
        }
        QStringList deck;
        QHash<QString, int> counts;
        deal(deck, counts, own, 20, random);
        deal(deck, counts, neutral, 30, random);
        QJsonObject record{{"name", QStringLiteral("Inicial: %1").arg(hero.name)},
                           {"cards", sorted_by_cost(deck, by_id)},
                           {"orixa_id", QString()},
                           {"has_conde_quest", false}};
        decks.insert(hero.hero_class, record);
    }
    return decks;
}

QJsonObject gen_bot_decks(const QList<GenCard>& cards) {
    const QHash<QString, const GenCard*> by_id = index(cards);
    static const QHash<QString, int> per_class{
        {"CAPITAO_CANGACO", 11}, {"PAJE_ARAQUEM", 10}, {"ANHANGA", 10},   {"CALISTO", 9},
        {"CIPRIANO", 8},         {"TIBIRICA", 8},      {"NECROMANTE", 6},
    };
    static const char* strategies[] = {"Agressivo", "Controle",  "Meio-Campo", "Tempo",
                                       "Fadiga",    "Enxame",    "Combo",      "Muralha",
                                       "Rampa",     "Emboscada", "Sacrifício"};
    static const char* patrons[] = {"orixa_ogum",  "orixa_oxossi",  "orixa_xango",        "orixa_iansa",
                                    "orixa_oxum",  "orixa_iemanja", "orixa_nana_buruque", "orixa_obaluaie",
                                    "orixa_oxala", "orixa_ossain",  "orixa_oxumare",      "orixa_iroko",
                                    "orixa_exu"};
    const QList<GenHero> heroes = gen_heroes();
    QJsonObject all;
    int patron_turn = 0;
    for (const GenHero& hero : heroes) {
        const int count = per_class.value(hero.hero_class, 9);
        const QList<const GenCard*> own = deck_pool(cards, hero.hero_class, true);
        const QList<const GenCard*> neutral = deck_pool(cards, hero.hero_class, false);
        QJsonArray list;
        for (int n = 0; n < count; ++n) {
            GenRandom random(seed_of(hero.hero_class, 97) + static_cast<std::uint64_t>(n) * 131u);
            QStringList deck;
            QHash<QString, int> counts;
            bool ship = false;
            if (hero.hero_class == u"CAPITAO_CANGACO") {
                // The Captain's lists alternate between the ship and the golden rose, never both.
                ship = n % 2 == 0;
                deck.append(ship ? NAVIO : ROSA);
                counts[deck.last()] = 1;
            }
            deal(deck, counts, own, 18 + n % 4, random);
            deal(deck, counts, neutral, 30, random);
            const bool conde = n % 4 == 3;
            const QString orixa =
                ship || n % 3 == 2 ? QString() : QString::fromLatin1(patrons[patron_turn++ % 13]);
            const QString name =
                QString::fromUtf8("%1 · %2").arg(hero.name, QString::fromUtf8(strategies[n]));
            list.append(QJsonObject{
                {"id",
                 QStringLiteral("bot_%1_%2").arg(hero.hero_class.toLower()).arg(n + 1, 2, 10, QChar(u'0'))},
                {"name", name},
                {"hero_class", hero.hero_class},
                {"cards", sorted_by_cost(deck, by_id)},
                {"orixa_id", orixa},
                {"has_conde_quest", conde}});
        }
        all.insert(hero.hero_class, list);
    }
    return all;
}
