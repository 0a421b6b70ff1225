/*
 * Turns one minion's JSON record into plain fields and answers the token's look questions from
 * them. from_record comes first: it builds the flag lists, derives the booleans from them and
 * keeps the record itself. The const methods then read those fields, and some go back to the
 * record for keys that were not copied out. The frame and colour methods are ladders of early
 * returns, so the order of their tests is the precedence. The derived fields are not refreshed
 * when record or flags change later, so new data needs a new from_record call.
 */
#include "models/board_minion_state.h"

#include "platform/json.h"

#include <QJsonArray>
#include <QVariant>

QStringList BoardMinionState::upper_flags(const QJsonValue& list) {
    QStringList out;
    if (!list.isArray()) {
        return out;
    }
    for (const QJsonValue& item : list.toArray()) {
        // Numbers and booleans count by their text; objects and nulls give an empty flag.
        const QString text = item.isString() ? item.toString() : item.toVariant().toString();
        out << text.trimmed().toUpper();
    }
    return out;
}

BoardMinionState BoardMinionState::from_record(const QJsonObject& record) {
    BoardMinionState s;
    s.record = record;
    s.keywords = upper_flags(record.value(u"keywords"));
    // Must be filled before the flag lambda below is first used, because that lambda searches
    // s.flags. Keywords stay apart as well, since summon_theme looks at them alone.
    s.flags = s.keywords + upper_flags(record.value(u"statuses"));

    const auto flag = [&](const char* name) { return s.flags.contains(QLatin1String(name)); };
    const auto field = [&](const char* key) { return Json::get_bool(record, QString::fromLatin1(key)); };

    s.attack = Json::get_int(record, u"attack", 0);
    // Each default is the number read just before it, so the chain order matters. A record with
    // only health 4 gets max_health 4 and base_health 4, which health_colour shows as white,
    // neither hurt nor raised.
    s.base_attack = Json::get_int(record, u"base_attack", s.attack);
    s.health = Json::get_int(record, u"health", 1);
    s.max_health = Json::get_int(record, u"max_health", s.health);
    s.base_health = Json::get_int(record, u"base_health", s.max_health);
    s.max_turn_triggers = Json::get_int(record, u"max_turn_triggers", 0);
    s.remaining_turn_triggers = Json::get_int(record, u"remaining_turn_triggers", s.max_turn_triggers);
    s.countdown_turns = Json::get_int(record, u"countdown_turns", 0);

    // Either source is enough: a false is_frozen does not cancel a PARALISADO or CONGELADO flag.
    s.frozen = field("is_frozen") || flag("PARALISADO") || flag("CONGELADO");
    s.silenced = field("is_silenced") || flag("SILENCIADO");
    s.dormant = field("is_dormant_cocoon") || field("is_dormant") || field("dormencia") || flag("DORMENCIA");
    s.death_marked = flag("MARCA_DA_MORTE") || field("has_death_mark");
    s.spell_immune = flag("IMUNE_MAGIA") || flag("IMUNE_MAGIAS") || field("is_spell_immune");
    s.shadow = flag("SOMBRA");
    s.drain = flag("DRENAR");
    s.shielded = flag("CORPO_FECHADO");
    s.guardian = flag("GUARDIAO");
    s.poisonous = flag("PECONHA");
    s.parasitized = flag("PARASITADO");
    // May be true without the CORROIDO flag, when only is_corroded is set; attack_colour tells the
    // two cases apart.
    s.corroded = field("is_corroded") || flag("CORROIDO");
    // The prefix accepts both LENDARIA and LENDARIO as rarity, and the ORIXA tribe counts even
    // without a rarity.
    s.legendary = Json::get_string(record, u"rarity").toUpper().startsWith(QLatin1String("LENDAR")) ||
                  Json::get_string(record, u"tribe").toUpper() == QLatin1String("ORIXA") ||
                  flag("LENDARIO") || flag("ORIXA");
    s.imprisoned = field("is_imprisoned");
    s.can_attack = field("can_attack");
    s.summoned_this_turn = field("summoned_this_turn");
    return s;
}

int BoardMinionState::base_frame() const {
    // A minion can hold several of these at once and the first match wins: a guardian that is also
    // poisonous gives 1, and 3 once it is shielded.
    if (shielded) {
        return 3;
    }
    if (guardian) {
        return 1;
    }
    if (poisonous) {
        return 2;
    }
    return 0;
}

