#include "models/match_history_groups.h"

#include "platform/json.h"

#include <QSet>
#include <algorithm>

namespace {

const QString DAMAGE = QStringLiteral("DAMAGE");
const QString HEAL = QStringLiteral("HEAL");

// A player index as the filters read it: -1 when the entry names none.
int filter_player(const QJsonObject& entry) {
    return Json::get_int(entry, u"player", -1);
}

} // namespace

const QHash<QString, QString>& MatchHistoryGroups::titles() {
    static const QHash<QString, QString> table{
        {QStringLiteral("PLAY_CARD"), QStringLiteral("Jogou")},
        {QStringLiteral("ATTACK"), QStringLiteral("Atacou")},
        {QStringLiteral("DAMAGE"), QStringLiteral("Dano")},
        {QStringLiteral("HEAL"), QStringLiteral("Cura")},
        {QStringLiteral("BUFF"), QStringLiteral("Melhoria")},
        {QStringLiteral("DEBUFF"), QStringLiteral("Enfraquecimento")},
        {QStringLiteral("SUMMON"), QStringLiteral("Invocação")},
        {QStringLiteral("DEATH"), QStringLiteral("Destruída")},
        {QStringLiteral("DRAW_CARD"), QStringLiteral("Compra")},
        {QStringLiteral("HERO_POWER"), QStringLiteral("Poder heroico")},
        {QStringLiteral("TRANSFORM"), QStringLiteral("Transformação")},
        {QStringLiteral("BOUNCE"), QStringLiteral("Voltou à mão")},
        {QStringLiteral("SHIELD_BREAK"), QStringLiteral("Escudo quebrado")},
        {QStringLiteral("STATUS"), QStringLiteral("Efeito")},
        {QStringLiteral("AWAKENING"), QStringLiteral("Despertar")},
        {QStringLiteral("COCOON_HATCHED"), QStringLiteral("Eclosão")},
        {QStringLiteral("HERO_TRANSFORM"), QStringLiteral("Novo herói")},
        {QStringLiteral("RUNE_CIRCLE"), QStringLiteral("Forja rúnica")},
        {QStringLiteral("ORIXA_BLESSING"), QStringLiteral("Bênção")},
        {QStringLiteral("SECRET_SET"), QStringLiteral("Segredo")},
        {QStringLiteral("SECRET_REVEALED"), QStringLiteral("Segredo revelado")},
        {QStringLiteral("PREPARE_CARD"), QStringLiteral("Preparou uma carta")},
        {QStringLiteral("IMPRISON"), QStringLiteral("Aprisionou")},
        {QStringLiteral("RELEASE"), QStringLiteral("Libertou")},
        {QStringLiteral("CANNON_SHOT"), QStringLiteral("Disparo de Canhoneiro")},
        {QStringLiteral("TIROS_VOLLEY"), QStringLiteral("Rajada de Tiros")},
        {QStringLiteral("DECK_RETURN"), QStringLiteral("Voltou ao baralho")},
        {QStringLiteral("INFILTRATE"), QStringLiteral("Infiltrou")},
        {QStringLiteral("PRIMORDIAL_POWER"), QStringLiteral("Poder Primordial")},
        {QStringLiteral("ANCESTRAL_SEAL_ACTIVATED"), QStringLiteral("Selo Ancestral")},
        {QStringLiteral("HEALTH_STOLEN_BY_LEECH"), QStringLiteral("Hemofagia")},
        {QStringLiteral("DRACONIC_BREATH"), QStringLiteral("Sopro Dracônico")},
        {QStringLiteral("ASSEMBLE"), QStringLiteral("Montou")},
        {QStringLiteral("DISCARD"), QStringLiteral("Descartou")},
        {QStringLiteral("NAVIO_QUEST_PROGRESS"), QStringLiteral("Reúna a Tripulação")},
        {QStringLiteral("NAVIO_QUEST_COMPLETE"), QStringLiteral("Tripulação reunida!")},
        {QStringLiteral("PRESSAGIO"), QStringLiteral("Presságio")},
        {QStringLiteral("FRAGMENTAR"), QStringLiteral("Carta fragmentada")},
        {QStringLiteral("REUNIFY"), QStringLiteral("Carta reunificada")},
        {QStringLiteral("NEC_CONSTRUCTION"), QStringLiteral("Criatura construída")},
        {QStringLiteral("QUEST_STARTED"), QStringLiteral("Missão ativada")},
        {QStringLiteral("QUEST_PROGRESS"), QStringLiteral("Progresso da missão")},
        {QStringLiteral("QUEST_COMPLETED"), QStringLiteral("Missão concluída")},
        {QStringLiteral("QUEST_REWARD"), QStringLiteral("Recompensa lendária")},
    };
    return table;
}

