/*
 * Has a rules part and a display part, each with its own source for the activation count. The
 * rules part counts activations for each player in a table; limited effects and countdowns both
 * add to it through register_temporal_activation. The display part does not read that table: its
 * sync takes the count from the player record, picks the first matching state for the texts and
 * builds one chip for each seal. Either part can emit iroko_ritual_unlocked, and the announced
 * flag belongs to the sync.
 */
#include "ui/mechanics/turn_timer_controller.h"

#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"

#include <QStringList>
#include <algorithm>

void TurnTimerController::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(TEMPLATE_NAME),
                                                   [] { return new TurnTimerController(); });
}

int TurnTimerController::register_temporal_activation(int active_player_id) {
    const int count = _activations.value(active_player_id, 0) + 1;
    _activations.insert(active_player_id, count);
    // The test is for equality, so the signal goes out on the step from 5 to 6 and the seventh
    // activation passes silently. Counts only grow here, which makes it one signal for each
    // player.
    if (count == IROKO_RITUAL_TARGET) {
        emit iroko_ritual_unlocked();
    }
    return count;
}

int TurnTimerController::trigger_limited_turn_effect(QJsonObject& minion, int active_player_id,
                                                     bool iroko_aura) {
    const int max_triggers = Json::get_int(minion, u"max_turn_triggers");
    const int remaining = MatchRecords::remaining_turn_triggers(minion);
    // A maximum of 0 or less means the effect has no limit: it always runs and no charge is
    // written into the record. A limited effect with no charge left stops here, before it can
    // count as an activation.
    if (max_triggers > 0 && remaining <= 0) {
        return 0;
    }
    if (max_triggers > 0) {
        minion.insert(QStringLiteral("remaining_turn_triggers"), std::max(0, remaining - 1));
    }
    // Under the aura the effect still costs one charge and counts as one activation; only the
    // returned number of runs doubles.
    register_temporal_activation(active_player_id);
    return iroko_aura ? 2 : 1;
}

TurnTimerController::CountdownStep
TurnTimerController::advance_countdown_step(int current_turns, int active_player_id, bool iroko_aura) {
    CountdownStep step;
    // A countdown already at 0 or below gives the default step, not triggered, so a finished one
    // does not fire or count again.
    if (current_turns <= 0) {
        return step;
    }
    // Under the aura 3 turns become 1, and 1 becomes 0 instead of -1. The test for 0 on the next
    // line relies on this lower bound.
    step.remaining = std::max(0, current_turns - (iroko_aura ? 2 : 1));
    step.triggered = step.remaining == 0;
    if (step.triggered) {
        register_temporal_activation(active_player_id);
    }
    return step;
}

TrackerReadout TurnTimerController::get_readout(const QString&) const {
    return _readout;
}

void TurnTimerController::sync_from_player_snapshot(const QJsonObject& player, const QJsonObject&) {
    _readout = TrackerReadout();
    // Emptied before the early returns, so chips of an earlier refresh do not outlive their seals.
    _chips.clear();
    if (player.isEmpty()) {
        return;
    }
    const bool patron = Json::get_string(player, u"orixa_id") == IROKO_ID;
    const bool blessing = Json::get_string_list(player, u"active_blessings").contains(IROKO_ID);
    const QList<QJsonObject> board = MatchRecords::board(player);
    const bool on_board = std::any_of(board.cbegin(), board.cend(), [](const QJsonObject& minion) {
        // A silenced Irokô does not count as on the board, so the sync falls through to the other
        // states.
        return Json::get_string(minion, u"card_id") == IROKO_ID && !Json::get_bool(minion, u"is_silenced");
    });
    const int seal_count = TimeSeal::count_of_player(player);
    if (!patron && !blessing && !on_board && seal_count == 0) {
        return;
    }
    const int activations = MatchCounters::ritual_progress(player, MatchCounters::TEMPORAL_ACTIVATIONS_MATCH);
    const int progress = std::min(activations, IROKO_RITUAL_TARGET);
    const QString seals = QStringLiteral("%1 Selo(s)").arg(seal_count);
    bool unlocked_now = false;

    _readout.shown = true;
    // A side that has only seals gets the readout without the ritual bar.
    _readout.bar_shown = patron || blessing || on_board;
    _readout.bar_value = progress;
    _readout.bar_max = IROKO_RITUAL_TARGET;
    _readout.bar_color = BAR_COLOR;
    // The first match wins, so the order matters: Irokô on the board hides the blessing and ritual
    // texts, and the blessing hides the ritual. The ritual is announced only in its own completed
    // branch, so a sync that stops at an earlier one leaves the flag unset.
    if (on_board) {
        _readout.title = QStringLiteral("⏳ IROKÔ EM CAMPO (AURA 2x)");
        _readout.badge = seals;
        _readout.sub = QStringLiteral("Início/Fim ativam 2x (1 carga) · Contagens -2/turno");
    } else if (blessing) {
        _readout.title = QStringLiteral("⏳ BÊNÇÃO ETERNA DE IROKÔ");
        _readout.badge = seals;
        _readout.sub = QStringLiteral("Fim do turno invoca lacaio aleatório de custo 8");
    } else if (patron && activations >= IROKO_RITUAL_TARGET) {
        _readout.title = QStringLiteral("⏳ RITUAL DE IROKÔ");
        _readout.badge = QStringLiteral("IROKÔ NA MÃO");
        // Uses the uncapped count, so 9 activations read as 9 although the bar stops at 6.
        _readout.sub = QStringLiteral("Ritual completo (%1 ativações) · %2 Selo(s) ativos")
                           .arg(activations)
                           .arg(seal_count);
        unlocked_now = !_announced;
        _announced = true;
    } else if (patron) {
        _readout.title = QStringLiteral("⏳ RITUAL DE IROKÔ");
        _readout.badge = QStringLiteral("%1 / %2").arg(progress).arg(IROKO_RITUAL_TARGET);
        _readout.sub = QStringLiteral("Ativações temporais: %1/%2 · Selos ativos: %3")
                           .arg(progress)
                           .arg(IROKO_RITUAL_TARGET)
                           .arg(seal_count);
    } else {
        _readout.title = QStringLiteral("⏳ SELOS TEMPORAIS ATIVOS");
        _readout.badge = seals;
        _readout.sub = QStringLiteral("Resolvem no início do turno quando chegam a 0");
    }
    const QList<TimeSeal> list = TimeSeal::of_player(player);
    if (!list.isEmpty()) {
        QStringList lines{QStringLiteral("Irokô & Selos Temporais:")};
        for (const TimeSeal& seal : list) {
            const QString turns = QString::number(seal.remaining_turns);
            lines << QStringLiteral("• [⏳ %1t] %2: %3").arg(turns, seal.name, seal.description);
            // Only the chip's text has the name cut to 14; its hover text and the tooltip line
            // keep the full name. Chips and tooltip lines follow the same seal order.
            _chips.append({QStringLiteral("⏳%1t %2").arg(turns, TimeSeal::cut(seal.name, CHIP_NAME_LENGTH)),
                           QStringLiteral("%1 (⏳ %2 turno(s))\n%3").arg(seal.name, turns, seal.description)});
        }
        _readout.tooltip = lines.join(u'\n');
    }
    // Held back until the chips and the tooltip are built, so a directly connected listener sees
    // the complete refresh.
    if (unlocked_now) {
        emit iroko_ritual_unlocked();
    }
}