int BoardMinionState::special_overlay_frame() const {
    // The frame numbers do not follow the priority, so keep the order of the tests when adding a
    // state. Legendary comes last and shows only when no state above applies: a frozen legendary
    // gives 3, not 0.
    if (dormant) {
        return 7;
    }
    if (frozen) {
        return 3;
    }
    if (death_marked) {
        return 4;
    }
    if (silenced) {
        return 5;
    }
    if (spell_immune) {
        return 1;
    }
    if (shadow) {
        return 2;
    }
    if (drain) {
        return 6;
    }
    if (legendary) {
        return 0;
    }
    return -1;
}

int BoardMinionState::alchemy_frame() const {
    if (dormant || silenced) {
        return -1;
    }
    if (has("PEDRA_FILOSOFAL")) {
        return 3;
    }
    // The card id counts as well as the flag, so this token shows the frame even when its record
    // carries no OURO_ALQUIMICO.
    if (has("OURO_ALQUIMICO") ||
        Json::get_string(record, u"card_id") == QLatin1String("token_pepita_ouro_alquimico")) {
        return 1;
    }
    if (corroded) {
        return 0;
    }
    if (has("CATALISADO")) {
        return 2;
    }
    return -1;
}

qreal BoardMinionState::resting_opacity(bool strike_hidden) const {
    if (strike_hidden) {
        return 0.0;
    }
    return shadow ? 0.65 : 1.0;
}

QColor BoardMinionState::attack_colour() const {
    // Corrosion is tested before a raise, so a corroded minion with attack 5 over a base of 3
    // still gets a lowered colour. Green needs the CORROIDO flag itself; is_corroded alone, or
    // plain attack loss, gives orange.
    if (corroded || attack < base_attack) {
        return has("CORROIDO") ? QColor(0x8C, 0xFF, 0x5E) : QColor(0xFF, 0xB3, 0x66);
    }
    if (attack > base_attack) {
        return QColor(0x64, 0xFF, 0x96);
    }
    return QColor(Qt::white);
}

QColor BoardMinionState::health_colour() const {
    // Damage hides a raise: health 4 of 6 with base 5 is red, although the maximum has grown. At 6
    // of 6 with base 5 it turns green.
    if (health < max_health) {
        return QColor(0xFF, 0x6E, 0x6E);
    }
    if (health > base_health || max_health > base_health) {
        return QColor(0x64, 0xFF, 0x96);
    }
    return QColor(Qt::white);
}

QString BoardMinionState::hourglass_text() const {
    if (silenced) {
        return {};
    }
    const QJsonValue powers = record.value(u"primordial_powers");
    // A non-empty powers list takes over the badge completely. When all its powers are used the
    // badge is hidden, and the countdown and trigger counts below are not consulted.
    if (powers.isArray() && !powers.toArray().isEmpty()) {
        int unused = 0;
        bool available = false;
        for (const QJsonValue& entry : powers.toArray()) {
            if (!entry.isObject()) {
                continue;
            }
            const QJsonObject power = entry.toObject();
            if (Json::get_bool(power, u"used")) {
                continue;
            }
            // Counts powers not yet used, while one available power among them is enough for the
            // arrow. With three powers, one used and one of the others available, the text is "✦2
            // ▶".
            ++unused;
            available = available || Json::get_bool(power, u"available");
        }
        if (unused <= 0) {
            return {};
        }
        return QStringLiteral("✦%1").arg(unused) + (available ? QStringLiteral(" ▶") : QString());
    }
    // A running countdown outranks the per-turn triggers, as the badge has room for one number.
    if (countdown_turns > 0) {
        return QStringLiteral("⏳%1").arg(countdown_turns);
    }
    if (max_turn_triggers > 0 && remaining_turn_triggers > 0) {
        return QStringLiteral("⏳%1").arg(remaining_turn_triggers);
    }
    return {};
}

QString BoardMinionState::cocoon_text() const {
    const int target = Json::get_int(record, u"incubate_target", 0);
    // A target of 0 or less, which includes a missing one, hides the badge even while dormant.
    if (!dormant || target <= 0) {
        return {};
    }
    return QStringLiteral("🥚 %1 / %2").arg(Json::get_int(record, u"incubate_current", 0)).arg(target);
}

QColor BoardMinionState::highlight_colour(bool selected_attacker, bool valid_target, bool destroying) const {
    // Selection beats targeting, and neither looks at dormant or destroying; those two only
    // suppress the ring for a minion that is able to attack.
    if (selected_attacker) {
        return QColor(0xFF, 0xE0, 0x66);
    }
    if (valid_target) {
        return QColor(0xFF, 0x59, 0x64);
    }
    if (can_attack && !dormant && !destroying) {
        return QColor(0x59, 0xFF, 0x9F);
    }
    return {};
}

