/*
 * Turns one side's player record, together with the opposing one, into a panel readout, and only
 * for a hero of the spore class. The sync fills the readout and get_readout returns it whatever
 * kind is asked for. The last hijack count is the only value compared from one sync to the next; a
 * rise over it emits neural_hijack_recorded once the readout is complete.
 */
#include "ui/mechanics/mycelium_network_controller.h"

#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString PARASITED = QStringLiteral("PARASITADO");
const QString INCUBATION_PREFIX = QStringLiteral("INCUBACAO_");

// The local list makes both iterators belong to the same container.
int count_on(const QJsonObject& player, bool (*test)(const QJsonObject&)) {
    const QList<QJsonObject> board = MatchRecords::board(player);
    return int(std::count_if(board.cbegin(), board.cend(), test));
}

} // namespace

void MyceliumNetworkController::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(TEMPLATE_NAME),
                                                   [] { return new MyceliumNetworkController(); });
}

bool MyceliumNetworkController::is_parasited(const QJsonObject& minion) {
    // A minion marked in both lists still counts once, since this is a single yes or no for each
    // record.
    return Json::get_string_list(minion, u"keywords").contains(PARASITED) ||
           Json::get_string_list(minion, u"statuses").contains(PARASITED);
}

bool MyceliumNetworkController::is_incubating(const QJsonObject& minion) {
    const QStringList keywords = Json::get_string_list(minion, u"keywords");
    // Only the beginning of the keyword is compared, so whatever follows the prefix makes no
    // difference.
    return std::any_of(keywords.cbegin(), keywords.cend(),
                       [](const QString& keyword) { return keyword.startsWith(INCUBATION_PREFIX); });
}

TrackerReadout MyceliumNetworkController::get_readout(const QString&) const {
    return _readout;
}

void MyceliumNetworkController::sync_from_player_snapshot(const QJsonObject& player,
                                                          const QJsonObject& other) {
    _readout = TrackerReadout();
    // Another class leaves the remembered hijack count as it was.
    if (player.isEmpty() || Json::get_string(player, u"hero_class") != HERO_CLASS) {
        return;
    }
    // Corruption changes the title, the bar colour and the first tooltip line; the numbers are
    // worked out the same way.
    const bool frost = Json::get_bool(player, u"is_corrupted");
    int parasited = MatchCounters::get(player, MatchCounters::PARASITADOS_CAMPO,
                                       MatchCounters::PARASITADOS_CAMPO_MISSING);
    // A negative value means there is no usable counter, so the minions of both boards are counted
    // instead: two here and one opposite give 3. A counter of 0 is a real value and is kept.
    if (parasited < 0) {
        parasited = count_on(player, &is_parasited) + count_on(other, &is_parasited);
    }
    const int hijacks = MatchCounters::get(player, MatchCounters::SEQUESTRADOS_MATCH);
    const int incubating = count_on(player, &is_incubating);

    _readout.shown = true;
    _readout.title = frost ? QStringLiteral("GEADA FÚNGICA (MICÉLIO)") : QStringLiteral("REDE DE MICÉLIO");
    _readout.badge = QStringLiteral("%1 Parasitados").arg(parasited);
    _readout.sub = QStringLiteral("Sequestros: %1 · Incubando: %2").arg(hijacks).arg(incubating);
    _readout.bar_max = BAR_MAX;
    // The bar stops at 3 while the badge keeps the full number: 5 parasited minions fill the bar
    // and read "5 Parasitados".
    _readout.bar_value = std::min(parasited, BAR_MAX);
    _readout.bar_shown = true;
    _readout.bar_color = frost ? FROST_COLOR : NORMAL_COLOR;
    const QStringList lines{
        frost ? QStringLiteral(
                    "Esporos Criogênicos (2 Mana): Parasita e Paralisa 1 não-Parasitado; Parasitados "
                    "causam 2 de dano nos vizinhos.")
              : QStringLiteral("Inocular Esporos (2 Mana): Parasita 1 alvo; cada Parasitado causa 1 de dano "
                               "aos vizinhos."),
        QStringLiteral("Sequestro Neural: Inimigos Parasitados abatidos no seu turno eclodem como Hospedeiro "
                       "Infectado (2/2)."),
        QStringLiteral("Incubação (4 estágios): Corredor -> Perseguidor -> Estalador -> Baiacu."),
        QStringLiteral("Rede de Micélio: Bônus em 1 aliado Parasitado propagam a todos."),
    };
    _readout.tooltip = lines.join(u'\n');

    // The comparison has to come before the stored count is overwritten. A jump from 1 to 3 emits
    // once, with 3, and a fall is stored silently, so the next rise is measured from the lower
    // count. A new tracker starts at 0, so hijacks already present at its first sync count as a
    // rise.
    const bool rose = hijacks > _last_hijacks;
    _last_hijacks = hijacks;
    if (rose) {
        emit neural_hijack_recorded(hijacks);
    }
}
