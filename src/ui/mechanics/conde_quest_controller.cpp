/*
 * Builds two readouts from a player's record, one for the Conde's devotees and one for the patron
 * Orixá, each with title, badge, bar and tooltip. sync_from_player_snapshot() stores the counters,
 * rebuilds both readouts and only then emits signals, so listeners find the new state.
 * get_readout() just returns the stored result for a kind. The patron's texts and colours come
 * from OrixaMeta, and for most patrons a description is added from the card catalogue.
 */
#include "ui/mechanics/conde_quest_controller.h"

#include "core/card_database.h"
#include "models/match_counters.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"
#include "platform/services.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

const QColor SOVEREIGN_COLOR(0xFF, 0xD1, 0x66);
const QColor SEAL_READY_COLOR(0xFF, 0xB7, 0x4D);
const QColor DEVOTEES_COLOR(0xE6, 0x39, 0x56);
const QColor BLESSING_COLOR(0xFF, 0xE4, 0x73);
const QColor DEFAULT_FILL(0xFF, 0xE0, 0x73);
const QString DEFAULT_RITUAL = QStringLiteral("Conclua o objetivo do Orixá.");
const QString DEFAULT_BLESSING = QStringLiteral("Concede Bênção Eterna permanente.");
const QString OSSAIN = QStringLiteral("orixa_ossain");

// A whole percentage, halves rounded away from zero.
int percent(int part, int whole) {
    // For 4 of 9 this is 44.4, shown as 44. The whole must not be zero; the callers pass DEVOTEES
    // or a target held to at least 1.
    return int(std::lround(100.0 * part / whole));
}

// The bar of a readout: the maximum at least 1, the value within 0 and the maximum.
void set_bar(TrackerReadout& readout, int value, int max, const QColor& color) {
    readout.bar_shown = true;
    // Raised to 1 before it serves as the upper bound below, since a bound under the lower one
    // would make the clamp invalid.
    readout.bar_max = std::max(1, max);
    readout.bar_value = std::clamp(value, 0, readout.bar_max);
    readout.bar_color = color;
}

CardDatabase* catalogue() {
    return Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
}

} // namespace

void CondeQuestController::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(TEMPLATE_NAME),
                                                   [] { return new CondeQuestController(); });
}

QString CondeQuestController::_owner_words() const {
    return is_enemy_tracker ? QStringLiteral("Missão do Oponente") : QStringLiteral("Sua Missão Ativa");
}

void CondeQuestController::sync_from_player_snapshot(const QJsonObject& player, const QJsonObject&) {
    const bool active = MatchCounters::get(player, MatchCounters::CONDE_QUEST_ACTIVE) > 0;
    const int count = MatchCounters::get(player, MatchCounters::CONDE_PECAS);
    const int level = MatchCounters::get(player, MatchCounters::CONDE_SHADOW_LEVEL);
    const bool sovereign = MatchCounters::get(player, MatchCounters::CONDE_SOVEREIGN) > 0;
    // The previous count, saved before it is overwritten, is what a rise is measured against.
    const int stored = _pecas;
    // The stored values follow every refresh, also downward, before anyone hears of the rise.
    _active = active;
    _pecas = count;
    _shadow_level = level;
    _sovereign = sovereign;
    _build_conde_readout();
    _build_orixa_readout(player);
    // Only a rise during an active quest is announced, once per refresh however large it is. Going
    // from one below DEVOTEES to DEVOTEES emits both signals; a further rise emits only the first.
    // A first snapshot with a count above the initial one counts as a rise too.
    if (active && count > stored) {
        emit relic_discovered(count, level);
        if (count >= DEVOTEES && stored < DEVOTEES) {
            emit conde_awakened();
        }
    }
}

// A kind other than these two gets an empty readout.
TrackerReadout CondeQuestController::get_readout(const QString& kind) const {
    if (kind == KIND_CONDE) {
        return _conde;
    }
    if (kind == KIND_ORIXA) {
        return _orixa;
    }
    return {};
}

void CondeQuestController::_build_conde_readout() {
    _conde = TrackerReadout();
    _conde.shown = _active;
    if (!_active) {
        return;
    }
    QString status;
    // Sovereignty is tested before the count, so it decides the display even if the count stands
    // below DEVOTEES; the bar is then drawn full and not from the count.
    if (_sovereign) {
        _conde.title = QStringLiteral("SOBERANIA ABSOLUTA");
        _conde.badge = QStringLiteral("DESTRAVADA");
        set_bar(_conde, DEVOTEES, DEVOTEES, SOVEREIGN_COLOR);
        status = QStringLiteral("%1 · SOBERANIA ABSOLUTA DESTRAVADA (2 MANA)").arg(_owner_words());
    } else if (_pecas >= DEVOTEES) {
        _conde.title = QStringLiteral("SELO PRONTO: O CONDE");
        _conde.badge = QStringLiteral("9/9 DEVOTOS");
        set_bar(_conde, DEVOTEES, DEVOTEES, SEAL_READY_COLOR);
        status = QStringLiteral("%1 · 9/9 DEVOTOS INVOCADOS — JOGUE O CONDE!").arg(_owner_words());
    } else {
        _conde.title = QStringLiteral("SELO DOS DEVOTOS");
        _conde.badge = QStringLiteral("%1/9 Devotos").arg(_pecas);
        set_bar(_conde, _pecas, DEVOTEES, DEVOTEES_COLOR);
        status = QStringLiteral("%1 · %2 de 9 Devotos Únicos (%3%)")
                     .arg(_owner_words())
                     .arg(_pecas)
                     .arg(percent(_pecas, DEVOTEES));
    }
    // The tooltip is the same in all three states but for the status line and the progress figure.
    // The empty string makes a blank line before the reward.
    const QStringList lines{
        QStringLiteral("Pacto Sombrio: Os 9 Devotos d'O Conde"),
        status,
        QStringLiteral("MECÂNICA DOS 9 DEVOTOS:"),
        QStringLiteral("• Você inicia a partida sem Poder Heroico (Selo Trancado) com os 9 Devotos (1 a 9 "
                       "Mana) + O Conde (10M 5/15) no baralho."),
        QStringLiteral("• Progresso atual: %1/9 Devotos únicos invocados (cópias repetidas não contam duas "
                       "vezes).")
            .arg(_pecas),
        QString(),
        QStringLiteral("SOBERANIA ABSOLUTA (RECOMPENSA 9/9):"),
        QStringLiteral(
            "• Ao invocar os 9 Devotos e jogar O Conde (10M 5/15), o selo rompe e equipa Soberania "
            "Absoluta (2 Mana), ativando na entrada e no Eco ao morrer!"),
        QStringLiteral("• Escolha Suprema: 10 de dano aleatório nos inimigos OU Colosso Sombrio 10/10 com "
                       "Guardião."),
    };
    _conde.tooltip = lines.join(u'\n').trimmed();
}

