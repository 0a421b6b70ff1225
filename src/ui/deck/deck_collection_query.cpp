#include "ui/deck/deck_collection_query.h"

#include "core/card_database.h"
#include "platform/json.h"

#include <algorithm>

namespace {
const QString IROKO = QStringLiteral("orixa_iroko");
const QString OXUMARE = QStringLiteral("orixa_oxumare");
const QString NEUTRO = QStringLiteral("NEUTRO");

bool has_allowed_classes(const QJsonObject& card) {
    return !Json::get_array(card, u"allowed_classes").isEmpty();
}
} // namespace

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

bool DeckCollectionQuery::matches(const QJsonObject& card) const {
    if (!CardDatabase::is_card_allowed_for_hero(card, hero_class) || !matches_collection(card)) {
        return false;
    }
    if (type_filter == QLatin1String("LENDARIA")) {
        if (Json::get_string(card, u"rarity") != type_filter) {
            return false;
        }
    } else if (type_filter != ALL && Json::get_string(card, u"card_type") != type_filter) {
        return false;
    }
    const int cost = Json::get_int(card, u"cost");
    if (mana_filter >= 6 ? cost < 6 : (mana_filter >= 0 && cost != mana_filter)) {
        return false;
    }
    if (!search_query.isEmpty()) {
        const QString text = Json::get_string(card, u"name") + u' ' + Json::get_string(card, u"description") +
                             u' ' + Json::get_string(card, u"tribe");
        if (!text.toLower().contains(search_query)) {
            return false;
        }
    }
    return true;
}

void DeckCollectionQuery::sort(QList<QJsonObject>& cards) const {
    const bool time_view = class_filter == QLatin1String("SENHORES_DO_TEMPO");
    const bool patron_view = class_filter == QLatin1String("ORIXAS");
    auto rank = [&](const QJsonObject& card) {
        const QString id = Json::get_string(card, u"id");
        if ((time_view || patron_view) && id == IROKO) {
            return 0;
        }
        return patron_view && id == OXUMARE ? 1 : 2;
    };
    struct Keyed {
        int rank;
        int cost;
        QString name;
        QJsonObject card;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(cards.size()));
    for (const QJsonObject& card : cards) {
        keyed.push_back({rank(card), Json::get_int(card, u"cost"), Json::get_string(card, u"name"), card});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.cost != b.cost) {
            return a.cost < b.cost;
        }
        return a.name < b.name;
    });
    for (qsizetype i = 0; i < cards.size(); ++i) {
        cards[i] = std::move(keyed[size_t(i)].card);
    }
}

QList<QJsonObject> DeckCollectionQuery::list(const CardDatabase& catalogue) const {
    const QList<QJsonObject> pool = class_filter == QLatin1String("DEVOCAO")
                                        ? catalogue.get_all_devotion_cards()
                                        : catalogue.collectible_cards();
    QList<QJsonObject> listed;
    for (const QJsonObject& card : pool) {
        if (matches(card)) {
            listed << card;
        }
    }
    sort(listed);
    return listed;
}

DeckCollectionQuery::Page DeckCollectionQuery::page(int listed, int page_index) {
    Page p;
    const int last = std::max(0, (listed - 1) / PAGE_SIZE);
    p.index = std::clamp(page_index, 0, last);
    p.start = p.index * PAGE_SIZE;
    p.end = std::min(p.start + PAGE_SIZE, listed);
    p.summary = QStringLiteral("%1 cartas disponíveis · %2–%3")
                    .arg(listed)
                    .arg(std::min(p.start + 1, listed))
                    .arg(std::min(p.start + PAGE_SIZE, listed));
    p.has_previous = p.index > 0;
    p.has_next = p.start + PAGE_SIZE < listed;
    return p;
}
