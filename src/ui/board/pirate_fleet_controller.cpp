#include "ui/board/pirate_fleet_controller.h"

#include "platform/json.h"

#include <QStringList>

namespace {
QString upper_tribe(const QJsonObject& record) {
    return Json::get_string(record, u"tribe").toUpper();
}
} // namespace

bool PirateFleetController::is_ship(const QJsonObject& card_data) {
    return upper_tribe(card_data) == QLatin1String("NAVIO");
}

bool PirateFleetController::is_pirate_or_ship(const QJsonObject& card_data) {
    if (card_data.isEmpty()) {
        return false;
    }
    const QString tribe = upper_tribe(card_data);
    return tribe == QLatin1String("PIRATA") || tribe == QLatin1String("NAVIO") ||
           Json::get_string_list(card_data, u"statuses").contains(QStringLiteral("PIRATA_TEMP"));
}

int PirateFleetController::get_nautical_state_frame(const QJsonObject& card_data) {
    if (card_data.isEmpty() || Json::get_bool(card_data, u"is_dormant_cocoon")) {
        return -1;
    }
    if (is_ship(card_data)) {
        return 0;
    }
    if (!is_pirate_or_ship(card_data)) {
        return -1;
    }
    const QStringList keywords = Json::get_string_list(card_data, u"keywords");
    const QStringList statuses = Json::get_string_list(card_data, u"statuses");
    const auto either = [&](const char* flag) {
        return keywords.contains(QLatin1String(flag)) || statuses.contains(QLatin1String(flag));
    };
    if (Json::get_bool(card_data, u"is_corroded") || statuses.contains(QStringLiteral("CORROIDO"))) {
        return 2;
    }
    if (either("OURO_AMALDICOADO")) {
        return 3;
    }
    if (either("AMALDICOADO") || keywords.contains(QStringLiteral("REVIVE_WITH_1_HP"))) {
        return 1;
    }
    return -1;
}
