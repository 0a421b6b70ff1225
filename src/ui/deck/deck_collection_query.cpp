/*
 * Turns the catalogue into the ordered list of cards for one set of filters, and cuts that list
 * into pages. list() picks a pool, keeps what _matches accepts, lets _sort order pointers into
 * that pool and copies the cards out last. The keys in the two entry tables are the values that
 * matches_collection and _matches compare against, so a key and its comparison have to change
 * together. page() needs only a count and an index and can be called without a query.
 */
#include "ui/deck/deck_collection_query.h"

#include "core/card_database.h"
#include "models/card_data.h"
#include "platform/json.h"

#include <algorithm>

namespace {
const QString IROKO = QStringLiteral("orixa_iroko");
const QString OXUMARE = QStringLiteral("orixa_oxumare");
const QString NEUTRO = QStringLiteral("NEUTRO");

// A non-empty allowed_classes list makes a card a class card even when its hero_class is NEUTRO.
bool has_allowed_classes(const QJsonObject& card) {
    return !Json::get_array(card, u"allowed_classes").isEmpty();
}
} // namespace

// Built on the first call and shared afterwards. A key with no branch of its own in
// matches_collection is compared with the card's archetype, so it must be spelt exactly as the
// archetype is.
const QList<QPair<QString, QString>>& DeckCollectionQuery::collections() {
    static const QList<QPair<QString, QString>> ENTRIES = {
        {QStringLiteral("Todas as coleções"), QStringLiteral("ALL")},
        {QStringLiteral("O Império do Ouro"), QStringLiteral("IMPERIO_DO_OURO")},
        {QStringLiteral("A Era dos Primordiais"), QStringLiteral("ERA_PRIMORDIAIS")},
        {QStringLiteral("A Rebelião dos Condenados"), QStringLiteral("ZIRODIRE_CONDENADOS")},
        {QStringLiteral("A Ruína dos Mundos"), QStringLiteral("RUINA_DOS_MUNDOS")},
        {QStringLiteral("A Necrópole dos Mil Corpos"), QStringLiteral("NECROMANTE")},
        {QStringLiteral("Cartas da classe"), QStringLiteral("CLASS")},
        {QStringLiteral("Neutras e Varandel"), QStringLiteral("NEUTRO")},
        {QStringLiteral("Missões das Eras"), QStringLiteral("MISSOES_DAS_ERAS")},
        {QStringLiteral("Despertar da Floresta"), QStringLiteral("DESPERTAR_FLORESTA")},
        {QStringLiteral("Vila Rica"), QStringLiteral("ENC_VILA_RICA")},
        {QStringLiteral("Piratas"), QStringLiteral("PIRATAS_SETE_MARES")},
        {QStringLiteral("Casulos"), QStringLiteral("DESPERTAR_CASULOS")},
        {QStringLiteral("Senhores do Tempo"), QStringLiteral("SENHORES_DO_TEMPO")},
        {QStringLiteral("Inverno Encantados"), QStringLiteral("INVERNO_ENCANTADOS")},
        {QStringLiteral("Demônios"), QStringLiteral("DEMONIOS")},
        {QStringLiteral("Orixás"), QStringLiteral("ORIXAS")},
        {QStringLiteral("Devoções"), QStringLiteral("DEVOCAO")},
        {QStringLiteral("Elementais"), QStringLiteral("ELEMENTAIS_NORDICOS")},
        {QStringLiteral("Feras"), QStringLiteral("FERAS_BRASILEIRAS")},
        {QStringLiteral("Arcano"), QStringLiteral("ARCANO_MAGO")},
        {QStringLiteral("Natureza"), QStringLiteral("PODERES_NATUREZA")},
        {QStringLiteral("O Conde"), QStringLiteral("O_CONDE")},
    };
    return ENTRIES;
}

// LENDARIA is compared with the card's rarity; the other keys, apart from ALL, with its card_type.
const QList<QPair<QString, QString>>& DeckCollectionQuery::types() {
    static const QList<QPair<QString, QString>> ENTRIES = {
        {QStringLiteral("Todos os tipos"), QStringLiteral("ALL")},
        {QStringLiteral("Lacaios"), QStringLiteral("MINION")},
        {QStringLiteral("Magias"), QStringLiteral("SPELL")},
        {QStringLiteral("Lendárias"), QStringLiteral("LENDARIA")},
        {QStringLiteral("Heróis"), QStringLiteral("HERO")},
    };
    return ENTRIES;
}

bool DeckCollectionQuery::matches_collection(const QJsonObject& card) const {
    const QString& key = class_filter;
    if (key == ALL) {
        return true;
    }
    const QString archetype = Json::get_string(card, u"archetype", QStringLiteral("BASE"));
    const QString tribe = Json::get_string(card, u"tribe").toUpper();
    const QString hero = Json::get_string(card, u"hero_class", NEUTRO);
    // CLASS and NEUTRO do not cover the whole pool between them: a neutral patron or devotion
    // without allowed classes falls in neither. A NEUTRO card that lists allowed classes belongs
    // to CLASS.
    if (key == QLatin1String("CLASS")) {
        return hero != NEUTRO || has_allowed_classes(card);
    }
    if (key == QLatin1String("NEUTRO")) {
        return hero == NEUTRO && !has_allowed_classes(card) && !Json::get_bool(card, u"is_patron") &&
               !Json::get_bool(card, u"is_devotion");
    }
    if (key == QLatin1String("MISSOES_DAS_ERAS")) {
        return !Json::get_string(card, u"quest_objective").isEmpty();
    }
    // The tribe was upper-cased above, so its spelling in the card data may vary in case; the
    // archetype must match exactly.
    if (key == QLatin1String("PIRATAS_SETE_MARES")) {
        return archetype == key || tribe == QLatin1String("PIRATA") || tribe == QLatin1String("NAVIO");
    }
    if (key == QLatin1String("SENHORES_DO_TEMPO")) {
        return archetype == key || Json::get_string(card, u"id") == IROKO;
    }
    if (key == QLatin1String("DEMONIOS")) {
        return tribe == QLatin1String("DEMONIO") || archetype == key;
    }
    if (key == QLatin1String("ORIXAS")) {
        return Json::get_bool(card, u"is_patron");
    }
    if (key == QLatin1String("DEVOCAO")) {
        return Json::get_bool(card, u"is_devotion");
    }
    return archetype == key;
}

