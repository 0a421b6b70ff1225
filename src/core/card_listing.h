#pragma once
// A collectible card as the studio's collection filters and orders it, read once when the catalogue
// loads: the record, its id, name and cost, which deck classes may hold it, and the text its search
// looks in.
#include "models/card_class_rule.h"

#include <QJsonObject>
#include <QString>

struct CardListing {
    QJsonObject card;
    QString id;
    QString name;
    int cost = 0;
    CardClassRule classes;
    // The name, description and tribe, apart by a space, lower-cased.
    QString search_text;

    static CardListing of(const QJsonObject& card);
};
