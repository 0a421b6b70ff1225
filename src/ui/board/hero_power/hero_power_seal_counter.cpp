/*
 * Formats the counter texts as plain strings; from 10 deaths on the milestone equals the count, so
 * 12 deaths read "12 / 12".
 */
#include "ui/board/hero_power/hero_power_seal_counter.h"

QString HeroPowerSealCounter::devotees_text(int conde_pecas) {
    return QStringLiteral("%1/9").arg(conde_pecas);
}

int HeroPowerSealCounter::next_milestone(int deaths) {
    if (deaths < 5) {
        return 5;
    }
    if (deaths < 10) {
        return 10;
    }
    return deaths;
}

QString HeroPowerSealCounter::deaths_text(int deaths) {
    return QStringLiteral("%1 / %2").arg(deaths).arg(next_milestone(deaths));
}
