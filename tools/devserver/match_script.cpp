#include "devserver/match_script.h"

#include "platform/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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
            return fail(QStringLiteral("step %1 is not an object").arg(script._steps.size()));
        }
        const QJsonObject step = value.toObject();
        if (Json::get_array(step, u"players").size() != 2) {
            return fail(QStringLiteral("step %1 does not hold two players").arg(script._steps.size()));
        }
        script._steps.append(step);
    }
    if (script._steps.isEmpty()) {
        return fail(QStringLiteral("no steps"));
    }
    if (!Json::get_bool(script._steps.last(), u"is_game_over")) {
        return fail(QStringLiteral("the last step is not a game over"));
    }
    return script;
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

bool MatchScripts::load(const QString& folder, QStringList* errors) {
    _scripts.clear();
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        QString why = QStringLiteral("unreadable");
        std::optional<MatchScript> script;
        if (file.open(QIODevice::ReadOnly)) {
            script = MatchScript::parse(file.readAll(), &why);
        }
        if (script) {
            _scripts.insert(info.completeBaseName(), *script);
        } else if (errors) {
            errors->append(QStringLiteral("%1: %2").arg(info.fileName(), why));
        }
    }
    return _scripts.contains(DEFAULT_NAME);
}

const MatchScript* MatchScripts::script_for(const QString& mode) const {
    auto it = _scripts.constFind(mode);
    if (it == _scripts.constEnd()) {
        it = _scripts.constFind(DEFAULT_NAME);
    }
    return it == _scripts.constEnd() ? nullptr : &it.value();
}
