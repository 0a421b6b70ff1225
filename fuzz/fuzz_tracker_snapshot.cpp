// Player records come from the game server: whatever two of them hold, every class tracker
// refreshes from them, and each shown readout keeps the text forms its objective panel reads (a
// ratio badge keeps its two numbers around a slash, the mycelium badge leads with its count, the
// one-line trackers lead with their symbol, bars stay within their maximum, details carry no blank
// ends). Their board and hand entries also go through the client rule helpers. The bytes are a
// JSON array of the two records or a snapshot with its "players".
#include "models/anti_loop_guard.h"
#include "models/hand_forge_controller.h"
#include "models/match_records.h"
#include "models/target_resolver.h"
#include "platform/json.h"
#include "platform/scene/element.h"
#include "ui/board/pirate_fleet_controller.h"
#include "ui/mechanics/alchemy_elixir_controller.h"
#include "ui/mechanics/conde_quest_controller.h"
#include "ui/mechanics/incubate_quest_controller.h"
#include "ui/mechanics/mycelium_network_controller.h"
#include "ui/mechanics/oxumare_magic_controller.h"
#include "ui/mechanics/turn_timer_controller.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

namespace {

// Aborts in every build, unlike assert, which NDEBUG removes, so a broken rule always ends the run
// as a crash the fuzzer can record.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The pattern is anchored only at the start, so text may follow the two numbers. "-2 / 5" and
// "3/10 fases" pass, while "2/-5" fails because only the first number may carry a minus sign.
bool is_ratio(const QString& badge) {
    static const QRegularExpression ratio(QStringLiteral("^-?\\d+ ?/ ?\\d+"));
    return ratio.match(badge).hasMatch();
}

// A maximum of at least 1 keeps the bar usable as a fraction, and a value equal to the maximum is
// a full bar.
void check_bar(const TrackerReadout& readout) {
    require(readout.bar_shown && readout.bar_max >= 1 && readout.bar_value >= 0 &&
            readout.bar_value <= readout.bar_max);
}

// Serves the player's tracker and the enemy's alike. A hidden readout is not checked, since its
// texts never reach a panel.
void check_conde(const CondeQuestController& tracker) {
    const TrackerReadout conde = tracker.get_readout(CondeQuestController::KIND_CONDE);
    if (conde.shown) {
        check_bar(conde);
        require(conde.badge == u"DESTRAVADA" || is_ratio(conde.badge));
        require(!conde.tooltip.isEmpty() && conde.tooltip == conde.tooltip.trimmed());
    }
    const TrackerReadout orixa = tracker.get_readout(CondeQuestController::KIND_ORIXA);
    if (orixa.shown) {
        check_bar(orixa);
        require(orixa.badge == u"ATIVA" || orixa.badge == u"2 ATIVAS" || is_ratio(orixa.badge));
        require(orixa.title.startsWith(u"PATRONO: ") || orixa.title.startsWith(u"BÊNÇÃO: "));
        // The two conditions together demand a name: "Patrono: " with nothing after it would lose
        // its last space to trimming and no longer equal itself.
        require(orixa.tooltip == orixa.tooltip.trimmed() && orixa.tooltip.startsWith(u"Patrono: "));
    }
}

// Here the badge is matched from end to end, so nothing may follow the word. The bar is compared
// with the fixed BAR_MAX and not with a maximum taken from the records.
void check_mycelium(const MyceliumNetworkController& tracker) {
    static const QRegularExpression count(QStringLiteral("^-?\\d+ Parasitados$"));
    const TrackerReadout readout = tracker.get_readout();
    if (readout.shown) {
        require(count.match(readout.badge).hasMatch());
        require(readout.bar_max == MyceliumNetworkController::BAR_MAX &&
                readout.bar_value <= readout.bar_max);
        // Three line breaks mean the tooltip has exactly four lines, whatever the records hold.
        require(readout.tooltip.count(u'\n') == 3);
    }
}

void check_oxumare(const OxumareMagicController& tracker) {
    const TrackerReadout readout = tracker.get_readout();
    if (readout.shown) {
        require(readout.bar_max == OxumareMagicController::OXUMARE_TARGET &&
                readout.bar_value <= readout.bar_max);
        // The hand form is compared by its opening only, because what follows the bracket varies.
        // Any other badge has to be a ratio.
        require(readout.badge == u"PASSIVA DIVINA ATIVA" || readout.badge.startsWith(u"OXUMARÊ NA MÃO (") ||
                is_ratio(readout.badge));
    }
}

// Each condition reads "hidden, or in the right form", so a tracker with nothing to show passes.
void check_one_liners(const IncubateQuestController& incubate, const AlchemyElixirController& alchemy,
                      const PirateFleetController& fleet) {
    const TrackerReadout alchemy_line = alchemy.get_readout();
    require(!alchemy_line.shown || alchemy_line.badge.startsWith(u"⚗ "));
    const TrackerReadout fleet_line = fleet.get_readout();
    require(!fleet_line.shown ||
            fleet_line.badge.startsWith(PirateFleetController::PIRATE_FLAG + QStringLiteral(" Frota: ")));
    const TrackerReadout incubate_line = incubate.get_readout();
    require(!incubate_line.shown || incubate_line.title.isEmpty());
}

void check_iroko(const TurnTimerController& tracker) {
    const TrackerReadout readout = tracker.get_readout();
    if (readout.shown) {
        require(readout.title.startsWith(u"⏳ ") &&
                readout.bar_max == TurnTimerController::IROKO_RITUAL_TARGET &&
                readout.bar_value <= readout.bar_max);
        require(readout.badge == u"IROKÔ NA MÃO" || readout.badge.endsWith(u" Selo(s)") ||
                is_ratio(readout.badge));
    }
    // The chips are checked even when the readout itself is hidden.
    for (const TurnTimerController::SealChip& chip : tracker.seal_chips()) {
        // A character outside the basic plane takes two UTF-16 units, so a label cut to a length
        // can end on the first half of a pair, which is no valid text. The emptiness test must
        // come first, because back() needs at least one character.
        require(!chip.text.isEmpty() && !chip.text.back().isHighSurrogate());
    }
}

// The rule helpers on each board and hand entry.
void run_rule_helpers(const QJsonObject& me, const QJsonObject& opp, TurnTimerController& iroko) {
    // Both boards decide whether the mayor is active, but only the first record's board and hand
    // are walked below.
    const QJsonArray boards{Json::get_array(me, u"board"), Json::get_array(opp, u"board")};
    const bool mayor = TargetResolver::is_mayor_ze_bambu_active(boards);
    const QJsonArray targets = Json::get_array(me, u"board");
    const QJsonValue target = TargetResolver::resolve_target(QJsonValue(1), targets, mayor);
    // With the mayor active and a board that is not empty, the answer must be one of that board's
    // own entries. In the other cases the result is not checked.
    require(targets.isEmpty() || !mayor || targets.contains(target));
    for (const QJsonValue& entry : boards[0].toArray() + Json::get_array(me, u"hand")) {
        // This is a copy, so what the helpers change in it stays out of the player's record and
        // the next entry starts clean.
        QJsonObject record = entry.toObject();
        AntiLoopGuard::is_valid_cryogenic_spores_target(record);
        // The limit and the charges are read before the trigger, because the trigger may spend a
        // charge in this same record.
        const bool limited = Json::get_int(record, u"max_turn_triggers") > 0;
        const int charges = MatchRecords::remaining_turn_triggers(record);
        const int runs = iroko.trigger_limited_turn_effect(record, 0, mayor);
        // No run at all is allowed exactly when the entry is limited and its charges are used up;
        // an unlimited entry must run once or twice.
        require(runs >= 0 && runs <= 2 && (runs == 0) == (limited && charges <= 0));
        // A double run still costs one charge: an entry with 2 charges left must have 1
        // afterwards, whether the effect ran once or twice.
        require(!limited || runs == 0 || MatchRecords::remaining_turn_triggers(record) == charges - 1);
        const QPair<int, int> applied = HandForgeController::apply_hand_buff_dict(record, 1, 1);
        // The buff of 1 and 1 may come back enlarged, its first number up to 3, but never below
        // what was asked. An empty record is exempt.
        require(record.isEmpty() || (applied.first >= 1 && applied.first <= 3 && applied.second >= 1));
    }
}

} // namespace

