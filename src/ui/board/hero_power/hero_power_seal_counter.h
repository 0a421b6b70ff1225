#pragma once
// The counter on the lower edge of the hero power's portrait window: the Count's devotees while the
// power is sealed, or the necromancer's deaths toward the next milestone.
#include <QString>

class HeroPowerSealCounter {
public:
    static QString devotees_text(int conde_pecas);
    // "deaths / next milestone": 5 below 5 deaths, 10 below 10, else the deaths themselves.
    static QString deaths_text(int deaths);
    static int next_milestone(int deaths);
};
