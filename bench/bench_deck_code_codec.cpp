// Reading a share code pasted at the end of 65,536 characters of other text (target at most 1 ms),
// and writing one for a full deck.
#include "core/card_database.h"
#include "support/benchmark_goal.h"
#include "ui/deck/deck_code_codec.h"

#include <benchmark/benchmark.h>

namespace {

// Times the decoding and the encoding of one deck code, built from the CHUPACABRA starter deck of
// the catalogue. The decoding side encodes that deck once, puts the code on the last line of a
// long filler text and decodes the same text in each round. The encoding side fetches its cards
// before the loop, so the catalogue lookup is not timed.
QStringList full_deck(const CardDatabase& catalogue) {
    return catalogue.get_starter_deck_cards(QStringLiteral("CHUPACABRA"));
}

void BM_DecodeLongPaste(benchmark::State& state) {
    CardDatabase catalogue;
    const QString code = DeckCodeCodec::encode_deck(QStringLiteral("Longo"), QStringLiteral("CHUPACABRA"),
                                                    QString(), false, full_deck(catalogue));
    QString text;
    while (text.size() < DeckCodeCodec::MAX_TEXT_LENGTH - code.size() - 1) {
        text += QStringLiteral("palavras VTDECK1 soltas, ");
    }
    // The filler overshoots and is cut here, leaving room for the newline and the code, so the
    // text is exactly MAX_TEXT_LENGTH long: a 100-character code gets MAX_TEXT_LENGTH - 101
    // characters of filler.
    text = text.left(DeckCodeCodec::MAX_TEXT_LENGTH - code.size() - 1) + u'\n' + code;
    bool ok = true;
    for (auto _ : state) {
        const DecodedDeck deck = DeckCodeCodec::decode_deck(text, &catalogue);
        // One failed decode keeps this false to the end, so the counter shows 0 even if later
        // rounds succeed.
        ok = ok && deck.ok;
        benchmark::DoNotOptimize(deck.cards.size());
    }
    state.counters["chars"] = double(text.size());
    state.counters["ok"] = ok;
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(1, benchmark::kMillisecond)});
}
BENCHMARK(BM_DecodeLongPaste)->Unit(benchmark::kMicrosecond);

void BM_EncodeFullDeck(benchmark::State& state) {
    CardDatabase catalogue;
    const QStringList cards = full_deck(catalogue);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeckCodeCodec::encode_deck(QStringLiteral("Deck"),
                                                            QStringLiteral("CHUPACABRA"),
                                                            QStringLiteral("orixa_iroko"), true, cards));
    }
}
BENCHMARK(BM_EncodeFullDeck)->Unit(benchmark::kMicrosecond);

} // namespace