// Normalises the class on each call; list() does it once and calls _matches directly for the whole
// pool.
bool DeckCollectionQuery::matches(const CardListing& listing) const {
    return _matches(listing, CardData::normalize_hero_class(hero_class));
}

// A listing has to pass the class, collection, type, mana and search tests in turn, and the first
// failure rejects it.
bool DeckCollectionQuery::_matches(const CardListing& listing, const QString& wanted_class) const {
    const QJsonObject& card = listing.card;
    if (!listing.classes.allows(wanted_class) || !matches_collection(card)) {
        return false;
    }
    if (type_filter == QLatin1String("LENDARIA")) {
        if (Json::get_string(card, u"rarity") != type_filter) {
            return false;
        }
    } else if (type_filter != ALL && Json::get_string(card, u"card_type") != type_filter) {
        return false;
    }
    const int cost = listing.cost;
    // From 6 up the filter means "6 or more", 0 to 5 ask for the exact cost, and a negative value
    // switches it off. A card of cost 8 passes filter 6 and fails filter 5.
    if (mana_filter >= 6 ? cost < 6 : (mana_filter >= 0 && cost != mana_filter)) {
        return false;
    }
    return search_query.isEmpty() || listing.search_text.contains(search_query);
}

// Ranks are worked out once per listing, before the sort. Among the patrons Iroko gets 0, Oxumare
// 1 and the others 2; in the time view only Iroko leads, and elsewhere all get 2, so cost and name
// decide.
void DeckCollectionQuery::_sort(std::vector<const CardListing*>& listings) const {
    const bool time_view = class_filter == QLatin1String("SENHORES_DO_TEMPO");
    const bool patron_view = class_filter == QLatin1String("ORIXAS");
    auto rank = [&](const CardListing& listing) {
        if ((time_view || patron_view) && listing.id == IROKO) {
            return 0;
        }
        return patron_view && listing.id == OXUMARE ? 1 : 2;
    };
    struct Keyed {
        int rank;
        const CardListing* listing;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(listings.size());
    for (const CardListing* listing : listings) {
        keyed.push_back({rank(*listing), listing});
    }
    // Stable, so cards equal in rank, cost and name keep the pool's order and do not swap places
    // between refreshes.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.listing->cost != b.listing->cost) {
            return a.listing->cost < b.listing->cost;
        }
        return a.listing->name < b.listing->name;
    });
    for (size_t i = 0; i < listings.size(); ++i) {
        listings[i] = keyed[i].listing;
    }
}

QList<QJsonObject> DeckCollectionQuery::list(const CardDatabase& catalogue) const {
    const QString wanted_class = CardData::normalize_hero_class(hero_class);
    // The devotion cards are read here (a few, some not collectible); the rest as the catalogue
    // read them at load.
    QList<CardListing> devotions;
    if (class_filter == QLatin1String("DEVOCAO")) {
        for (const QJsonObject& card : catalogue.get_all_devotion_cards()) {
            devotions.append(CardListing::of(card));
        }
    }
    const QList<CardListing>& pool =
        class_filter == QLatin1String("DEVOCAO") ? devotions : catalogue.collectible_listings();
    // These point into the pool, so the pool must stay alive and unchanged until the cards are
    // copied out below.
    std::vector<const CardListing*> matched;
    for (const CardListing& listing : pool) {
        if (_matches(listing, wanted_class)) {
            matched.push_back(&listing);
        }
    }
    _sort(matched);
    QList<QJsonObject> listed;
    listed.reserve(qsizetype(matched.size()));
    for (const CardListing* listing : matched) {
        listed.append(listing->card);
    }
    return listed;
}

DeckCollectionQuery::Page DeckCollectionQuery::page(int listed, int page_index) {
    Page p;
    // Index of the last page, where 60 cards give 59 / 30 = 1 and 61 give 2. The lower bound keeps
    // an empty list on page 0.
    const int last = std::max(0, (listed - 1) / PAGE_SIZE);
    p.index = std::clamp(page_index, 0, last);
    p.start = p.index * PAGE_SIZE;
    p.end = std::min(p.start + PAGE_SIZE, listed);
    // For 61 cards on page index 2 the range reads 61–61. The inner minimum makes an empty list
    // read 0–0 instead of 1–0.
    p.summary = QStringLiteral("%1 cartas disponíveis · %2–%3")
                    .arg(listed)
                    .arg(std::min(p.start + 1, listed))
                    .arg(std::min(p.start + PAGE_SIZE, listed));
    p.has_previous = p.index > 0;
    p.has_next = p.start + PAGE_SIZE < listed;
    return p;
}
