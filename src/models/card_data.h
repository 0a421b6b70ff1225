#pragma once
// A card definition as a typed record, built from a catalogue card record. Used by the standalone
// copies of a few server rules (hand buffs, random targets, the singleton-deck check).
#include <QJsonObject>
#include <QString>
#include <QStringList>

class CardData {
public:
    QString id;
    QString card_name;
    QString card_type = QStringLiteral("MINION");
    QString hero_class = QStringLiteral("NEUTRO");
    QStringList allowed_classes;
    QString tribe = QStringLiteral("VARANDEL");
    QString rarity = QStringLiteral("COMUM");
    bool collectible = true;
    int cost = 0;
    int attack = 0;
    int health = 0;
    QString art_key;
    QString description;
    QStringList keywords;
    QString archetype = QStringLiteral("BASE");

    // A new definition filled key by key from a catalogue record; a missing or mistyped value keeps
    // the field's initial value. The id falls back to "card_id", the art key to the id.
    static CardData from_dict(const QJsonObject& record);
    // Trimmed, upper-cased, with the older spellings VALERIUS, SOBERANO_ESPOROS and SEU_CHUPACABRA
    // read as ARITMANTE, SOBERANO_DOS_ESPOROS and CHUPACABRA.
    static QString normalize_hero_class(const QString& hero_class);
    // Whether a deck of this class may hold the card: by allowed_classes when that is not empty,
    // else by hero_class; NEUTRO is allowed everywhere.
    bool is_allowed_for_hero_class(const QString& asked_class) const;
    // The same rule on the raw fields of a card record.
    static bool is_class_allowed(const QString& own_class, const QStringList& allowed_classes,
                                 const QString& asked_class);
};
