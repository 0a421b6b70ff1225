#pragma once
// The deck share code: one line of text carrying a whole deck ("VTDECK1:" and the Base64 of a compact
// JSON deck object), its writer, and its reader, which finds a code (or a plainer deck form) inside
// pasted text and applies the deck rules to it. Also the rule that Rosa de Ouro and O Navio Pirata
// never stand in one deck, which the studio applies too.
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class CardDatabase;

// The JSON object inside a code, as the writer writes it.
struct DeckCodePayload {
    QStringList cards;
    bool has_conde_quest = false;
    QString hero_class;
    QString name;
    QString orixa_id;
    int v = 1;

    // Compact, keys sorted, non-ASCII characters as raw UTF-8.
    QByteArray to_json() const;
};

// What the reader gives: a deck that obeys the deck rules, or an error text and nothing else.
struct DecodedDeck {
    bool ok = false;
    QString error;
    QString name;
    QString hero_id;
    QString hero_class;
    QString hero_name;
    QString orixa_id;
    bool has_conde_quest = false;
    QStringList cards;

    static DecodedDeck failure(const QString& text);
};

class DeckCodeCodec {
public:
    static inline const QString PREFIX = QStringLiteral("VTDECK1:");
    static inline const QString ROSA = QStringLiteral("cangaco_rosa_de_ouro");
    static inline const QString NAVIO = QStringLiteral("capitao_o_navio_pirata");
    static inline const QString ROSA_NAVIO_ERROR =
        QStringLiteral("Rosa de Ouro e O Navio Pirata pertencem a estratégias incompatíveis. Escolha "
                       "apenas uma dessas cartas.");
    static inline const QString ERROR_NO_CATALOGUE = QStringLiteral("Banco de cartas indisponível.");
    static inline const QString ERROR_EMPTY = QStringLiteral("A área de transferência está vazia.");
    static inline const QString ERROR_CORRUPTED = QStringLiteral("Código VTDECK1 corrompido ou incompleto.");
    static inline const QString ERROR_NO_CODE =
        QStringLiteral("Nenhum código de deck válido (VTDECK1:...) encontrado no texto copiado.");
    static inline const QString ERROR_NO_CARDS = QStringLiteral("O código de deck não contém cartas.");
    static inline const QString ERROR_NO_VALID_CARD =
        QStringLiteral("Nenhuma carta colecionável válida encontrada neste código.");
    static inline const QString DEFAULT_NAME = QStringLiteral("Deck Importado");
    // A paste is read up to this many characters; a code is a few hundred.
    static constexpr int MAX_TEXT_LENGTH = 65536;

    DeckCodeCodec() = delete;

    static QString encode_deck(const QString& deck_name, const QString& hero_class, const QString& orixa_id,
                               bool has_conde_quest, const QStringList& card_ids);
    static DecodedDeck decode_deck(const QString& raw_text, const CardDatabase* card_db);
    // Both cards among the cards or the extra id, compared exactly.
    static bool has_rosa_navio_conflict(const QStringList& cards, const QString& extra_id = {});

    // A value as text: a string as it stands, a number as its decimal text, anything else empty.
    static QString text_form(const QJsonValue& value);
    // The trimmed text with white space and control characters gone from both ends.
    static QString trim_text(const QString& text);
};
