#pragma once
// Which deck classes may hold a card, read once from its class fields: by its allowed classes when
// it names any, else by its own class; a card whose rule names NEUTRO is allowed in every deck. The
// classes are kept normalised, so that a check only compares.
#include <QJsonObject>
#include <QString>
#include <QStringList>

class CardClassRule {
public:
    // A card with no class of its own: allowed everywhere.
    CardClassRule() = default;
    static CardClassRule of(const QString& own_class, const QStringList& allowed_classes);
    // From a catalogue record's "hero_class" (NEUTRO when missing) and "allowed_classes" (an entry
    // that is not text is dropped).
    static CardClassRule of_card(const QJsonObject& card);

    // Whether a deck of the class, already normalised (CardData::normalize_hero_class), may hold
    // the card.
    bool allows(const QString& normalized_class) const;

private:
    bool _everywhere = true;
    QStringList _classes;
};
