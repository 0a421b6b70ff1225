/*
 * Copies the fields that filtering and ordering use out of one card record, and lower-cases the
 * search text once, so a search term must be lower-cased before it is compared.
 */
#include "core/card_listing.h"

#include "platform/json.h"

CardListing CardListing::of(const QJsonObject& card) {
    CardListing listing;
    listing.card = card;
    listing.id = Json::get_string(card, u"id");
    listing.name = Json::get_string(card, u"name");
    listing.cost = Json::get_int(card, u"cost");
    listing.classes = CardClassRule::of_card(card);
    listing.search_text = (listing.name + u' ' + Json::get_string(card, u"description") + u' ' +
                           Json::get_string(card, u"tribe"))
                              .toLower();
    return listing;
}
