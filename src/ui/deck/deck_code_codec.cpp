/*
 * Turns a deck into one line of shareable text and reads such text back. Encoding fills a
 * DeckCodePayload, writes its JSON by hand and puts the Base64 of that behind the prefix. Decoding
 * runs the other way: find_payload recognises one of three forms, then decode_deck walks the
 * entries in their given order and checks them against the catalogue. A broken structure or the
 * Rosa and Navio pair refuses the whole deck, whereas a single unsuitable card is just left out.
 * Nothing is kept between calls.
 */
#include "ui/deck/deck_code_codec.h"

#include "core/card_database.h"
#include "platform/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <optional>

namespace {
const QString CHUPACABRA = QStringLiteral("CHUPACABRA");
// A card whose hero_class is this value says nothing about the deck's class when decode_deck
// infers it.
const QString NEUTRO = QStringLiteral("NEUTRO");
const QString JSON_IDS = QStringLiteral("JSON_IDS=");

// Takes both Base64 alphabets, the one with + and / and the URL one with - and _, so a run does
// not break off at either kind.
bool is_code_char(QChar c) {
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' ||
           u == '/' || u == '=' || u == '_' || u == '-';
}

// isSpace alone misses control characters such as NUL, which can cling to the ends of pasted text.
bool is_trimmed_away(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// JSON string escaping of the writer: quotation mark, backslash and control characters; the rest
// raw, one code point at a time so that both halves of a surrogate pair make one character. A half
// without its partner is no character at all and is written as U+FFFD.
void append_string(QByteArray& out, const QString& text) {
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (u < 0x20) {
                out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toLatin1();
            } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // Both halves are converted together; the extra step then skips the low half,
                // which would otherwise be met alone and replaced.
                out += QStringView(text).mid(i, 2).toUtf8();
                ++i;
            } else if (QChar::isSurrogate(u)) {
                out += QString(QChar::ReplacementCharacter).toUtf8();
            } else {
                out += QString(QChar(u)).toUtf8();
            }
        }
    }
    out += '"';
}

// Corrupted means that a prefix was found but its body could not be read, which earns a different
// error text from None.
enum class Found { None, Payload, Corrupted };

// The code form: the first prefix followed by a code character, its longest run of them.
Found read_code_form(const QString& text, qsizetype at, QJsonObject& payload) {
    // The run ends at the first character outside both alphabets, so a space or a full stop and
    // more text may follow the code.
    qsizetype end = at;
    while (end < text.size() && is_code_char(text[end])) {
        ++end;
    }
    QByteArray body = text.mid(at, end - at).toLatin1();
    // Brings URL-style characters to the standard alphabet, then restores padding that was cut
    // off: a run of 10 characters gets two = signs to reach 12.
    body.replace('-', '+').replace('_', '/');
    while (body.size() % 4 != 0) {
        body += '=';
    }
    // With this option a malformed body fails here; Qt's default skips invalid characters and
    // would hand on altered bytes.
    const auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return Found::Corrupted;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return Found::Corrupted;
    }
    payload = document.object();
    return Found::Payload;
}

// Gives the index just behind the first prefix that has a code character after it, or -1. A prefix
// followed by a space is passed over, and the search resumes one character further on.
qsizetype code_sign(const QString& text) {
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(DeckCodeCodec::PREFIX, from);
        if (at < 0) {
            return -1;
        }
        const qsizetype body = at + DeckCodeCodec::PREFIX.size();
        if (body < text.size() && is_code_char(text[body])) {
            return body;
        }
        from = at + 1;
    }
}

// Tries the forms in a fixed order and commits to the first sign it meets: a prefix with a broken
// body or a broken JSON_IDS list ends the search without a try at the later forms. The text must
// already be trimmed, since a bare object is recognised by its outer braces.
Found find_payload(const QString& text, QJsonObject& payload) {
    if (const qsizetype body = code_sign(text); body >= 0) {
        return read_code_form(text, body, payload);
    }
    if (const qsizetype at = text.indexOf(JSON_IDS); at >= 0) {
        // Trimming before the line is cut lets the list start on the line below the marker; what
        // follows that line is ignored.
        QString rest = text.mid(at + JSON_IDS.size()).trimmed();
        const qsizetype line_end = rest.indexOf(u'\n');
        if (line_end >= 0) {
            rest = rest.left(line_end);
        }
        const auto list = Json::parse_array(rest.trimmed().toUtf8());
        if (!list) {
            return Found::None;
        }
        // Wrapped as an object, the bare list goes through decode_deck like the other forms, with
        // class and name left to its fallbacks.
        payload = QJsonObject{{QStringLiteral("cards"), *list}};
        return Found::Payload;
    }
    if (text.startsWith(u'{') && text.endsWith(u'}')) {
        const auto object = Json::parse_object(text.toUtf8());
        if (!object) {
            return Found::None;
        }
        payload = *object;
        return Found::Payload;
    }
    return Found::None;
}