QList<MatchHistoryGroups::Group> MatchHistoryGroups::group(const QJsonArray& entries, int filter,
                                                           int viewer) {
    QList<Group> groups;
    QHash<int, qsizetype> index_of_action;
    for (const QJsonValue& value : entries) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject entry = value.toObject();
        if (filter != FILTER_ALL) {
            const int wanted = filter == FILTER_VIEWER ? viewer : 1 - viewer;
            if (filter_player(entry) != wanted) {
                continue;
            }
        }
        const int action = Json::get_int(entry, u"action");
        const auto it = index_of_action.constFind(action);
        if (it == index_of_action.cend()) {
            index_of_action.insert(action, groups.size());
            groups.append(Group{action, {entry}});
        } else {
            groups[*it].entries.append(entry);
        }
    }
    std::reverse(groups.begin(), groups.end());
    return groups;
}

int MatchHistoryGroups::last_sequence(const QJsonArray& entries) {
    return entries.isEmpty() ? 0 : Json::get_int(Json::to_object(entries.last()), u"sequence");
}

QString MatchHistoryGroups::heading(const Group& group, int viewer) {
    const QJsonObject first = group.entries.value(0);
    const bool own = Json::get_int(first, u"player", 0) == viewer;
    return QStringLiteral("TURNO %1  ·  %2")
        .arg(Json::get_int(first, u"turn", 1))
        .arg(own ? QStringLiteral("Você") : QStringLiteral("Adversário"));
}

QString MatchHistoryGroups::headline(const QJsonObject& entry) {
    const QString type = Json::get_string(entry, u"type");
    QString title = titles().value(type, DEFAULT_TITLE);
    if (type == DAMAGE || type == HEAL) {
        title += QStringLiteral("  %1%2")
                     .arg(type == DAMAGE ? QStringLiteral("\u2212") : QStringLiteral("+"))
                     .arg(Json::get_int(entry, u"value"));
    }
    return title;
}

QColor MatchHistoryGroups::type_colour(const QString& type) {
    static const QSet<QString> red{DAMAGE, QStringLiteral("DEATH"), QStringLiteral("DEBUFF")};
    static const QSet<QString> green{HEAL, QStringLiteral("BUFF"), QStringLiteral("SUMMON")};
    return red.contains(type) ? RED : green.contains(type) ? GREEN : SAND;
}

bool MatchHistoryGroups::shows_detail(const QString& type) {
    static const QSet<QString> without{DAMAGE,
                                       HEAL,
                                       QStringLiteral("ATTACK"),
                                       QStringLiteral("PLAY_CARD"),
                                       QStringLiteral("DEATH"),
                                       QStringLiteral("HERO_POWER")};
    return !without.contains(type);
}

QString MatchHistoryGroups::entity_name(const QJsonObject& entity, int viewer) {
    const QString name = Json::get_string(entity, u"name", FIELD_NAME);
    const int owner = Json::get_int(entity, u"owner", -1);
    if (owner < 0) {
        return name;
    }
    return (owner == viewer ? QStringLiteral("Você: ") : QStringLiteral("Adv.: ")) + name;
}

QColor MatchHistoryGroups::frame_colour(const QJsonObject& entity, int viewer) {
    const int owner = Json::get_int(entity, u"owner", -1);
    return owner < 0 ? NEUTRAL_FRAME : owner == viewer ? OWN_FRAME : ENEMY_FRAME;
}

QJsonObject MatchHistoryGroups::entity(const QJsonObject& entry, QStringView key) {
    return Json::get_object(entry, key);
}

bool MatchHistoryGroups::has_entity(const QJsonObject& entry, QStringView key) {
    return entry.value(key).isObject();
}
