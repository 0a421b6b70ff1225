#include "core/user_record.h"

#include "platform/json.h"

#include <cmath>

QString UserRecord::id(const QJsonObject& user) {
    const QJsonValue id = user.value(u"id");
    if (id.isString()) {
        return id.toString();
    }
    if (id.isDouble()) {
        const double number = id.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15) {
            return QString::number(static_cast<qint64>(number));
        }
        return QString::number(number);
    }
    return {};
}

QString UserRecord::player_name(const QJsonObject& user) {
    // An empty display name falls back to the user name, so nobody plays under the previous name.
    const QString name = Json::get_string(user, u"display_name");
    return name.isEmpty() ? Json::get_string(user, u"username") : name;
}
