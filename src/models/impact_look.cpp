/*
 * Fixed formulas turn an amount and a shield flag or event type into text, shake and sound. Melee
 * and shot rules are separate, each with its own sizes, slopes and caps.
 */
#include "models/impact_look.h"

#include "models/match_event_type.h"

#include <algorithm>

ImpactLook::Number ImpactLook::collision_number(int number, bool shield) {
    if (number <= 0 && !shield) {
        return {};
    }
    // A shield hit with a positive number still shows that number, in the shield's colour and
    // smaller size.
    const QString text =
        shield && number <= 0 ? QStringLiteral("ESCUDO!") : QStringLiteral("-%1").arg(number);
    return {text, shield ? QStringLiteral("#94F4FF") : QStringLiteral("#FF4E50"), shield ? 17 : 24};
}

double ImpactLook::collision_shake(int number, bool shield) {
    if (number < 5 && !shield) {
        return 0.0;
    }
    // A hit of 5 gives 4.2 + 3.25 = 7.45, and the cap holds from 11 up. A shield hit of 0 gives
    // 4.2.
    return std::min(11.0, 4.2 + 0.65 * number);
}

ImpactLook::Sound ImpactLook::collision_sound(int number, bool shield, bool hero_target) {
    if (shield) {
        return {QStringLiteral("shield"), 1.0, 0.0};
    }
    if (hero_target) {
        // Volume follows the damage around 3: a hit of 1 gives -2 dB, 6 or more gives +3 dB.
        return {QStringLiteral("hero_hit"), 1.0, std::clamp(number - 3.0, -3.0, 3.0)};
    }
    // Heavier hits sound lower, down to 0.85 from 8 up.
    return {QStringLiteral("hit"), std::clamp(1.08 - 0.03 * number, 0.85, 1.08), 0.0};
}

ImpactLook::Number ImpactLook::shot_number(int value, const QString& type) {
    // Comes before the test on value, so a shield break carrying 0 still shows its text.
    if (type == MatchEventType::SHIELD_BREAK) {
        return {QStringLiteral("ESCUDO!"), QStringLiteral("#94F4FF"), 16};
    }
    if (value <= 0) {
        return {};
    }
    if (type == MatchEventType::HEAL) {
        return {QStringLiteral("+%1").arg(value), QStringLiteral("#7BFF9F"), 21};
    }
    // Any other type with a positive value is shown as a loss, not just damage.
    return {QStringLiteral("-%1").arg(value), QStringLiteral("#FF595E"), 21};
}

double ImpactLook::shot_shake(int value, const QString& type) {
    if (type == MatchEventType::SHIELD_BREAK || (type == MatchEventType::DAMAGE && value >= 5)) {
        return std::min(9.5, 3.8 + 0.65 * value);
    }
    return 0.0;
}
