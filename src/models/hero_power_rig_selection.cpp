/*
 * A player record is reduced to Facts by read, and select runs them through a chain of tests in
 * which the first match decides the figure and no match gives None. The derived flags are worked
 * out once in read, so select never goes back to the record. The template and sync helpers then
 * answer for the chosen kind. count_red_weed stands apart and works on a board array.
 */
#include "models/hero_power_rig_selection.h"

#include "platform/json.h"

namespace {

// The opposite of the passive flag that read sets, so one record cannot meet both the cannon test
// and a test for an active class power.
bool active(const HeroPowerRigSelection::Facts& f) {
    return f.power_type == QLatin1String("ACTIVE");
}

int counter(const QJsonObject& counters, const char* key) {
    return Json::get_int(counters, QString::fromLatin1(key));
}

} // namespace

const std::array<HeroPowerRigSelection::Kind, HeroPowerRigSelection::KIND_COUNT>&
HeroPowerRigSelection::decision_order() {
    static const std::array<Kind, KIND_COUNT> order = {
        Kind::DeckCannon, Kind::Dragon,  Kind::Hunter,    Kind::Tactical, Kind::Bishop, Kind::Ginga,
        Kind::Warlock,    Kind::Invader, Kind::Alchemist, Kind::Spore,    Kind::Necro,  Kind::Count,
    };
    return order;
}

bool HeroPowerRigSelection::sovereignty_equipped(const QString& power_type, const QString& art_key,
                                                 const QJsonObject& counters) {
    // Must come first: otherwise the counter or the art key alone would report sovereignty on a
    // sealed power.
    if (power_type == QLatin1String("LOCKED")) {
        return false;
    }
    // Either sign is enough, so the power is recognised by its art even when the counter is
    // missing or 0.
    return counter(counters, "CONDE_SOVEREIGN") > 0 || art_key == QLatin1String("conde_hp_soberania");
}

bool HeroPowerRigSelection::has_count_record(const QJsonObject& player) {
    const QJsonValue progress = player.value(QLatin1String("conde_progress"));
    if (!progress.isObject() || Json::get_bool(player, u"is_corrupted")) {
        return false;
    }
    // A progress object without rules_version counts as version 1 and is refused; 2 and above
    // pass.
    return Json::get_int(progress.toObject(), u"rules_version", 1) >= 2;
}

HeroPowerRigSelection::Facts HeroPowerRigSelection::read(const QJsonObject& player) {
    Facts f;
    f.hero_class = Json::get_string(player, u"hero_class");
    // A record that leaves the type out is taken as active, hence neither sealed nor passive.
    f.power_type = Json::get_string(player, u"hero_power_type", QStringLiteral("ACTIVE"));
    f.power_name = Json::get_string(player, u"hero_power_name");
    f.art_key = Json::get_string(player, u"hero_power_art_key");
    f.corrupted = Json::get_bool(player, u"is_corrupted");
    f.counters = Json::get_object(player, u"counters");
    f.sealed = f.power_type == QLatin1String("LOCKED");
    // Needs the type, art key and counters already read above.
    f.sovereignty = sovereignty_equipped(f.power_type, f.art_key, f.counters);
    // Everything but ACTIVE is passive here, LOCKED included, so a sealed power can still show the
    // deck cannon or the dragon.
    f.passive = f.power_type != QLatin1String("ACTIVE");
    f.count_record = has_count_record(player);
    return f;
}

