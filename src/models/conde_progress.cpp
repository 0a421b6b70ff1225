/*
 * Turns the raw quest record into typed values and ready Portuguese lines. Each call reads the
 * record again, so nothing is cached. Both state lines go through conde_state, which is why an
 * unknown state shows the locked text in either place.
 */
#include "models/conde_progress.h"

#include "platform/json.h"

int CondeProgress::count(int fallback) const {
    return Json::get_int(_record, u"count", fallback);
}

QList<CondeRelic> CondeProgress::relics() const {
    QList<CondeRelic> relics;
    for (const QJsonValue& entry : Json::get_array(_record, u"relics")) {
        // Rejected entries are dropped, so a position in the result is not the relic's slot; use
        // the relic's own index for that.
        if (const auto relic = CondeRelic::read(entry)) {
            relics.append(*relic);
        }
    }
    return relics;
}

QString CondeProgress::next_reward() const {
    return Json::get_string(_record, u"next_reward");
}

QString CondeProgress::conde_state() const {
    const QString state = Json::get_string(_record, u"conde_state");
    if (state == QLatin1String("READY") || state == QLatin1String("UNLOCKED")) {
        return state;
    }
    return QStringLiteral("LOCKED");
}

QString CondeProgress::hover_state_line() const {
    const QString state = conde_state();
    if (state == QLatin1String("READY")) {
        return QStringLiteral("O Conde: pronto para ser jogado (custa 2 a menos)");
    }
    if (state == QLatin1String("UNLOCKED")) {
        return QStringLiteral("O Conde: Soberania Absoluta destravada");
    }
    return QStringLiteral("O Conde: trancado até 9/9");
}

QString CondeProgress::panel_state_line() const {
    const QString state = conde_state();
    if (state == QLatin1String("READY")) {
        return QStringLiteral("O Conde: pronto — pode ser jogado e custa 2 a menos.");
    }
    if (state == QLatin1String("UNLOCKED")) {
        return QStringLiteral("O Conde: Soberania Absoluta destravada (Banquete de Sangue ou Guarda Real).");
    }
    // The number is the record's own and is not clamped; without a count the line ends in (0/9).
    return QStringLiteral("O Conde: trancado até invocar os 9 Devotos (%1/9).").arg(count());
}

bool CondeProgress::sussurro_active() const {
    return Json::get_bool(_record, u"sussurro_active");
}

int CondeProgress::sussurro_uses() const {
    return Json::get_int(_record, u"sussurro_uses");
}

QStringList CondeProgress::history_lines() const {
    const QJsonArray history = Json::get_array(_record, u"history");
    QStringList lines;
    // Ten entries are read from 4 to 9; with four, 4 - 6 is -2 and is raised to 0. The sizes are
    // signed, so the subtraction cannot wrap. An entry skipped below still uses up one of the six
    // places, so fewer lines may come out.
    for (qsizetype i = std::max<qsizetype>(0, history.size() - HISTORY_LINES); i < history.size(); ++i) {
        if (!history.at(i).isObject()) {
            continue;
        }
        const QJsonObject entry = history.at(i).toObject();
        // The text goes in last, so a percent marker inside it is not replaced by a later arg.
        lines << QStringLiteral("T%1 · %2")
                     .arg(Json::get_int(entry, u"turn"))
                     .arg(Json::get_string(entry, u"text"));
    }
    return lines;
}
