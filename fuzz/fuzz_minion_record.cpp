// Reads arbitrary bytes as a minion record from the server, as a board token does: its flags,
// look rules, effect list and tooltip text, and the nautical frame.
#include "models/active_effect.h"
#include "models/board_minion_state.h"
#include "platform/json.h"
#include "ui/board/pirate_fleet_controller.h"

#include <QSet>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto record = Json::parse_object(bytes);
    if (!record) {
        return 0;
    }
    const BoardMinionState state = BoardMinionState::from_record(*record);
    const int frames[] = {state.base_frame(), state.special_overlay_frame(), state.alchemy_frame()};
    for (int frame : frames) {
        if (frame < -1 || frame > 7) {
            std::abort();
        }
    }
    if (PirateFleetController::get_nautical_state_frame(*record) > 3) {
        std::abort();
    }
    (void)state.hourglass_text();
    (void)state.cocoon_text();
    (void)state.attack_colour();
    (void)state.health_colour();
    (void)state.summon_theme(state.dormant, QColor());

    const QList<ActiveEffect> effects = ActiveEffects::for_record(*record);
    QSet<QString> titles;
    for (const ActiveEffect& effect : effects) {
        if (!effect.color.isValid()) {
            std::abort();
        }
        // Each title once, up to the readiness entry that closes the list.
        if (effect.tag != QLatin1String("READY") && effect.tag != QLatin1String("SUMMON_SICK")) {
            if (titles.contains(effect.title)) {
                std::abort();
            }
            titles.insert(effect.title);
        }
    }
    (void)ActiveEffects::tooltip_text(*record, effects);
    return 0;
}
