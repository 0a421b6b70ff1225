// Feeds arbitrary bytes as snapshots (one, or a JSON array of up to four, so that a snapshot's
// attacks find the tokens of the one before) to a headless match screen with its battle effects
// and its clock: their events run through the attack collisions, the hero-power reactions and the
// generic walk of shots, bursts and glyphs. After each snapshot 2 s of frames pass; nothing may
// crash, every effect must have freed itself and no clock lock may be left held.
//
// Each snapshot is kept to what a match can hold (seven tokens and ten cards a side) and to
// sixteen events, the most whose staggered shots all land and fade within those 2 s.
#include "platform/json.h"
#include "support/headless_match_screen.h"
#include "ui/effects/battle_effects.h"
#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/hud_satellites.h"

namespace {
BattleBoard* board = nullptr;
constexpr int MAX_SNAPSHOTS = 4;
constexpr int MAX_EVENTS = 16;
constexpr int MAX_TOKENS = 7;
constexpr int MAX_CARDS = 10;
constexpr double FRAME = 1.0 / 60.0;

QJsonArray first(const QJsonValue& list, int count) {
    QJsonArray out;
    for (const QJsonValue& value : Json::to_array(list)) {
        if (out.size() >= count) {
            break;
        }
        out.append(value);
    }
    return out;
}

// The snapshot cut to a match's sizes; anything else is left as it came.
QJsonObject bounded(QJsonObject snapshot) {
    QJsonArray players;
    for (const QJsonValue& value : Json::to_array(snapshot.value(u"players"))) {
        if (!value.isObject()) {
            players.append(value);
            continue;
        }
        QJsonObject player = value.toObject();
        player.insert(QStringLiteral("board"), first(player.value(u"board"), MAX_TOKENS));
        player.insert(QStringLiteral("hand"), first(player.value(u"hand"), MAX_CARDS));
        player.insert(QStringLiteral("hand_count"),
                      qBound(0, Json::get_int(player, u"hand_count"), MAX_CARDS));
        players.append(player);
    }
    snapshot.insert(QStringLiteral("players"), players);
    snapshot.insert(QStringLiteral("recent_events"), first(snapshot.value(u"recent_events"), MAX_EVENTS));
    return snapshot;
}

int lock_depth() {
    const auto* clock = qobject_cast<const ChessClockController*>(board->_chess_clock.data());
    return clock ? clock->animation_lock_depth() : 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    board = HeadlessMatchScreen::open(argc, argv, [] {
        HudSatellites::register_all();
        BattleEffects::register_template();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QJsonObject> snapshots = HeadlessMatchScreen::snapshots(data, size, MAX_SNAPSHOTS);
    for (const QJsonObject& snapshot : snapshots) {
        board->_on_state_updated(bounded(snapshot));
        for (int frame = 0; frame < 120; ++frame) {
            FrameClock::instance().step(FRAME);
        }
        if (!board->_vfx_layer || !board->_vfx_layer->children().empty() || lock_depth() != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
