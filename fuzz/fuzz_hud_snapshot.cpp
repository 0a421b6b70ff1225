// Feeds arbitrary bytes as a match snapshot through the HUD's pure readers: both sides' counter
// tag pairs and their folding, the objective texts shaped from the players' strings, and the
// event sounds. Nothing may crash or hang, and the folded tags never exceed their room.
#include "models/counter_tag_pairs.h"
#include "models/event_sound_table.h"
#include "models/match_records.h"
#include "models/objective_text.h"
#include "platform/json.h"

#include <QByteArray>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

void shape(const QString& text) {
    (void)ObjectiveText::nice_title(text);
    (void)ObjectiveText::ratio_value(text);
    (void)ObjectiveText::mycelium_line(text);
    (void)ObjectiveText::incubation_line(text);
    (void)ObjectiveText::incubation_detail(text);
    (void)ObjectiveText::alchemy_line(text);
    (void)ObjectiveText::fleet_line(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto snapshot = Json::parse_object(bytes);
    if (!snapshot) {
        return 0;
    }
    const int viewer = R::viewer_index(*snapshot);
    for (const bool own : {true, false}) {
        const QJsonObject player = own ? R::viewer_player(*snapshot) : R::opponent_player(*snapshot);
        const auto pairs = CounterTagPairs::pairs(player, own);
        for (int room = 0; room <= 3; ++room) {
            if (CounterTagPairs::fold(pairs, room).size() > room) {
                __builtin_trap();
            }
        }
        for (const char* key : {"name", "hero_name", "hero_power_name", "hero_power_description"}) {
            shape(R::get_string(player, K::Player, QString::fromLatin1(key)));
        }
    }
    for (const QJsonObject& event : R::recent_events(*snapshot)) {
        shape(R::get_string(event, K::Event, u"message"));
    }
    (void)EventSoundTable::cues(*snapshot, viewer);
    return 0;
}