HeroPowerRigSelection::Kind HeroPowerRigSelection::select(const Facts& f) {
    // Past the return for the Count below, block can only be true through sovereignty.
    const bool block = f.sovereignty || f.count_record;
    const auto is_class = [&f](const char* key) { return f.hero_class == QLatin1String(key); };
    const bool clean = !f.corrupted && !block; // most class figures
    // Asks for no hero class and does not look at block, so the cannon wins over both sovereignty
    // and a Count record.
    if (counter(f.counters, "DECK_CANNON") > 0 && !f.corrupted && f.passive) {
        return Kind::DeckCannon;
    }
    // No corruption test is needed, since has_count_record already refuses a corrupted hero.
    if (f.count_record) {
        return Kind::Count; // nothing but the deck cannon comes before the Count's medallion
    }
    // Like the cannon, this depends on a counter and not on the class, and sovereignty does not
    // stop it.
    if (counter(f.counters, "AP_SOPRO") > 0 && !f.corrupted && f.passive) {
        return Kind::Dragon;
    }
    if (is_class("TIBIRICA") && active(f) && clean) {
        return Kind::Hunter;
    }
    if (is_class("MESTRE_TATICO") && active(f) && clean) {
        return Kind::Tactical;
    }
    // The one class test that asks for an unsealed power instead of an active one, so a passive
    // type other than LOCKED also shows this figure.
    if (is_class("O_BISPO") && !f.sealed && clean) {
        return Kind::Bishop;
    }
    // The class alone is not enough: the power name must contain the word, case included, so a
    // replaced power drops the figure.
    if (is_class("MESTRE_GINGA") && active(f) && f.power_name.contains(QLatin1String("Ginga")) && clean) {
        return Kind::Ginga;
    }
    // Tests block instead of clean, so this figure stays on a corrupted hero; the Spore and Necro
    // tests below do the same.
    if (is_class("CIPRIANO") && active(f) && !block) {
        return Kind::Warlock;
    }
    if (is_class("INVASOR_MARCIANO") && active(f) && f.power_name.contains(QLatin1String("Colheita")) &&
        clean) {
        return Kind::Invader;
    }
    if (is_class("O_ALQUIMISTA") && active(f) && clean) {
        return Kind::Alchemist;
    }
    if (is_class("SOBERANO_DOS_ESPOROS") && active(f) && f.power_name.contains(QLatin1String("Esporos")) &&
        !block) {
        return Kind::Spore;
    }
    if (is_class("NECROMANTE") && active(f) && !block) {
        return Kind::Necro;
    }
    return Kind::None;
}

QString HeroPowerRigSelection::template_name(Kind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // a new Kind missing here. None leaves the switch and gives an empty name.
    switch (kind) {
    case Kind::DeckCannon:
        return QStringLiteral("DeckCannonHeroPower");
    case Kind::Count:
        return QStringLiteral("CountHeroPower");
    case Kind::Dragon:
        return QStringLiteral("DragonHeroPower");
    case Kind::Hunter:
        return QStringLiteral("HunterHeroPower");
    case Kind::Tactical:
        return QStringLiteral("TacticalMasterHeroPower");
    case Kind::Bishop:
        return QStringLiteral("BishopHeroPower");
    case Kind::Ginga:
        return QStringLiteral("GingaHeroPower");
    case Kind::Warlock:
        return QStringLiteral("WarlockHeroPower");
    case Kind::Invader:
        return QStringLiteral("InvaderHeroPower");
    case Kind::Alchemist:
        return QStringLiteral("AlchemistHeroPower");
    case Kind::Spore:
        return QStringLiteral("SporeSovereignHeroPower");
    case Kind::Necro:
        return QStringLiteral("NecromancerHeroPower");
    case Kind::None:
        break;
    }
    return {};
}

bool HeroPowerRigSelection::has_sync_flag(Kind kind) {
    return kind == Kind::Bishop || kind == Kind::Warlock || kind == Kind::Necro || kind == Kind::Alchemist ||
           kind == Kind::Count;
}

int HeroPowerRigSelection::count_red_weed(const QJsonArray& board) {
    int count = 0;
    for (const QJsonValue& entry : board) {
        if (!entry.isObject()) {
            continue;
        }
        const QJsonObject minion = entry.toObject();
        QString id = Json::get_string(minion, u"card_id");
        // An empty card_id falls back to id just as a missing one does.
        if (id.isEmpty()) {
            id = Json::get_string(minion, u"id");
        }
        // Only the id is lower-cased; the name must match with its capitals. An id of
        // ERVA_VERMELHA_2 counts, a name written "erva vermelha" does not, and a minion that
        // matches both ways counts once.
        if (id.toLower().contains(QLatin1String("erva_vermelha")) ||
            Json::get_string(minion, u"name").contains(QLatin1String("Erva Vermelha"))) {
            ++count;
        }
    }
    return count;
}
