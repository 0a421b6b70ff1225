/*
 * Turns JSON match scripts into checked lists of snapshots and picks the one a match plays.
 * MatchScripts::load() parses each file of a folder through MatchScript::parse() and stores the
 * good ones under their file names; force() can then pin one, and script_for_match() chooses by
 * mode and opponent. Since load() clears both the scripts and the pinned name, force() has to come
 * after it. A parsed script has at least one step, two players in each and a game over at the end,
 * so playback can rely on that.
 */
#include "devserver/match_script.h"

#include "platform/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Adds ids in order of first appearance, each once; entries without a card id are passed over.
void collect_cards(const QJsonArray& cards, QStringList& into) {
    for (const QJsonValue& value : cards) {
        const QString id = Json::get_string(Json::to_object(value), u"card_id");
        if (!id.isEmpty() && !into.contains(id)) {
            into.append(id);
        }
    }
}

} // namespace

std::optional<MatchScript> MatchScript::parse(const QByteArray& text, QString* error) {
    return parse(text, MatchFixtures(MatchFixtures::source_folder()), error);
}

// Stops at the first problem and returns nothing, so a partly read script never gets out. The
// reason is written only when the caller passed an error pointer.
std::optional<MatchScript> MatchScript::parse(const QByteArray& text, const MatchFixtures& fixtures,
                                              QString* error) {
    auto fail = [error](const QString& why) -> std::optional<MatchScript> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    const std::optional<QJsonObject> root = Json::parse_object(text);
    if (!root) {
        return fail(QStringLiteral("not a JSON object"));
    }
    MatchScript script;
    for (const QJsonValue& value : Json::get_array(*root, u"steps")) {
        if (!value.isObject()) {
            // The number of steps accepted so far is also the zero-based index of the current one,
            // so the first step is reported as step 0.
            return fail(QStringLiteral("step %1 is not an object").arg(script._steps.size()));
        }
        const QJsonObject entry = value.toObject();
        const QJsonValue delay = entry.value(u"advance_after_ms");
        // The key may be absent, but if present it must be a number in range; text such as "500"
        // is refused.
        if (!delay.isUndefined() &&
            !(delay.isDouble() && delay.toDouble() >= 1 && delay.toDouble() <= 600000)) {
            return fail(
                QStringLiteral("step %1: advance_after_ms must be 1 to 600000").arg(script._steps.size()));
        }
        const QJsonValue pause = entry.value(u"clock_pause_ms");
        if (!pause.isUndefined() &&
            !(pause.isDouble() && pause.toDouble() >= 0 && pause.toDouble() <= 600000)) {
            return fail(
                QStringLiteral("step %1: clock_pause_ms must be 0 to 600000").arg(script._steps.size()));
        }
        const QJsonValue echo = entry.value(u"echo_attack");
        if (!echo.isUndefined() && !echo.isBool()) {
            return fail(
                QStringLiteral("step %1: echo_attack must be true or false").arg(script._steps.size()));
        }
        QString why;
        std::optional<QJsonObject> step = fixtures.resolve(entry, &why);
        if (!step) {
            return fail(QStringLiteral("step %1: %2").arg(script._steps.size()).arg(why));
        }
        // These keys steer playback and are not part of the snapshot. Their values were read from
        // the entry above, so the stored step can lose them.
        step->remove(QStringLiteral("advance_after_ms"));
        step->remove(QStringLiteral("clock_pause_ms"));
        step->remove(QStringLiteral("echo_attack"));
        if (Json::get_array(*step, u"players").size() != 2) {
            return fail(QStringLiteral("step %1 does not hold two players").arg(script._steps.size()));
        }
        // The lists appended to from here on run in parallel: index i in each belongs to step i. A
        // check that fails must therefore come before the first append.
        script._steps.append(*step);
        script._advance_after_ms.append(Json::to_int(delay));
        script._clock_pause_ms.append(Json::to_int(pause));
        script._echo_attack.append(echo.toBool());
        // A bit mask of the players whose hero class the step's own overrides name: bit 0 for the
        // first, bit 1 for the second. Only the second gives 2, both give 3, and a step without a
        // fixture stays 0.
        int own_classes = 0;
        if (entry.contains(u"fixture")) {
            const QJsonArray players = Json::get_array(Json::get_object(entry, u"overrides"), u"players");
            for (int p = 0; p < 2 && p < players.size(); ++p) {
                own_classes |= Json::to_object(players.at(p)).contains(u"hero_class") ? 1 << p : 0;
            }
        }
        script._own_hero_classes.append(own_classes);
    }
    if (script._steps.isEmpty()) {
        return fail(QStringLiteral("no steps"));
    }
    // Without this a match would run out of steps and never end for the client.
    if (!Json::get_bool(script._steps.last(), u"is_game_over")) {
        return fail(QStringLiteral("the last step is not a game over"));
    }
    return script;
}

