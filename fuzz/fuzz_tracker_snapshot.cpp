// Player records come from the game server: whatever two of them hold, every class tracker
// refreshes from them, and each shown readout keeps the text forms its objective panel reads (a
// ratio badge keeps its two numbers around a slash, the mycelium badge leads with its count, bars
// stay within their maximum, details carry no blank ends). The bytes are a JSON array of the two
// records or a snapshot with its "players".
#include "models/match_records.h"
#include "platform/json.h"
#include "ui/mechanics/conde_quest_controller.h"
#include "ui/mechanics/mycelium_network_controller.h"
#include "ui/mechanics/oxumare_magic_controller.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool is_ratio(const QString& badge) {
    static const QRegularExpression ratio(QStringLiteral("^-?\\d+ ?/ ?\\d+"));
    return ratio.match(badge).hasMatch();
}

void check_bar(const TrackerReadout& readout) {
    require(readout.bar_shown && readout.bar_max >= 1 && readout.bar_value >= 0 &&
            readout.bar_value <= readout.bar_max);
}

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
        require(orixa.tooltip == orixa.tooltip.trimmed() && orixa.tooltip.startsWith(u"Patrono: "));
    }
}

void check_mycelium(const MyceliumNetworkController& tracker) {
    static const QRegularExpression count(QStringLiteral("^-?\\d+ Parasitados$"));
    const TrackerReadout readout = tracker.get_readout();
    if (readout.shown) {
        require(count.match(readout.badge).hasMatch());
        require(readout.bar_max == MyceliumNetworkController::BAR_MAX &&
                readout.bar_value <= readout.bar_max);
        require(readout.tooltip.count(u'\n') == 3);
    }
}

void check_oxumare(const OxumareMagicController& tracker) {
    const TrackerReadout readout = tracker.get_readout();
    if (readout.shown) {
        require(readout.bar_max == OxumareMagicController::OXUMARE_TARGET &&
                readout.bar_value <= readout.bar_max);
        require(readout.badge == u"PASSIVA DIVINA ATIVA" || readout.badge.startsWith(u"OXUMARÊ NA MÃO (") ||
                is_ratio(readout.badge));
    }
}

} // namespace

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
        me = document.array().at(0).toObject();
        opp = document.array().at(1).toObject();
    } else if (document.isObject()) {
        me = MatchRecords::player(document.object(), 0);
        opp = MatchRecords::player(document.object(), 1);
    } else {
        return 0;
    }
    CondeQuestController conde;
    CondeQuestController enemy_conde;
    enemy_conde.is_enemy_tracker = true;
    MyceliumNetworkController mycelium;
    MyceliumNetworkController enemy_mycelium;
    enemy_mycelium.is_enemy_tracker = true;
    OxumareMagicController oxumare;
    // Twice, so the second refresh meets what the first remembered.
    for (int round = 0; round < 2; ++round) {
        conde.sync_from_player_snapshot(me);
        enemy_conde.sync_from_player_snapshot(opp);
        mycelium.sync_from_player_snapshot(me, opp);
        enemy_mycelium.sync_from_player_snapshot(opp, me);
        oxumare.sync_from_player_snapshot(me);
        check_conde(conde);
        check_conde(enemy_conde);
        check_mycelium(mycelium);
        check_mycelium(enemy_mycelium);
        check_oxumare(oxumare);
    }
    const OxumareMagicController::SpellCast cast = OxumareMagicController::register_spell_cast(
        me, Json::get_int(opp, u"spells"), Json::get_bool(opp, u"alive"));
    require(cast.unlocked_oxumare == (cast.spells_cast >= OxumareMagicController::OXUMARE_TARGET));
    return 0;
}