// True and non-zero numbers count as set; a missing value or a string, even "true", does not.
bool flag_of(const QJsonValue& value) {
    if (value.isBool()) {
        return value.toBool();
    }
    return value.isDouble() && value.toDouble() != 0.0;
}
} // namespace

// The order of these appends is the key order, so equal payloads give equal codes. A new key
// belongs at its alphabetical place.
QByteArray DeckCodePayload::to_json() const {
    QByteArray out = "{\"cards\":[";
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        append_string(out, cards[i]);
    }
    out += "],\"has_conde_quest\":";
    out += has_conde_quest ? "true" : "false";
    out += ",\"hero_class\":";
    append_string(out, hero_class);
    out += ",\"name\":";
    append_string(out, name);
    out += ",\"orixa_id\":";
    append_string(out, orixa_id);
    out += ",\"v\":" + QByteArray::number(v) + '}';
    return out;
}

DecodedDeck DecodedDeck::failure(const QString& text) {
    DecodedDeck deck;
    deck.error = text;
    return deck;
}

bool DeckCodeCodec::has_rosa_navio_conflict(const QStringList& cards, const QString& extra_id) {
    const bool rosa = cards.contains(ROSA) || extra_id == ROSA;
    const bool navio = cards.contains(NAVIO) || extra_id == NAVIO;
    return rosa && navio;
}

QString DeckCodeCodec::text_form(const QJsonValue& value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Below 9.0e15 a whole double is exact and fits qint64, so 12.0 reads as "12". Other
        // finite numbers get 17 significant digits, enough to tell two doubles apart.
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15) {
            return QString::number(qint64(number));
        }
        return QString::number(number, 'g', 17);
    }
    return {};
}

