/*
 * Builds an ordered list of label and value pairs from a player record, then squeezes it into the
 * tags there is room for. The order in which pairs are appended is their priority, because fold
 * merges from the tail: class pairs keep their own tag longest and the viewer's own statuses lose
 * it first. A status with nothing to count carries an empty value.
 */
#include "models/counter_tag_pairs.h"

#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"

#include <QJsonArray>
#include <QStringList>
#include <algorithm>

namespace {

using C = MatchCounters;
using R = MatchRecords;
using K = MatchRecords::Kind;
using Pair = CounterTagPairs::Pair;

QString number(int value) {
    return QString::number(value);
}

QString out_of(int value, int total) {
    return QStringLiteral("%1/%2").arg(value).arg(total);
}

// The first matching class returns its pairs. A class without a branch gives an empty list, to
// which the shared statuses can still be added.
QList<Pair> class_pairs(const QJsonObject& p) {
    const QString hero_class = R::get_string(p, K::Player, u"hero_class");
    const auto n = [&p](const QString& counter) { return C::get(p, counter); };
    if (hero_class == u"MESTRE_TATICO") {
        return {{QStringLiteral("Tiros acumulados"), number(n(C::TIROS))}};
    }
    // The remainder keeps the sign of the count in C++: -3 % 2 is -1, then adding 2 and taking the
    // remainder again gives 1, shown as 1/2. An even count shows 0/2, so 2/2 does not occur.
    if (hero_class == u"CHUPACABRA") {
        // A negative count from the server still reads as a turn of the two.
        return {{QStringLiteral("Fome Noturna"), out_of(((n(C::TURNOS_FOME) % 2) + 2) % 2, 2)}};
    }
    if (hero_class == u"ARITMANTE") {
        return {{QStringLiteral("Fator Constante"), number(n(C::FATOR_CONSTANTE))}};
    }
    if (hero_class == u"INVASOR_MARCIANO") {
        return {{QStringLiteral("Biomassas usadas"), number(n(C::BIOMASSAS_USADAS))}};
    }
    if (hero_class == u"O_BISPO") {
        return {{QStringLiteral("Curas"), number(n(C::HEALING_MATCH))},
                {QStringLiteral("Silêncios"), number(n(C::SILENCES_MATCH))}};
    }
    if (hero_class == u"SOBERANO_DOS_ESPOROS") {
        return {{QStringLiteral("Parasitados"), number(n(C::PARASITADOS_CAMPO))},
                {QStringLiteral("Sequestros"), number(n(C::SEQUESTRADOS_MATCH))}};
    }
    if (hero_class == u"O_ALQUIMISTA") {
        // Tested before the elixirs because a forged stone replaces their count instead of
        // standing beside it.
        if (R::stone_forged(p)) {
            return {{QStringLiteral("Pedra Filosofal"), QStringLiteral("forjada")}};
        }
        return {{QStringLiteral("Elixires distintos"), out_of(n(C::ELIXIRES_DISTINTOS), 5)}};
    }
    if (hero_class == u"CIPRIANO") {
        return {{QStringLiteral("Almas"), out_of(R::get_int(p, K::Player, u"soul_fragments"), 5)}};
    }
    if (hero_class == u"CALISTO") {
        // Counts the entries of the ring whatever they hold: two runes show as 2/3.
        return {{QStringLiteral("Runas"), out_of(int(Json::get_array(p, u"rune_ring").size()), 3)}};
    }
    if (hero_class == u"TIBIRICA") {
        // A fixed text: this class reads no counter.
        return {{QStringLiteral("Presas marcadas"), QStringLiteral("+1 dano")}};
    }
    if (hero_class == u"NECROMANTE") {
        const int deaths = n(C::NEC_DEATHS);
        // The higher threshold comes first: 4 deaths give I, 5 give II and 10 give III.
        const QString grade = deaths >= 10  ? QStringLiteral("III")
                              : deaths >= 5 ? QStringLiteral("II")
                                            : QStringLiteral("I");
        return {{QStringLiteral("Mortos"), number(deaths)}, {QStringLiteral("Necromancia"), grade}};
    }
    return {};
}

} // namespace

QList<Pair> CounterTagPairs::pairs(const QJsonObject& player, bool is_own) {
    QList<Pair> out = class_pairs(player);
    // Like the other counted statuses below, it adds a tag only above zero, so an absent or
    // negative counter takes no room.
    if (const int omen = C::get(player, C::PRESSAGIO); omen > 0) {
        out.append({QStringLiteral("Presságio"), out_of(omen, 4)});
    }
    if (const int secrets = R::get_int(player, K::Player, u"secrets_count"); secrets > 0) {
        out.append({QStringLiteral("Segredos"), number(secrets)});
    }
    if (R::get_bool(player, K::Player, u"hero_frozen")) {
        out.append({QStringLiteral("Paralisado"), QString()});
    }
    if (const int golem = C::get(player, C::EMERALD_GOLEM_LEVEL); golem > 0) {
        // The golem's attack and health, which both equal its level.
        out.append({QStringLiteral("Golem"), out_of(golem, golem)});
    }
    if (C::get(player, C::HERO_POWER_PERM_ZERO) > 0) {
        out.append({QStringLiteral("Poder heroico"), QStringLiteral("0")});
    }
    if (C::get(player, C::MAYOR_ZE_BAMBU_ACTIVE) > 0) {
        out.append({QStringLiteral("Zé-Bambu"), QStringLiteral("ativo")});
    }
    // Pairs above this return are shown for either player; those below only for the viewer's own
    // hero. Moving one up would reveal it on the opponent's side.
    if (!is_own) {
        return out;
    }
    if (R::get_bool(player, K::Player, u"hero_immortal")) {
        out.append({QStringLiteral("Imortal no turno"), QString()});
    }
    if (R::get_bool(player, K::Player, u"hero_in_sombra")) {
        out.append({QStringLiteral("Herói em Sombra"), QString()});
    }
    if (R::get_bool(player, K::Player, u"hero_shield")) {
        out.append({QStringLiteral("Corpo Fechado"), QString()});
    }
    // Both effects share one tag to save room: together they read "Ritual · Cadência" with the
    // plural "ativas", alone one name with "ativa".
    QStringList played;
    if (R::get_int(player, K::Player, u"spells_played_this_turn") > 0) {
        played << QStringLiteral("Ritual");
    }
    if (R::get_int(player, K::Player, u"cards_played_this_turn") > 0) {
        played << QStringLiteral("Cadência");
    }
    if (!played.isEmpty()) {
        out.append({played.join(MERGE_SEPARATOR),
                    played.size() > 1 ? QStringLiteral("ativas") : QStringLiteral("ativa")});
    }
    return out;
}

QList<Pair> CounterTagPairs::fold(const QList<Pair>& pairs, int room) {
    // A negative room counts as none, so the test for zero below catches it as well.
    const int n = std::max(0, room);
    if (pairs.size() <= n) {
        return pairs;
    }
    // Must come before the split: with n at 0, mid would get the length -1, which means the whole
    // list, and the loop would start at index -1.
    if (n == 0) {
        return {};
    }
    // With five pairs and room for three, pairs 0 and 1 stay as they are and 2, 3 and 4 merge into
    // the third tag.
    QList<Pair> kept = pairs.mid(0, n - 1);
    QStringList merged;
    for (qsizetype i = n - 1; i < pairs.size(); ++i) {
        // Trimming removes the space left behind when a pair has no value, such as "Paralisado".
        merged << (pairs[i].label + u' ' + pairs[i].value).trimmed();
    }
    kept.append({merged.join(MERGE_SEPARATOR), QString()});
    return kept;
}