// Qt allows one application object per process and keeps referring to argc and argv, so all of
// them are static and outlive each call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_tracker_snapshot";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QJsonObject me;
    QJsonObject opp;
    if (document.isArray()) {
        // An index past the end gives an undefined value, and toObject() turns that or any
        // non-object into an empty record. Input such as [] or [1] therefore still runs every
        // tracker.
        me = document.array().at(0).toObject();
        opp = document.array().at(1).toObject();
    } else if (document.isObject()) {
        me = MatchRecords::player(document.object(), 0);
        opp = MatchRecords::player(document.object(), 1);
    } else {
        return 0;
    }
    // The trackers are built anew for each input, so a failure depends on that input alone and can
    // be replayed.
    CondeQuestController conde;
    CondeQuestController enemy_conde;
    enemy_conde.is_enemy_tracker = true;
    MyceliumNetworkController mycelium;
    MyceliumNetworkController enemy_mycelium;
    enemy_mycelium.is_enemy_tracker = true;
    OxumareMagicController oxumare;
    TurnTimerController iroko;
    TurnTimerController enemy_iroko;
    enemy_iroko.is_enemy_tracker = true;
    // Declared before the two controllers that receive its address, so it is destroyed after them.
    Element screen;
    IncubateQuestController incubate;
    incubate.setup_hud(&screen);
    AlchemyElixirController alchemy;
    alchemy.setup_hud(&screen);
    PirateFleetController fleet;
    QJsonObject snapshot = document.isObject() ? document.object() : QJsonObject();
    if (document.isArray()) {
        // The array form is wrapped as a snapshot, so the trackers that read whole snapshots see
        // the same two records as the others.
        snapshot.insert(QStringLiteral("players"), QJsonArray{me, opp});
    }
    const int viewer = MatchRecords::viewer_index(snapshot);
    // Twice, so the second refresh meets what the first remembered.
    for (int round = 0; round < 2; ++round) {
        conde.sync_from_player_snapshot(me);
        enemy_conde.sync_from_player_snapshot(opp);
        mycelium.sync_from_player_snapshot(me, opp);
        // The enemy tracker takes the records in swapped order: its own side first, then the
        // opposing one.
        enemy_mycelium.sync_from_player_snapshot(opp, me);
        oxumare.sync_from_player_snapshot(me);
        iroko.sync_from_player_snapshot(me);
        enemy_iroko.sync_from_player_snapshot(opp);
        incubate.sync_from_snapshot(snapshot, viewer);
        alchemy.sync_from_snapshot(snapshot, viewer);
        fleet.sync_from_snapshot(snapshot, viewer);
        check_one_liners(incubate, alchemy, fleet);
        check_iroko(iroko);
        check_iroko(enemy_iroko);
        check_conde(conde);
        check_conde(enemy_conde);
        check_mycelium(mycelium);
        check_mycelium(enemy_mycelium);
        check_oxumare(oxumare);
    }
    run_rule_helpers(me, opp, iroko);
    // The count and the flag come from the other record, so the input can vary them independently
    // of the caster's.
    const OxumareMagicController::SpellCast cast = OxumareMagicController::register_spell_cast(
        me, Json::get_int(opp, u"spells"), Json::get_bool(opp, u"alive"));
    // The unlock must agree with the returned count in both directions: set at the target or
    // above, clear below it.
    require(cast.unlocked_oxumare == (cast.spells_cast >= OxumareMagicController::OXUMARE_TARGET));
    return 0;
}
