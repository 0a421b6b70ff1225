// Feeds arbitrary bytes, as pasted text, to the share-code reader with the packaged catalogue: a
// deck holds 1 to 30 collectible ids within their copy limits and allowed for its class, never a
// patron, a devotion card or the Count, and a patron card or none; a failure is one of the reader's
// seven texts; a deck written again reads back as itself.
#include "core/card_database.h"
#include "support/packaged_catalogue.h"
#include "ui/deck/deck_code_codec.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CardDatabase* catalogue = PackagedCatalogue::load();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DecodedDeck deck = DeckCodeCodec::decode_deck(text, catalogue);
    if (!deck.ok) {
        static const QStringList errors = {DeckCodeCodec::ERROR_NO_CATALOGUE, DeckCodeCodec::ERROR_EMPTY,
                                           DeckCodeCodec::ERROR_CORRUPTED,    DeckCodeCodec::ERROR_NO_CODE,
                                           DeckCodeCodec::ERROR_NO_CARDS,     DeckCodeCodec::ROSA_NAVIO_ERROR,
                                           DeckCodeCodec::ERROR_NO_VALID_CARD};
        if (!errors.contains(deck.error) || !deck.cards.isEmpty()) {
            __builtin_trap();
        }
        return 0;
    }
    if (deck.cards.isEmpty() || deck.cards.size() > 30) {
        __builtin_trap();
    }
    QHash<QString, int> copies;
    for (const QString& id : deck.cards) {
        const QJsonObject card = catalogue->get_card(id);
        if (card.value(QStringLiteral("collectible")) != QJsonValue(true) ||
            card.value(QStringLiteral("is_patron")).toBool() ||
            card.value(QStringLiteral("is_devotion")).toBool() || id == QLatin1String("conde_o_conde") ||
            !CardDatabase::is_card_allowed_for_hero(card, deck.hero_class) ||
            ++copies[id] > CardDatabase::copy_limit(card)) {
            __builtin_trap();
        }
    }
    if (!deck.orixa_id.isEmpty() &&
        !catalogue->get_card(deck.orixa_id).value(QStringLiteral("is_patron")).toBool()) {
        __builtin_trap();
    }
    const DecodedDeck again =
        DeckCodeCodec::decode_deck(DeckCodeCodec::encode_deck(deck.name, deck.hero_class, deck.orixa_id,
                                                              deck.has_conde_quest, deck.cards),
                                   catalogue);
    if (!again.ok || again.cards != deck.cards || again.name != deck.name ||
        again.hero_class != deck.hero_class || again.orixa_id != deck.orixa_id ||
        again.has_conde_quest != deck.has_conde_quest) {
        __builtin_trap();
    }
    return 0;
}
