/*
 * Remembers one attack at a time and matches it against a reported one; both times must come from
 * the same clock.
 */
#include "models/attack_echo.h"

#include "models/combat_event_reading.h"

void AttackEcho::remember(const QString& attacker, const QString& target, qint64 now_ms) {
    _pair = CombatEventReading::pair_key(attacker, target);
    _at_ms = now_ms;
}

bool AttackEcho::take_echo(const QString& source, const QString& target, qint64 now_ms) {
    if (_pair.isEmpty() || _pair != CombatEventReading::pair_key(source, target) ||
        now_ms - _at_ms >= WINDOW_MS) {
        return false;
    }
    // Forgotten after one match, so a repeated attack is shown.
    _pair.clear();
    return true;
}
