// Feeds arbitrary bytes as snapshots (one, or a JSON array of up to four, so that a snapshot's
// attacks find the tokens of the one before) to a headless match screen with its battle effects
// and its clock: their events run through the attack collisions, the hero-power reactions and the
// generic walk of shots, bursts and glyphs. After each snapshot 2 s of frames pass; nothing may
// crash, every effect must have freed itself and no clock lock may be left held.
//
// Each snapshot is kept to what a match can hold (seven tokens and ten cards a side) and to
// sixteen events, the most whose staggered shots all land and fade within those 2 s.
#include "core/card_database.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/effects/battle_effects.h"
#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/hud_satellites.h"
#include "ui/match/battle_board.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

namespace {
ScreenHost* host = nullptr;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    // Kept to the end of the process: tearing the window system down at exit is nobody's business here.
    new QApplication(*argc, *argv);
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
    Services::add(QStringLiteral("CardDatabase"), new CardDatabase());
    HudSatellites::register_all();
    BattleEffects::register_template();
    host = new ScreenHost();
    host->tree().set_size(QSizeF(1920, 1080));
    BattleBoard::register_screen(*host);
    host->change_screen(BattleBoard::SCREEN_NAME);
    FrameClock::instance().step(FRAME);
    board = qobject_cast<BattleBoard*>(host->current_screen());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QList<QJsonObject> snapshots;
    if (document.isArray()) {
        snapshots = MatchRecords::objects(document.array()).mid(0, MAX_SNAPSHOTS);
    } else if (document.isObject()) {
        snapshots << document.object();
    }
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