QString DeckCodeCodec::trim_text(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && is_trimmed_away(text[start])) {
        ++start;
    }
    while (end > start && is_trimmed_away(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

// Writes the card ids as given and applies no deck rule to them; decode_deck does that on reading.
QString DeckCodeCodec::encode_deck(const QString& deck_name, const QString& hero_class,
                                   const QString& orixa_id, bool has_conde_quest,
                                   const QStringList& card_ids) {
    DeckCodePayload payload;
    payload.cards = card_ids;
    payload.name = deck_name.trimmed();
    if (payload.name.isEmpty()) {
        payload.name = DEFAULT_NAME;
    }
    payload.hero_class = hero_class.trimmed().toUpper();
    payload.orixa_id = orixa_id.trimmed();
    payload.has_conde_quest = has_conde_quest;
    return PREFIX + QString::fromLatin1(payload.to_json().toBase64());
}

DecodedDeck DeckCodeCodec::decode_deck(const QString& raw_text, const CardDatabase* card_db) {
    if (!card_db) {
        return DecodedDeck::failure(ERROR_NO_CATALOGUE);
    }
    const QString text = trim_text(raw_text.left(MAX_TEXT_LENGTH));
    if (text.isEmpty()) {
        return DecodedDeck::failure(ERROR_EMPTY);
    }
    QJsonObject payload;
    const Found found = find_payload(text, payload);
    if (found == Found::Corrupted) {
        return DecodedDeck::failure(ERROR_CORRUPTED);
    }
    // An empty object is reported like text that holds no code.
    if (found == Found::None || payload.isEmpty()) {
        return DecodedDeck::failure(ERROR_NO_CODE);
    }
    const QJsonValue cards_value = payload.value(QLatin1String("cards"));
    const QJsonArray entries = cards_value.toArray();
    if (!cards_value.isArray() || entries.isEmpty()) {
        return DecodedDeck::failure(ERROR_NO_CARDS);
    }
    // The pair is looked for in the lower-cased list before cards are filtered, so it refuses the
    // deck even if one of the two would be dropped below. The catalogue lookups keep each id's own
    // case.
    QStringList folded;
    for (const QJsonValue& entry : entries) {
        folded << text_form(entry).trimmed().toLower();
    }
    if (has_rosa_navio_conflict(folded)) {
        return DecodedDeck::failure(ROSA_NAVIO_ERROR);
    }

    const QString requested = text_form(payload.value(QLatin1String("hero_class"))).trimmed().toUpper();
    QString inferred;
    QStringList accepted;
    QHash<QString, int> copies;
    for (const QJsonValue& entry : entries) {
        const QString id = text_form(entry).trimmed();
        if (id.isEmpty()) {
            continue;
        }
        const QJsonObject card = card_db->get_card(id);
        // Compared with a JSON true, so a record without the field, or with the number 1 in it, is
        // skipped too.
        if (card.isEmpty() || card.value(QLatin1String("collectible")) != QJsonValue(true)) {
            continue;
        }
        // These take no place among the deck's cards: the patron and the Conde travel in orixa_id
        // and has_conde_quest.
        if (Json::get_bool(card, u"is_patron") || Json::get_bool(card, u"is_devotion") ||
            id == QLatin1String("conde_o_conde")) {
            continue;
        }
        // With no class in the payload, the first card that names one decides it, allowed_classes
        // ahead of hero_class. Neutral cards before it stay accepted, and later cards must suit
        // the inferred class.
        if (requested.isEmpty() && inferred.isEmpty()) {
            const QJsonArray allowed = Json::get_array(card, u"allowed_classes");
            if (!allowed.isEmpty()) {
                inferred = text_form(allowed.first()).toUpper();
            } else {
                const QString own = Json::get_string(card, u"hero_class", NEUTRO).toUpper();
                if (own != NEUTRO) {
                    inferred = own;
                }
            }
        }
        const QString target = requested.isEmpty() ? inferred : requested;
        if (!target.isEmpty() && !CardDatabase::is_card_allowed_for_hero(card, target)) {
            continue;
        }
        const int limit = Json::get_string(card, u"rarity").toUpper() == QLatin1String("LENDARIA") ? 1 : 2;
        // A new entry starts at 0. Surplus copies are dropped silently: three entries of an
        // ordinary card leave two, and three of a LENDARIA card leave one.
        int& count = copies[id];
        if (count < limit && accepted.size() < CardDatabase::DECK_SIZE) {
            accepted << id;
            ++count;
        }
    }
    // A deck shorter than DECK_SIZE passes; an empty one fails.
    if (accepted.isEmpty()) {
        return DecodedDeck::failure(ERROR_NO_VALID_CARD);
    }

    DecodedDeck deck;
    deck.ok = true;
    QString hero_key = requested.isEmpty() ? inferred : requested;
    // Reached when the payload names no class and no card settled one.
    if (hero_key.isEmpty()) {
        hero_key = CHUPACABRA;
    }
    // An alias class names its hero by the class it stands for, as the class rule read it.
    hero_key = CardDatabase::normalize_hero_class_alias(hero_key);
    const QJsonObject hero = card_db->get_hero(hero_key);
    if (hero.isEmpty()) {
        deck.hero_id = QStringLiteral("hero_seu_chupacabra");
        deck.hero_class = hero_key;
    } else {
        deck.hero_id = Json::get_string(hero, u"id");
        deck.hero_class = Json::get_string(hero, u"hero_class");
    }
    deck.hero_name = Json::get_string(hero, u"name");
    if (deck.hero_name.isEmpty()) {
        deck.hero_name = deck.hero_class;
    }
    deck.orixa_id = text_form(payload.value(QLatin1String("orixa_id"))).trimmed();
    // An id that does not lead to a patron is cleared, and the deck is still imported.
    if (!deck.orixa_id.isEmpty() && !Json::get_bool(card_db->get_card(deck.orixa_id), u"is_patron")) {
        deck.orixa_id.clear();
    }
    deck.name = text_form(payload.value(QLatin1String("name"))).trimmed();
    // The fallback uses hero_name, so the hero has to be settled first.
    if (deck.name.isEmpty()) {
        deck.name = QStringLiteral("Deck do Site · ") + deck.hero_name;
    }
    deck.has_conde_quest = flag_of(payload.value(QLatin1String("has_conde_quest")));
    deck.cards = accepted;
    return deck;
}