// Puts the client's attacker and target in place of the scripted ones. With a scripted attack a1
// on b2 and a request of x9 on y4, the attack becomes x9 on y4, and a DAMAGE event from b2 to a1
// becomes y4 to x9.
QJsonObject MatchScript::with_attack_pair(const QJsonObject& step, const QString& attacker,
                                          const QString& target) {
    const auto usable = [](const QString& uid) { return !uid.isEmpty() && uid.size() <= MAX_ECHOED_UID; };
    QJsonArray events = Json::get_array(step, u"recent_events");
    QString scripted_attacker;
    QString scripted_target;
    for (const QJsonValue& value : events) {
        const QJsonObject event = Json::to_object(value);
        if (Json::get_string(event, u"type") == u"ATTACK") {
            scripted_attacker = Json::get_string(event, u"source_uid");
            scripted_target = Json::get_string(event, u"target_uid");
            // The first attack alone defines the pair to replace; uids outside it pass through
            // unchanged in later events.
            break;
        }
    }
    // Empty or overlong uids, or a step with no scripted attacker, leave the step as written.
    if (!usable(attacker) || !usable(target) || scripted_attacker.isEmpty()) {
        return step;
    }
    const auto echoed = [&](const QString& uid) {
        return uid == scripted_attacker ? attacker : uid == scripted_target ? target : uid;
    };
    for (qsizetype i = 0; i < events.size(); ++i) {
        QJsonObject event = Json::to_object(events.at(i));
        const QString type = Json::get_string(event, u"type");
        if (type != u"ATTACK" && type != u"DAMAGE") {
            continue;
        }
        event.insert(QStringLiteral("source_uid"), echoed(Json::get_string(event, u"source_uid")));
        event.insert(QStringLiteral("target_uid"), echoed(Json::get_string(event, u"target_uid")));
        events.replace(i, event);
    }
    // Only the events are exchanged; the players' hands and boards keep their scripted uids.
    QJsonObject out = step;
    out.insert(QStringLiteral("recent_events"), events);
    return out;
}

QStringList MatchScript::card_ids() const {
    QStringList ids;
    for (const QJsonObject& step : _steps) {
        for (const QJsonValue& player : Json::get_array(step, u"players")) {
            collect_cards(Json::get_array(Json::to_object(player), u"hand"), ids);
            collect_cards(Json::get_array(Json::to_object(player), u"board"), ids);
        }
    }
    return ids;
}

// The result tells whether the default script was loaded, not whether every file was good: a
// broken one is reported in errors and skipped.
bool MatchScripts::load(const QString& folder, QStringList* errors, const QString& fixtures_dir) {
    _scripts.clear();
    _forced.clear();
    const MatchFixtures fixtures(fixtures_dir);
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        // Stands only if the file cannot be opened; parse() overwrites it with its own reason.
        QString why = QStringLiteral("unreadable");
        std::optional<MatchScript> script;
        if (file.open(QIODevice::ReadOnly)) {
            script = MatchScript::parse(file.readAll(), fixtures, &why);
        }
        if (script) {
            _scripts.insert(info.completeBaseName(), *script);
        } else if (errors) {
            errors->append(QStringLiteral("%1: %2").arg(info.fileName(), why));
        }
    }
    return _scripts.contains(DEFAULT_NAME);
}

// A forced script comes first, then one for the opponent's hero in "pve", then one named after the
// mode, and last the default.
const MatchScript* MatchScripts::script_for_match(const QString& mode,
                                                  const QString& opponent_hero_id) const {
    if (!_forced.isEmpty()) {
        return script_for(_forced);
    }
    if (mode == u"pve" && !opponent_hero_id.isEmpty() && has(PVE_PREFIX + opponent_hero_id)) {
        return script_for(PVE_PREFIX + opponent_hero_id);
    }
    return script_for(mode);
}

// Unknown names are refused here, because script_for() would quietly play the default instead.
bool MatchScripts::force(const QString& name) {
    if (!has(name)) {
        return false;
    }
    _forced = name;
    return true;
}

const MatchScript* MatchScripts::script_for(const QString& name) const {
    auto it = _scripts.constFind(name);
    if (it == _scripts.constEnd()) {
        it = _scripts.constFind(DEFAULT_NAME);
    }
    // Null only when the default is missing as well. The pointer leads into _scripts, so it must
    // not be kept across another load().
    return it == _scripts.constEnd() ? nullptr : &it.value();
}
