/*
 * Turns the raw match_history array into what a history list shows. group() filters the entries
 * and gathers them by action; heading() then words the line over a group, and the remaining
 * functions give the title, colour, detail choice and entity labels of a single entry. The
 * viewer's seat is passed in on each call, and the only data kept between calls are constant
 * tables built on first use.
 */
#include "models/match_history_groups.h"

#include "models/match_event_type.h"
#include "platform/json.h"

#include <QSet>
#include <algorithm>

namespace {

using Type = MatchEventType;

// A player index as the filters read it: -1 when the entry names none.
int filter_player(const QJsonObject& entry) {
    // With a viewer of 0 or 1 the wanted seat is 0 or 1 too, so an entry without a player matches
    // neither side and shows only under FILTER_ALL.
    return Json::get_int(entry, u"player", -1);
}

} // namespace

const QHash<QString, QString>& MatchHistoryGroups::titles() {
    // Built on the first call, when the MatchEventType strings it copies are already constructed,
    // and kept until the program ends, so the returned reference stays valid. A type without a row
    // here is not an error: headline() falls back to DEFAULT_TITLE.
    static const QHash<QString, QString> table{
        {MatchEventType::PLAY_CARD, QStringLiteral("Jogou")},
        {MatchEventType::ATTACK, QStringLiteral("Atacou")},
        {MatchEventType::DAMAGE, QStringLiteral("Dano")},
        {MatchEventType::HEAL, QStringLiteral("Cura")},
        {MatchEventType::BUFF, QStringLiteral("Melhoria")},
        {MatchEventType::DEBUFF, QStringLiteral("Enfraquecimento")},
        {MatchEventType::SUMMON, QStringLiteral("Invocação")},
        {MatchEventType::DEATH, QStringLiteral("Destruída")},
        {MatchEventType::DRAW_CARD, QStringLiteral("Compra")},
        {MatchEventType::HERO_POWER, QStringLiteral("Poder heroico")},
        {MatchEventType::TRANSFORM, QStringLiteral("Transformação")},
        {MatchEventType::BOUNCE, QStringLiteral("Voltou à mão")},
        {MatchEventType::SHIELD_BREAK, QStringLiteral("Escudo quebrado")},
        {MatchEventType::STATUS, QStringLiteral("Efeito")},
        {MatchEventType::AWAKENING, QStringLiteral("Despertar")},
        {MatchEventType::COCOON_HATCHED, QStringLiteral("Eclosão")},
        {MatchEventType::HERO_TRANSFORM, QStringLiteral("Novo herói")},
        {MatchEventType::RUNE_CIRCLE, QStringLiteral("Forja rúnica")},
        {MatchEventType::ORIXA_BLESSING, QStringLiteral("Bênção")},
        {MatchEventType::SECRET_SET, QStringLiteral("Segredo")},
        {MatchEventType::SECRET_REVEALED, QStringLiteral("Segredo revelado")},
        {MatchEventType::PREPARE_CARD, QStringLiteral("Preparou uma carta")},
        {MatchEventType::IMPRISON, QStringLiteral("Aprisionou")},
        {MatchEventType::RELEASE, QStringLiteral("Libertou")},
        {MatchEventType::CANNON_SHOT, QStringLiteral("Disparo de Canhoneiro")},
        {MatchEventType::TIROS_VOLLEY, QStringLiteral("Rajada de Tiros")},
        {MatchEventType::DECK_RETURN, QStringLiteral("Voltou ao baralho")},
        {MatchEventType::INFILTRATE, QStringLiteral("Infiltrou")},
        {MatchEventType::PRIMORDIAL_POWER, QStringLiteral("Poder Primordial")},
        {MatchEventType::ANCESTRAL_SEAL_ACTIVATED, QStringLiteral("Selo Ancestral")},
        {MatchEventType::HEALTH_STOLEN_BY_LEECH, QStringLiteral("Hemofagia")},
        {MatchEventType::DRACONIC_BREATH, QStringLiteral("Sopro Dracônico")},
        {MatchEventType::ASSEMBLE, QStringLiteral("Montou")},
        {MatchEventType::DISCARD, QStringLiteral("Descartou")},
        {MatchEventType::NAVIO_QUEST_PROGRESS, QStringLiteral("Reúna a Tripulação")},
        {MatchEventType::NAVIO_QUEST_COMPLETE, QStringLiteral("Tripulação reunida!")},
        {MatchEventType::PRESSAGIO, QStringLiteral("Presságio")},
        {MatchEventType::FRAGMENTAR, QStringLiteral("Carta fragmentada")},
        {MatchEventType::REUNIFY, QStringLiteral("Carta reunificada")},
        {MatchEventType::NEC_CONSTRUCTION, QStringLiteral("Criatura construída")},
        {MatchEventType::QUEST_STARTED, QStringLiteral("Missão ativada")},
        {MatchEventType::QUEST_PROGRESS, QStringLiteral("Progresso da missão")},
        {MatchEventType::QUEST_COMPLETED, QStringLiteral("Missão concluída")},
        {MatchEventType::QUEST_REWARD, QStringLiteral("Recompensa lendária")},
    };
    return table;
}

