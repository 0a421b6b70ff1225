/*
 * Checks one raw relic entry and derives its look, seal and label from the state text. The state
 * stays a string, so a value unknown here survives reading and can still be shown.
 */
#include "models/conde_relic.h"

#include "models/conde_relic_table.h"
#include "platform/json.h"

std::optional<CondeRelic> CondeRelic::read(const QJsonValue& entry) {
    if (!entry.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = entry.toObject();
    CondeRelic relic;
    // The default -1 makes an entry without an index fail the range check below, so every relic
    // returned can index the nine-entry tables.
    relic.index = Json::get_int(object, u"index", -1);
    if (relic.index < 0 || relic.index >= CondeRelicTable::RELIC_COUNT) {
        return std::nullopt;
    }
    relic.state = Json::get_string(object, u"state", relic.state);
    relic.name = Json::get_string(object, u"name", relic.name);
    relic.pact_used = Json::get_bool(object, u"pact_used");
    return relic;
}

int CondeRelic::look_for(const QString& state) {
    if (state == QLatin1String("SUMMONED")) {
        return SUMMONED_LOOK;
    }
    // PACT also gets the grey look; has_seal is what sets it apart.
    return state == QLatin1String("IN_HAND") ? IN_HAND_LOOK : UNDISCOVERED_LOOK;
}

bool CondeRelic::has_seal() const {
    return (state == QLatin1String("PACT") || pact_used) && look() != SUMMONED_LOOK;
}

QString CondeRelic::label_for(const QString& state) {
    if (state == QLatin1String("UNDISCOVERED")) {
        return QStringLiteral("Não descoberta");
    }
    if (state == QLatin1String("IN_HAND")) {
        return QStringLiteral("Na sua mão");
    }
    if (state == QLatin1String("SUMMONED")) {
        return QStringLiteral("Invocada");
    }
    if (state == QLatin1String("PACT")) {
        return QStringLiteral("Protegida pelo Pacto");
    }
    return state;
}

CondeRelic CondeRelic::as_seen_by(bool is_owner) const {
    // Only the copy's state changes, so its look and label follow while the name and pact_used
    // stay visible.
    CondeRelic seen = *this;
    if (!is_owner && state == QLatin1String("IN_HAND")) {
        seen.state = QStringLiteral("UNDISCOVERED");
    }
    return seen;
}