QColor BoardMinionState::rarity_gem_colour(const QString& rarity) {
    // Upper-cased but not trimmed, unlike the flags. The invalid colour returned for other
    // rarities is what shows_rarity_gem tests, so a new gem needs a change here only.
    const QString key = rarity.toUpper();
    if (key == QLatin1String("RARA") || key == QLatin1String("RARO")) {
        return QColor(0x4F, 0x93, 0xD1);
    }
    if (key == QLatin1String("EPICA")) {
        return QColor(0xA3, 0x6B, 0xE0);
    }
    if (key == QLatin1String("LENDARIA")) {
        return QColor(0xF0, 0xC0, 0x4A);
    }
    return {};
}

bool BoardMinionState::shows_rarity_gem() const {
    return !dormant && rarity_gem_colour(Json::get_string(record, u"rarity")).isValid();
}

bool BoardMinionState::shows_sleep_label() const {
    // Having just arrived is not enough: the label gives way when the minion can attack, is
    // frozen, or carries EMBOSCADA or CANNOT_ATTACK.
    return !dormant && summoned_this_turn && !can_attack && !frozen && !has("EMBOSCADA") &&
           !has("CANNOT_ATTACK");
}

QString BoardMinionState::effect_icon_card_id() const {
    if (silenced || dormant) {
        return {};
    }
    // The test is for presence, not content: a card_id that is present but empty does not fall
    // back to id.
    if (record.contains(u"card_id")) {
        return Json::get_string(record, u"card_id");
    }
    return Json::get_string(record, u"id");
}

SummonTheme BoardMinionState::summon_theme(bool token_dormant, const QColor& class_accent) const {
    const QString rarity = Json::get_string(record, u"rarity", QStringLiteral("COMUM")).toUpper();
    const QString tribe = Json::get_string(record, u"tribe").toUpper();
    // Looks in keywords only, so a GUARDIAO that arrives as a status does not change the theme.
    const auto keyword = [&](const char* name) { return keywords.contains(QLatin1String(name)); };
    SummonTheme t;
    // First match wins, so a legendary golem gets the legend theme with 10 sparks. The test reads
    // the record instead of the legendary field: the ORIXA tribe alone does not qualify here.
    if (rarity == QLatin1String("LENDARIA") || Json::get_bool(record, u"is_patron") ||
        Json::get_string(record, u"card_id").startsWith(QLatin1String("orixa_"))) {
        t = {QColor(0xFF, 0xE0, 0x66), QColor(0xFF, 0xAE, 0x38), QVector3D(1.55f, 1.38f, 0.92f), true, 10};
    } else if (token_dormant || keyword("INCUBAR")) {
        t = {QColor(0x9D, 0xF2, 0x6B), QColor(0x4D, 0xE8, 0x8B), QVector3D(1.05f, 1.45f, 0.98f), false, 6};
    } else if (keyword("GOLEM") || tribe == QLatin1String("GOLEM")) {
        t = {QColor(0x34, 0xD3, 0x99), QColor(0xA7, 0xF3, 0xD0), QVector3D(0.85f, 1.48f, 1.15f), false, 7};
    } else if (keyword("GUARDIAO")) {
        t = {QColor(0xF5, 0xC8, 0x5B), QColor(0xFF, 0xEB, 0xA8), QVector3D(1.38f, 1.28f, 0.95f), false, 6};
    } else if (keyword("PECONHA") || keyword("PARASITADO")) {
        t = {QColor(0x79, 0xF2, 0x89), QColor(0xB8, 0xFF, 0x6B), QVector3D(0.92f, 1.45f, 0.92f), false, 6};
    } else if (keyword("EMBOSCADA")) {
        t = {QColor(0xFF, 0xAE, 0x57), QColor(0xFF, 0xE0, 0x7A), QVector3D(1.48f, 1.18f, 0.85f), false, 6};
    } else {
        // An invalid accent would leave the effect without a primary colour, hence the light blue
        // substitute.
        t = {class_accent.isValid() ? class_accent : QColor(0x7C, 0xE8, 0xFF), QColor(0xFF, 0xF3, 0xCC),
             QVector3D(1.25f, 1.25f, 1.25f), false, 5};
    }
    return t;
}
