/*
 * Counts hits claimed in advance per pair key, in one table for each of three sources. Each claim
 * adds one, and a matching event later consumes one.
 */
#include "ui/match/shot_claims.h"

#include "models/match_event_type.h"

using E = MatchEventType;

QHash<QString, int>& ShotClaims::table(Table which) {
    return which == Table::Cannon ? _cannon : which == Table::Tiros ? _tiros : _bishop;
}

const QHash<QString, int>& ShotClaims::table(Table which) const {
    return which == Table::Cannon ? _cannon : which == Table::Tiros ? _tiros : _bishop;
}

void ShotClaims::claim(Table which, const QString& pair_key) {
    ++table(which)[pair_key];
}

int ShotClaims::count(Table which, const QString& pair_key) const {
    return table(which).value(pair_key);
}

// A spent entry stays in the table at zero, hence the test of the value as well as the key.
bool ShotClaims::take(QHash<QString, int>& table, const QString& pair_key) {
    const auto it = table.find(pair_key);
    if (it == table.end() || it.value() <= 0) {
        return false;
    }
    --it.value();
    return true;
}

// The first table that pays ends the search, so an event spends at most one claim. With one bishop
// and one cannon claim on a pair, the first DAMAGE takes the bishop's, the second the cannon's,
// and a third returns false.
bool ShotClaims::consume(const QString& type, const QString& pair_key) {
    const bool damage = type == E::DAMAGE;
    const bool shield = type == E::SHIELD_BREAK;
    if ((damage || shield || type == E::HEAL) && take(_bishop, pair_key)) {
        return true;
    }
    if ((damage || shield) && take(_tiros, pair_key)) {
        return true;
    }
    return damage && take(_cannon, pair_key);
}
