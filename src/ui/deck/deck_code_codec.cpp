#include "ui/deck/deck_code_codec.h"

bool DeckCodeCodec::has_rosa_navio_conflict(const QStringList& cards, const QString& extra_id) {
    const bool rosa = cards.contains(ROSA) || extra_id == ROSA;
    const bool navio = cards.contains(NAVIO) || extra_id == NAVIO;
    return rosa && navio;
}