// One pass over the list with a hash lookup per entry. Actions 5, 5, 7, 5 give a group 5 with
// three entries and a group 7 with one; after the final reversal 7 stands first, because group 5
// was opened earlier, even though its last entry came later.
QList<MatchHistoryGroups::Group> MatchHistoryGroups::group(const QJsonArray& entries, int filter,
                                                           int viewer) {
    QList<Group> groups;
    // Maps an action to its position in groups. Positions are kept instead of pointers because
    // appending a group may move the others in memory.
    QHash<int, qsizetype> index_of_action;
    for (const QJsonValue& value : entries) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject entry = value.toObject();
        if (filter != FILTER_ALL) {
            // The opponent's seat is 1 - viewer: viewer 1 gives 0. This holds for two seats only,
            // and any filter value other than FILTER_ALL and FILTER_VIEWER is treated as the
            // opponent's.
            const int wanted = filter == FILTER_VIEWER ? viewer : 1 - viewer;
            if (filter_player(entry) != wanted) {
                continue;
            }
        }
        // Entries without an action all read as the same fallback number and so end up in one
        // group together.
        const int action = Json::get_int(entry, u"action");
        const auto it = index_of_action.constFind(action);
        if (it == index_of_action.cend()) {
            // The size before the append is the index the new group is about to get, so this line
            // must come before the append.
            index_of_action.insert(action, groups.size());
            groups.append(Group{action, {entry}});
        } else {
            groups[*it].entries.append(entry);
        }
    }
    // Only the groups are reversed; the entries within each stay in list order. It has to come
    // last, since it makes the positions in index_of_action stale.
    std::reverse(groups.begin(), groups.end());
    return groups;
}

int MatchHistoryGroups::last_sequence(const QJsonArray& entries) {
    // last() needs a non-empty array, hence the check first. The number is taken from the final
    // entry, not the highest one found, and no filter applies, so it also moves when the newest
    // entry is hidden from the list.
    return entries.isEmpty() ? 0 : Json::get_int(Json::to_object(entries.last()), u"sequence");
}

QString MatchHistoryGroups::heading(const Group& group, int viewer) {
    // value(0) returns an empty object for a group without entries, so the heading then falls back
    // to turn 1 and seat 0 instead of reading out of range.
    const QJsonObject first = group.entries.value(0);
    const bool own = Json::get_int(first, u"player", 0) == viewer;
    return QStringLiteral("TURNO %1  ·  %2")
        .arg(Json::get_int(first, u"turn", 1))
        .arg(own ? QStringLiteral("Você") : QStringLiteral("Adversário"));
}

QString MatchHistoryGroups::headline(const QJsonObject& entry) {
    const QString type = Json::get_string(entry, u"type");
    QString title = titles().value(type, DEFAULT_TITLE);
    // The sign comes from the type, not from the number: a value of 3 reads "Dano  −3" or "Cura
    // +3". Other types never show their value here.
    if (type == Type::DAMAGE || type == Type::HEAL) {
        title += QStringLiteral("  %1%2")
                     .arg(type == Type::DAMAGE ? QStringLiteral("\u2212") : QStringLiteral("+"))
                     .arg(Json::get_int(entry, u"value"));
    }
    return title;
}

QColor MatchHistoryGroups::type_colour(const QString& type) {
    static const QSet<QString> red{Type::DAMAGE, Type::DEATH, Type::DEBUFF};
    static const QSet<QString> green{Type::HEAL, Type::BUFF, Type::SUMMON};
    // The two sets share no type, so the order of the tests does not matter; whatever is in
    // neither, unknown types included, is SAND.
    return red.contains(type) ? RED : green.contains(type) ? GREEN : SAND;
}

bool MatchHistoryGroups::shows_detail(const QString& type) {
    // Lists the exceptions, so a new or unknown type shows its detail line by default.
    static const QSet<QString> without{Type::DAMAGE,    Type::HEAL,  Type::ATTACK,
                                       Type::PLAY_CARD, Type::DEATH, Type::HERO_POWER};
    return !without.contains(type);
}

QString MatchHistoryGroups::entity_name(const QJsonObject& entity, int viewer) {
    const QString name = Json::get_string(entity, u"name", FIELD_NAME);
    const int owner = Json::get_int(entity, u"owner", -1);
    // No owner means the entity belongs to neither side and gets no prefix. With viewer 0, owner 1
    // and the name "Lobo" the result is "Adv.: Lobo".
    if (owner < 0) {
        return name;
    }
    return (owner == viewer ? QStringLiteral("Você: ") : QStringLiteral("Adv.: ")) + name;
}

QColor MatchHistoryGroups::frame_colour(const QJsonObject& entity, int viewer) {
    const int owner = Json::get_int(entity, u"owner", -1);
    // Uses the same owner test as entity_name(), so an unprefixed name goes with the neutral
    // frame.
    return owner < 0 ? NEUTRAL_FRAME : owner == viewer ? OWN_FRAME : ENEMY_FRAME;
}

QJsonObject MatchHistoryGroups::entity(const QJsonObject& entry, QStringView key) {
    return Json::get_object(entry, key);
}

bool MatchHistoryGroups::has_entity(const QJsonObject& entry, QStringView key) {
    // Tests the raw value, so an empty object still counts as present, while null, text or a
    // missing key does not.
    return entry.value(key).isObject();
}
