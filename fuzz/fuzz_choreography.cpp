// Feeds arbitrary event bytes through the whole event walk of one headless match screen: the first
// two bytes pick the class figure of each side (figures that finish every action at once), the rest
// is the snapshot's recent events (a JSON array). Frames run until the players end. Nothing may
// crash or hang, and afterwards no animation lock is left on the clock.
#include "core/card_database.h"
#include "models/hero_power_rig_selection.h"
#include "platform/platform_identity.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/packaged_catalogue.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/hud_satellites.h"
#include "ui/match/battle_board.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

namespace {

using Kind = HeroPowerRigSelection::Kind;

// One screen and one board serve the whole process: LLVMFuzzerInitialize sets both pointers once
// and no input rebuilds them, so state left by one input is still there for the next.
ScreenHost* host = nullptr;
BattleBoard* board = nullptr;
// Never reset, so each snapshot of the run carries a higher turn number than the one before,
// across inputs too.
int serial = 0;

// What makes a button show each figure, by the figures' deciding order.
QJsonObject class_fields(int pick) {
    // The pick is a raw byte from 0 to 255; the modulo wraps it into the table, so a pick equal to
    // KIND_COUNT chooses the same figure as 0.
    const Kind kind =
        HeroPowerRigSelection::decision_order()[size_t(pick) % HeroPowerRigSelection::KIND_COUNT];
    const auto active = [](const char* hero_class, const char* power) {
        return QJsonObject{
            {"hero_class", hero_class}, {"hero_power_type", "ACTIVE"}, {"hero_power_name", power}};
    };
    switch (kind) {
    case Kind::DeckCannon:
        return {{"hero_power_type", "PASSIVE"}, {"counters", QJsonObject{{"DECK_CANNON", 1}, {"TIROS", 2}}}};
    case Kind::Dragon:
        return {{"hero_power_type", "PASSIVE"}, {"counters", QJsonObject{{"AP_SOPRO", 1}}}};
    case Kind::Count:
        return {{"conde_progress", QJsonObject{{"rules_version", 2}}}};
    case Kind::Hunter:
        return active("TIBIRICA", "");
    case Kind::Tactical:
        return active("MESTRE_TATICO", "");
    case Kind::Bishop:
        return active("O_BISPO", "");
    case Kind::Ginga:
        return active("MESTRE_GINGA", "Ginga");
    case Kind::Warlock:
        return active("CIPRIANO", "");
    case Kind::Invader:
        return active("INVASOR_MARCIANO", "Colheita");
    case Kind::Alchemist:
        return active("O_ALQUIMISTA", "");
    case Kind::Spore:
        return active("SOBERANO_DOS_ESPOROS", "Esporos");
    // Both leave the switch for the shared return below, so a pick that lands on None still yields
    // a complete class record.
    case Kind::Necro:
    case Kind::None:
        break;
    }
    return active("NECROMANTE", "");
}

// Uids join side and slot: side 1, slot 2 gives token "t12". They are the same for every input, so
// event bytes can name t00 to t02, t10 to t12 and the viewer's cards h00 to h02. Side 1 gets an
// empty hand.
QJsonObject player(int index, int pick) {
    QJsonArray tokens;
    QJsonArray hand;
    for (int i = 0; i < 3; ++i) {
        tokens.append(QJsonObject{{"uid", QStringLiteral("t%1%2").arg(index).arg(i)},
                                  {"card_id", i == 2 ? "bispo_acolito_da_luz" : "neutro_marujo"},
                                  {"attack", 2},
                                  {"health", 3}});
        hand.append(
            QJsonObject{{"uid", QStringLiteral("h%1%2").arg(index).arg(i)}, {"card_id", "neutro_marujo"}});
    }
    QJsonObject record{{"player_index", index},
                       {"health", 30},
                       {"max_health", 30},
                       {"board", tokens},
                       {"hand", index == 0 ? hand : QJsonArray()},
                       {"soul_fragments", 3}};
    const QJsonObject fields = class_fields(pick);
    // insert replaces a key that already exists, so a class field would win over a base field of
    // the same name.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    return record;
}

QJsonObject snapshot(int mine, int theirs, const QJsonValue& events) {
    return {{"match_id", "fuzz"},
            {"global_turn_number", ++serial},
            {"current_turn_player_index", 0},
            {"viewer_player_index", 0},
            {"players", QJsonArray{player(0, mine), player(1, theirs)}},
            {"recent_events", events}};
}

// Reads the depth from the board's own clock element; a null element or one of another class
// counts as depth 0.
int lock_depth() {
    const auto* clock = qobject_cast<const ChessClockController*>(board->_chess_clock.data());
    return clock ? clock->animation_lock_depth() : 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this must be set before
    // that line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    new QApplication(*argc, *argv);
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
    Services::add(QStringLiteral("CardDatabase"), PackagedCatalogue::load());
    HudSatellites::register_all();
    for (const Kind kind : HeroPowerRigSelection::decision_order()) {
        ElementTemplates::instance().register_template(HeroPowerRigSelection::template_name(kind),
                                                       [] { return new HeroPowerRig(); });
    }
    host = new ScreenHost();
    host->tree().set_size(QSizeF(1920, 1080));
    BattleBoard::register_screen(*host);
    host->change_screen(BattleBoard::SCREEN_NAME);
    FrameClock::instance().step(1.0 / 60.0);
    board = qobject_cast<BattleBoard*>(host->current_screen());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The two picks need a byte each, and below that size - 2 would wrap around, being unsigned.
    // With exactly two bytes the JSON is empty and the events become an empty array.
    if (size < 2) {
        return 0;
    }
    const int mine = data[0];
    const int theirs = data[1];
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2)));
    // Malformed JSON or a top-level object becomes an empty array; array elements pass on
    // unfiltered, whatever their type.
    const QJsonValue events = document.isArray() ? QJsonValue(document.array()) : QJsonValue(QJsonArray());
    // The same players arrive first without events, so the tokens and cards that the second
    // snapshot's events may name have already been sent to the board.
    board->_on_state_updated(snapshot(mine, theirs, QJsonArray()));
    FrameClock::instance().step(0.1);
    board->_on_state_updated(snapshot(mine, theirs, events));
    // At most 600 frames of 0.05 s, or 30 s of clock time. The loop ends as soon as the depth
    // reaches 0, and runs no frame if nothing took a lock.
    for (int frame = 0; frame < 600 && lock_depth() > 0; ++frame) {
        FrameClock::instance().step(0.05);
    }
    // A lock that outlasts those 30 s stops the process here, which makes the fuzzer report the
    // input.
    if (lock_depth() != 0) {
        __builtin_trap();
    }
    return 0;
}
