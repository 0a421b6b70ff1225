/*
 * Assembles the whole catalogue in memory and checks the result against fixed counts and display
 * limits. The build joins the hand-written groups, tops them up with filler to the exact totals,
 * settles the shown names and then derives decks and stages from the finished card list. The check
 * takes such a catalogue unchanged and returns its findings as texts, so a caller can build first
 * and decide afterwards what to do with the problems.
 */
#include "catalogue_types.h"
#include "gen_text_fit.h"
#include "models/card_face.h"

#include <QSet>

namespace {
// Counts collectible and other cards together, so 2508 - 1977 leaves 531 cards that are not
// collectible.
constexpr int CARD_COUNT = 2508;
constexpr int COLLECTIBLE_COUNT = 1977;
constexpr int DEVOTION_COUNT = 258;
} // namespace

GenCatalogue gen_build_catalogue() {
    GenCatalogue catalogue;
    QList<GenCard>& cards = catalogue.cards;
    // File order matters to the client: the tempo deck and the class quests take cards in this order.
    cards += gen_patron_cards();
    cards += gen_conde_cards();
    cards += gen_campaign_cards();
    cards += gen_pirate_cards();
    cards += gen_named_class_cards();
    cards += gen_token_cards();
    cards += gen_tempo_cards();
    cards += gen_devotion_cards(DEVOTION_COUNT);

    int collectible = 0;
    QStringList ids;
    // The filler generator needs both results of this loop: how many collectible cards exist so
    // far, and which ids it may not use again.
    for (const GenCard& c : cards) {
        collectible += c.collectible ? 1 : 0;
        ids.append(c.id);
    }
    // What is left of the 531 places after the non-collectible cards made so far. With 900 cards
    // of which 700 are collectible, 200 places are used, so 331 tokens and 1977 - 700 = 1277
    // collectible cards are asked for.
    const int tokens = (CARD_COUNT - COLLECTIBLE_COUNT) - (cards.size() - collectible);
    cards += gen_filler_cards(COLLECTIBLE_COUNT - collectible, tokens, ids);
    // The ids were made from the whole names and stay; the names shown fit and tell cards apart.
    gen_name_cards(cards);

    catalogue.heroes = gen_heroes();
    // Decks and stages draw on the card list, so they come after the filler; a card added later
    // could not be dealt into a deck.
    catalogue.starter_decks = gen_starter_decks(cards);
    catalogue.bot_decks = gen_bot_decks(cards);
    catalogue.stages = gen_campaign_stages(cards);
    return catalogue;
}

QStringList gen_check_catalogue(const GenCatalogue& catalogue) {
    QStringList problems;
    QSet<QString> ids;
    QSet<QString> names;
    int collectible = 0;
    for (const GenCard& c : catalogue.cards) {
        if (c.id.isEmpty() || ids.contains(c.id)) {
            problems.append(QStringLiteral("duplicate or empty card id '%1'").arg(c.id));
        }
        ids.insert(c.id);
        if (!GenTextFit::name_fits(c.name)) {
            problems.append(QStringLiteral("%1: the name '%2' is cut off on the card").arg(c.id, c.name));
        }
        // The set holds names of collectible cards alone, so a token may share its name with a
        // collectible card or another token.
        if (c.collectible && names.contains(c.name)) {
            problems.append(QStringLiteral("%1: the name '%2' is shown by another collectible card too")
                                .arg(c.id, c.name));
        }
        if (c.collectible) {
            names.insert(c.name);
        }
        // A hero card's type line is the face's own text.
        const CardFace face = CardFace::for_record(c.to_json(), false);
        if (face.kind != CardFace::Kind::Hero && !GenTextFit::type_line_fits(face.type_line)) {
            problems.append(QStringLiteral("%1: the type line '%2' is cut off").arg(c.id, face.type_line));
        }
        if (!GenTextFit::rule_text_fits(c.description)) {
            problems.append(QStringLiteral("%1: the rule text runs out of its box").arg(c.id));
        }
        collectible += c.collectible ? 1 : 0;
    }
    if (catalogue.cards.size() != CARD_COUNT || collectible != COLLECTIBLE_COUNT) {
        problems.append(
            QStringLiteral("%1 cards, %2 collectible").arg(catalogue.cards.size()).arg(collectible));
    }
    // Looks ids up in the set filled by the card loop, so it has to run after it. Copies count one
    // by one towards the 30, and a record without a "cards" array is reported as holding 0 cards.
    const auto check_deck = [&](const QString& what, const QJsonArray& deck) {
        if (deck.size() != 30) {
            problems.append(QStringLiteral("%1 holds %2 cards").arg(what).arg(deck.size()));
        }
        for (const QJsonValue& id : deck) {
            if (!ids.contains(id.toString())) {
                problems.append(QStringLiteral("%1 names unknown card %2").arg(what, id.toString()));
            }
        }
    };
    for (auto it = catalogue.starter_decks.begin(); it != catalogue.starter_decks.end(); ++it) {
        check_deck("starter " + it.key(), it.value().toObject().value("cards").toArray());
    }
    int bots = 0;
    for (auto it = catalogue.bot_decks.begin(); it != catalogue.bot_decks.end(); ++it) {
        for (const QJsonValue& deck : it.value().toArray()) {
            check_deck(deck.toObject().value("id").toString(), deck.toObject().value("cards").toArray());
            ++bots;
        }
    }
    // The 143 follows from gen_bot_decks: seven classes with their own count give 62, and the
    // other nine get 9 each, 81 more. A change to that table or to the heroes must be matched
    // here.
    if (bots != 143 || catalogue.stages.size() != 380 || catalogue.heroes.size() != 16) {
        problems.append(QStringLiteral("%1 computer decks, %2 stages, %3 heroes")
                            .arg(bots)
                            .arg(catalogue.stages.size())
                            .arg(catalogue.heroes.size()));
    }
    return problems;
}
