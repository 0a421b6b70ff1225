#pragma once
// The deck share code: one line of text carrying a whole deck, and the rule that Rosa de Ouro and
// O Navio Pirata never stand in one deck, which the studio applies too.
#include <QString>
#include <QStringList>

class DeckCodeCodec {
public:
    static inline const QString PREFIX = QStringLiteral("VTDECK1:");
    static inline const QString ROSA = QStringLiteral("cangaco_rosa_de_ouro");
    static inline const QString NAVIO = QStringLiteral("capitao_o_navio_pirata");
    static inline const QString ROSA_NAVIO_ERROR =
        QStringLiteral("Rosa de Ouro e O Navio Pirata pertencem a estratégias incompatíveis. Escolha "
                       "apenas uma dessas cartas.");

    DeckCodeCodec() = delete;

    // Both cards among the cards or the extra id, compared exactly.
    static bool has_rosa_navio_conflict(const QStringList& cards, const QString& extra_id = {});
};
