/*
 * Has two separate parts: static functions that work out what one cast does to a spell count, and
 * a sync that turns a player record into a readout. The static part keeps no state, so the caller
 * passes the count in and stores the result itself. The sync tests for Oxumarê on the board first,
 * then for a finished ritual, and otherwise shows the progress. The announced flag outlives each
 * sync and holds ritual_unlocked to a single emission.
 */
#include "ui/mechanics/oxumare_magic_controller.h"

#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"

#include <QStringList>
#include <algorithm>

void OxumareMagicController::register_template() {
    ElementTemplates::instance().register_template(QString::fromLatin1(TEMPLATE_NAME),
                                                   [] { return new OxumareMagicController(); });
}

bool OxumareMagicController::is_card_spell_counted(const QJsonObject& card_def) {
    const QString type = Json::get_string(card_def, u"card_type").toUpper();
    return type == u"SPELL" || type == u"TOKEN_SPELL" || Json::get_bool(card_def, u"counts_as_spell");
}

OxumareMagicController::SpellCast OxumareMagicController::register_spell_cast(const QJsonObject& card_def,
                                                                              int current_count,
                                                                              bool oxumare_alive) {
    const bool counted = is_card_spell_counted(card_def);
    SpellCast cast;
    cast.spells_cast = counted ? current_count + 1 : current_count;
    // This reports a state and not the moment of crossing: a spell at count 7 gives 8 and true,
    // and a minion played at count 8 leaves 8 and is still true. The summon below needs the card
    // itself to count as well, so that minion triggers none.
    cast.unlocked_oxumare = cast.spells_cast >= OXUMARE_TARGET;
    cast.trigger_summon = oxumare_alive && counted;
    return cast;
}

TrackerReadout OxumareMagicController::get_readout(const QString&) const {
    return _readout;
}

void OxumareMagicController::sync_from_player_snapshot(const QJsonObject& player, const QJsonObject&) {
    _readout = TrackerReadout();
    if (player.isEmpty()) {
        return;
    }
    const QList<QJsonObject> board = MatchRecords::board(player);
    const bool on_board = std::any_of(board.cbegin(), board.cend(), [](const QJsonObject& minion) {
        return Json::get_string(minion, u"card_id") == OXUMARE_ID;
    });
    // Either condition is enough: a player with another patron still gets the readout while
    // Oxumarê stands on their board.
    if (!on_board && Json::get_string(player, u"orixa_id") != OXUMARE_ID) {
        return;
    }
    const int spells = MatchCounters::ritual_progress(player, MatchCounters::SPELLS_CAST_MATCH);
    const int progress = std::min(spells, OXUMARE_TARGET);
    bool unlocked_now = false;

    _readout.shown = true;
    _readout.title = QStringLiteral("CICLO DE OXUMARÊ");
    // The board comes before the count, so a sync that finds Oxumarê in play neither announces the
    // ritual nor sets the flag, even with 8 or more spells.
    if (on_board) {
        _readout.badge = QStringLiteral("PASSIVA DIVINA ATIVA");
        _readout.sub =
            QStringLiteral("Aura: Toda Magia invoca lacaio de mesmo custo (%1 magias)").arg(spells);
    } else if (spells >= OXUMARE_TARGET) {
        _readout.badge = QStringLiteral("OXUMARÊ NA MÃO (%1)").arg(spells);
        // The badge shows the real count and this line the capped one: 15 spells read 15 above and
        // 12 here.
        _readout.sub = QStringLiteral("Aparição conjurará %1 magias aleatórias ao entrar!")
                           .arg(std::min(spells, ENTRANCE_SPELLS_MAX));
        // The flag is read before it is set, so only the first sync to reach this branch
        // announces.
        unlocked_now = !_announced;
        _announced = true;
    } else {
        _readout.badge = QStringLiteral("%1 / %2 Magias").arg(progress).arg(OXUMARE_TARGET);
        // Fewer than 8 spells were cast in this branch, so at least one is missing: 5 spells read
        // "5 / 8 Magias" and "Faltam 3".
        _readout.sub =
            QStringLiteral("Inclui fichas counts_as_spell · Faltam %1").arg(OXUMARE_TARGET - progress);
    }
    _readout.bar_value = progress;
    _readout.bar_max = OXUMARE_TARGET;
    _readout.bar_shown = true;
    _readout.bar_color = BAR_COLOR;
    _readout.tooltip =
        QStringList{
            QStringLiteral("Ritual de Oxumarê (0/8): Conta todas as Magias e fichas mágicas lançadas."),
            QStringLiteral(
                "Aparição (10 Mana | 7/9): Lança 1 Magia aleatória para cada Magia jogada na partida."),
            QStringLiteral("Passiva Divina: Enquanto em campo, toda Magia conjura um lacaio de mesmo custo."),
        }
            .join(u'\n');
    // Emitted after the last field is filled, so a directly connected listener finds the finished
    // readout.
    if (unlocked_now) {
        emit ritual_unlocked();
    }
}