void CondeQuestController::_build_orixa_readout(const QJsonObject& player) {
    _orixa = TrackerReadout();
    QString id = Json::get_string(player, u"orixa_id");
    QString name = Json::get_string(player, u"orixa_name");
    QString second_name = Json::get_string(player, u"secondary_orixa_name");
    const QString second_id = Json::get_string(player, u"secondary_orixa_id");
    // With only a secondary patron, that one moves into the first place. Its name is cleared from
    // the second, or the badge below would say two blessings for a single patron.
    if (id.isEmpty() && !second_id.isEmpty()) {
        id = second_id;
        name = second_name;
        second_name.clear();
    }
    _orixa.shown = !id.isEmpty();
    if (!_orixa.shown) {
        return;
    }
    // A patron the snapshot leaves unnamed goes by its id, in the heading and the detail alike.
    if (name.isEmpty()) {
        name = id;
    }
    // At least 1, so that the percentage never divides by zero when the record holds 0.
    const int target = std::max(1, Json::get_int(player, u"orixa_ritual_target", 1));
    const int progress = Json::get_int(player, u"orixa_ritual_progress");
    // Progress beyond the target is cut for the texts: 18 of 15 reads 15/15 and 100%.
    const int done = std::min(progress, target);
    // Checked for the patron shown, which may be the secondary one moved up above.
    const bool blessing = Json::get_string_list(player, u"active_blessings").contains(id);
    // Null for an id without an entry; the colour, ritual and blessing then fall back to the
    // defaults at the top.
    const OrixaMeta* meta = OrixaMeta::find(id);

    QString status;
    if (blessing) {
        _orixa.title = QStringLiteral("BÊNÇÃO: %1").arg(name.toUpper());
        // The badge counts two as soon as a second name is present; only the first patron's
        // blessing is looked up.
        _orixa.badge = second_name.isEmpty() ? QStringLiteral("ATIVA") : QStringLiteral("2 ATIVAS");
        set_bar(_orixa, target, target, BLESSING_COLOR);
        status = QStringLiteral("%1 · BÊNÇÃO ETERNA ATIVA!").arg(_owner_words());
    } else {
        _orixa.title = QStringLiteral("PATRONO: %1").arg(name.toUpper());
        _orixa.badge = QStringLiteral("%1/%2").arg(done).arg(target);
        set_bar(_orixa, progress, target, meta ? meta->fill : DEFAULT_FILL);
        status = QStringLiteral("%1 · Ritual %2/%3 (%4%)")
                     .arg(_owner_words())
                     .arg(done)
                     .arg(target)
                     .arg(percent(done, target));
    }
    QStringList lines{
        QStringLiteral("Patrono: %1").arg(name),
        status,
        QStringLiteral("OBJETIVO DO RITUAL:"),
        QStringLiteral("• %1 (Progresso: %2/%3)")
            .arg(meta ? meta->ritual : DEFAULT_RITUAL)
            .arg(done)
            .arg(target),
    };
    // This patron shows two separate counters, healing and silences, in the place where the others
    // show their card description.
    if (id == OSSAIN) {
        lines << QStringLiteral("• Cura acumulada: %1 / 15")
                     .arg(MatchCounters::get(player, MatchCounters::HEALING_MATCH, progress))
              << QStringLiteral("• Silenciamentos: %1 / 2")
                     .arg(MatchCounters::get(player, MatchCounters::SILENCES_MATCH));
    } else if (CardDatabase* cards = catalogue()) {
        // Without a catalogue, or when the description is blank, the line is left out and the
        // tooltip goes straight on to the blessing.
        const QString description = OrixaMeta::plain_description(cards->get_card(id)).trimmed();
        if (!description.isEmpty()) {
            lines << description;
        }
    }
    lines << QString() << QStringLiteral("BÊNÇÃO ETERNA (RECOMPENSA):")
          << QStringLiteral("• %1").arg(meta ? meta->blessing : DEFAULT_BLESSING);
    _orixa.tooltip = lines.join(u'\n').trimmed();
}
