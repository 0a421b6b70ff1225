#pragma once
// One match screen against the fake game server: a session pointed at it, the packaged
// catalogue, a screen host at a given size with the match screen and stand-ins for the screens it
// leaves to, snapshot fixtures delivered as the server's packets, and the frame clock stepped by
// hand.
#include "core/session_rig.h"
#include "platform/audio/audio_server.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/input_router.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/shape_element.h"
#include "support/match_fixtures.h"
#include "support/scene_audit.h"
#include "support/screenshots.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/hud/hud_satellites.h"
#include "ui/match/battle_board.h"
#include "ui/match/card_showcase_satellite.h"
#include "ui/match/history_drawer_satellite.h"
#include "ui/match/mulligan_satellite.h"
#include "ui/match/zirodire_battle_controls.h"

#include <QCoreApplication>
#include <QDir>

namespace vd::test {

struct MatchRig {
    Rig rig{false};
    CatalogueService catalogue;
    ScreenHost host;
    MatchFixtures fixtures{MatchFixtures::source_folder()};
    RecordingAudioBackend* audio = nullptr;

    explicit MatchRig(const QSizeF& size = QSizeF(1920, 1080), bool phone = false)
        : MatchRig(SceneAudit::Window{size, phone ? QStringList{QStringLiteral("--android-layout-test")}
                                                  : QStringList{}}) {}
    // At one of the scene audit's windows: its size, with its program arguments.
    explicit MatchRig(const SceneAudit::Window& window) {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        host.tree().set_size(window.size);
        BattleBoard::register_screen(host);
        HudSatellites::register_all();
        for (const QString& name : {BattleBoard::LOBBY_SCREEN, BattleBoard::STORY_SCREEN}) {
            host.register_screen(name, [] { return new Element(); });
        }
        if (!rig.launch(window.args)) {
            qFatal("fake server did not start");
        }
        Services::add(GameSession::SERVICE_NAME, rig.session.get());
        BattleSfx::reset_shared_state();
        auto backend = std::make_unique<RecordingAudioBackend>();
        audio = backend.get();
        AudioServer::instance().set_backend(std::move(backend));
    }
    ~MatchRig() {
        Services::remove(GameSession::SERVICE_NAME);
        BattleSfx::reset_shared_state();
    }

    GameSession& session() { return *rig.session; }
    FakeGameServer& server() { return rig.server; }
    BattleBoard* board() { return qobject_cast<BattleBoard*>(host.current_screen()); }

    void step(double dt = 1.0 / 60.0) { rig.drive->step(dt); }
    void run_for(double seconds) { rig.drive->run_for(seconds, 1.0 / 60.0); }

    QJsonObject fixture(const QString& name, const QJsonObject& overrides = {}) {
        QString error;
        const auto snapshot = fixtures.load(name, overrides, &error);
        if (!snapshot) {
            qFatal("%s", qPrintable(error));
        }
        return *snapshot;
    }
    // The server's packet carrying a fixture, handed to the session as if it had arrived.
    void deliver(const QString& type, const QJsonObject& state, const QString& room_code = {}) {
        QJsonObject packet{{"type", type}, {"state", state}};
        if (type == u"MATCH_STARTED") {
            packet.insert("room_code", room_code);
        }
        session()._handle_packet(Json::compact(packet));
    }
    void deliver_fixture(const QString& type, const QString& name, const QJsonObject& overrides = {}) {
        deliver(type, fixture(name, overrides));
    }

    // Shows the match screen (its entering runs in the frame that applies the switch).
    BattleBoard* enter() {
        host.change_screen(BattleBoard::SCREEN_NAME);
        step();
        return board();
    }
    // Enters on a match started with this fixture, as the lobby would hand it over.
    BattleBoard* enter_with(const QString& name, const QJsonObject& overrides = {}) {
        deliver_fixture(QStringLiteral("MATCH_STARTED"), name, overrides);
        return enter();
    }
    void settle(int frames = 4) {
        for (int i = 0; i < frames; ++i) {
            step();
        }
    }
    QStringList actions() {
        rig.drive->sync();
        return rig.drive->actions(rig.server.last_connection());
    }
    // The commands of this action the client has sent on the current connection, in order.
    QList<QJsonObject> sent(const QString& action) {
        rig.drive->sync();
        QList<QJsonObject> out;
        for (const auto& frame : server().frames_of(server().last_connection())) {
            if (frame.action() == action) {
                out << frame.json();
            }
        }
        return out;
    }
    void key(int code) {
        KeyEvent event;
        event.key = code;
        host.tree().input().key(event);
    }
    QString screenshot(const QString& name) { return save_screenshot(host.tree(), name); }

    // What a player would see go wrong on the match screen as it stands (one line per fault). The
    // modal windows, backdrops, reading aids, the prompt banner, announcements, effects and the
    // phone's hand are drawn over the board on purpose; cards, tokens and medallions keep their
    // own parts in order; the hand is a fan rising from the window's foot, and card faces are
    // read in the enlarged preview.
    QStringList audit() {
        BattleBoard* b = board();
        vd::test::SceneAudit audit;
        for (const Element* overlay : std::initializer_list<const Element*>{b->_game_over_overlay,
                                                                            b->_game_over_backdrop,
                                                                            b->_intro_overlay,
                                                                            b->_intro_backdrop,
                                                                            b->_leave_confirm_overlay,
                                                                            b->_choice_overlay,
                                                                            b->_mulligan_overlay.data(),
                                                                            b->_turn_flash,
                                                                            b->_card_showcase.data(),
                                                                            b->_history_panel.data(),
                                                                            b->_zirodire_controls.data(),
                                                                            b->_vfx_layer,
                                                                            b->_vfx_overlay_layer,
                                                                            b->_targeting_arrow,
                                                                            b->_targeting_arrow_head,
                                                                            b->_match_menu_panel,
                                                                            b->_power_tip,
                                                                            b->_hover_inspector,
                                                                            b->_long_press_detail_panel,
                                                                            b->_board_effects_tooltip,
                                                                            b->_prompt_banner_row}) {
            if (overlay) {
                audit.overlays << overlay;
            }
        }
        if (b->_arena_mobile) {
            audit.overlays << b->_player_hand_container;
        }
        audit.fans << b->_player_hand_container;
        audit.miniatures = {QStringLiteral("CardUI")};
        audit.may_leave_window << b->_player_hand_container;
        audit.self_contained = {QStringLiteral("CardUI"),          QStringLiteral("BoardMinion"),
                                QStringLiteral("HeroPowerButton"), QStringLiteral("StatGem"),
                                QStringLiteral("CounterTag"),      QStringLiteral("ArmorShield")};
        return audit.faults(host.tree());
    }
};

} // namespace vd::test
