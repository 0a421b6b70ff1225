// Feeds arbitrary bytes as two snapshots of a match, one after the other (split at the first
// newline), through the draw inference and the showcase's record selection. Nothing may crash or
// hang, every hand card gets one entry with a delay of at least 0, the opponent's side never both
// draws and conjures, and the showcase items are numbered 1 to n of n.
#include "models/card_draw_plan.h"
#include "models/match_records.h"
#include "models/showcase_item.h"
#include "platform/json.h"

#include <QByteArray>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

namespace {

void check(CardDrawPlan::Baseline& baseline, const QJsonObject& snapshot) {
    QStringList uids;
    for (const QJsonObject& card : MatchRecords::hand(MatchRecords::viewer_player(snapshot))) {
        uids << MatchRecords::uid(card, u"uid");
    }
    const CardDrawPlan plan =
        CardDrawPlan::plan(baseline, snapshot, uids, CardDrawPlan::necro_constructions(snapshot));
    if (plan.player.size() != uids.size() || plan.enemy_draws < 0 || plan.enemy_conjures < 0 ||
        (plan.enemy_draws > 0 && plan.enemy_conjures > 0)) {
        __builtin_trap();
    }
    for (const CardDrawPlan::HandEntry& entry : plan.player) {
        if (entry.delay < 0) {
            __builtin_trap();
        }
    }
    const auto lookup = [](const QString& id) { return QJsonObject{{"id", id}, {"description", id}}; };
    const QList<ShowcaseItem> items = ShowcaseItem::from_snapshot(snapshot, lookup, {QStringLiteral("X")});
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].batch_index != i + 1 || items[i].batch_total != items.size() || items[i].badge == u"X") {
            __builtin_trap();
        }
        (void)items[i].detail_markup();
        (void)items[i].display_record();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\n');
    CardDrawPlan::Baseline baseline;
    for (const QByteArray& part :
         {bytes.left(split < 0 ? bytes.size() : split), split < 0 ? QByteArray() : bytes.mid(split + 1)}) {
        if (const auto snapshot = Json::parse_object(part)) {
            check(baseline, *snapshot);
        }
    }
    return 0;
}
