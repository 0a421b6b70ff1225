// The match screen's satellites: each made by its template's name in its place of the building
// order, configured and wired to the screen; a satellite without a template is left out.
#include "core/card_database.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/element_templates.h"
#include "platform/services.h"
#include "ui/board/arena/arena_metrics.h"
#include "ui/board/class_tracker.h"
#include "ui/match/battle_board.h"
#include "ui/match/card_showcase_satellite.h"
#include "ui/match/chess_clock_satellite.h"
#include "ui/match/clock_panel_satellite.h"
#include "ui/match/golem_holder_satellite.h"
#include "ui/match/history_drawer_satellite.h"
#include "ui/match/legendary_panel_satellite.h"
#include "ui/match/mulligan_satellite.h"
#include "ui/match/quest_secret_hud_satellite.h"
#include "ui/match/quest_secret_router_satellite.h"

namespace {

// The satellite the template of that name makes, or null (nothing kept) when there is no such
// template or it makes something else.
template <typename T> T* make_satellite(const QString& name) {
    // The cast gives null both for a missing element and for one of another class, so the two
    // cases are told apart below by looking at the element itself.
    Element* made = ElementTemplates::instance().instantiate(name);
    auto* satellite = qobject_cast<T*>(made);
    if (made && !satellite) {
        // Nothing has been given a parent yet, so an element of the wrong class has no other owner
        // here and would leak if it were not deleted.
        delete made;
    }
    return satellite;
}

// Looked up afresh on each call rather than kept, and the result may be null: callers test it
// before asking for a card.
CardDatabase* catalogue() {
    return Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
}

// Each of these names serves twice, as the template to instantiate and as the name of the child
// added to the screen. A change here therefore has to match the template's registered name.
const QString CONDE = QStringLiteral("CondeQuestController");
const QString MYCELIUM = QStringLiteral("MyceliumNetworkController");
const QString OXUMARE = QStringLiteral("OxumareMagicController");
const QString IROKO = QStringLiteral("TurnTimerController");
const QString INCUBATE = QStringLiteral("IncubateQuestController");
const QString ALCHEMY = QStringLiteral("AlchemyElixirController");
const QString PIRATE_FLEET = QStringLiteral("PirateFleetController");

} // namespace

// Forwards to the chess clock, which holds the locks itself. On a screen built without a clock
// this does nothing, so callers need no test of their own.
void BattleBoard::push_animation_lock() {
    if (_chess_clock) {
        _chess_clock->push_animation_lock();
    }
}

void BattleBoard::pop_animation_lock() {
    if (_chess_clock) {
        _chess_clock->pop_animation_lock();
    }
}

// Without a clock the answer stays 0, so a caller comparing an earlier value with a later one sees
// no change.
int BattleBoard::animation_lock_generation() const {
    return _chess_clock ? _chess_clock->animation_lock_generation() : 0;
}

// Leaves the panel pointer null when the template is missing, which the history toggle tests for.
// Signals are connected and the z index set before the panel joins the screen.
void BattleBoard::_build_history_drawer() {
    _history_panel = make_satellite<HistoryDrawerSatellite>(HistoryDrawerSatellite::TEMPLATE_NAME);
    if (!_history_panel) {
        return;
    }
    connect(_history_panel, &HistoryDrawerSatellite::card_requested, this, [this](const QString& card_id) {
        // The card as printed: the catalogue's record (empty when unknown) with its id and base stats.
        QJsonObject card = catalogue() ? catalogue()->get_card(card_id) : QJsonObject();
        // The id goes in even when the catalogue knows nothing, so the record handed to the
        // preview is never empty. A printed 3-cost 2/4 card gets base_cost 3, base_attack 2, and 4
        // for both base_health and max_health.
        card.insert(QStringLiteral("card_id"), card_id);
        card.insert(QStringLiteral("base_cost"), Json::get_int(card, u"cost"));
        card.insert(QStringLiteral("base_attack"), Json::get_int(card, u"attack"));
        const int health = Json::get_int(card, u"health");
        card.insert(QStringLiteral("base_health"), health);
        card.insert(QStringLiteral("max_health"), health);
        _show_enlarged_card_preview(card, _history_panel);
    });
    connect(_history_panel, &HistoryDrawerSatellite::closed, this, [this] { _hide_card_preview(); });
    _history_panel->set_z_index(Z_HISTORY);
    add_child(_history_panel, HistoryDrawerSatellite::TEMPLATE_NAME);
}

void BattleBoard::_toggle_history() {
    if (_history_panel) {
        _history_panel->toggle();
    }
}

// Builds the trackers in the order they are to be added as children. Signals are connected for the
// viewer's own trackers only, so the enemy ones raise no announcement, and three of the
// controllers have an enemy twin.
void BattleBoard::_build_class_trackers() {
    const auto make = [this](const QString& name, bool enemy) -> ClassTracker* {
        ClassTracker* tracker = make_satellite<ClassTracker>(name);
        if (tracker) {
            // The side is set before the tracker is added, so it is already right when the tracker
            // enters the screen.
            tracker->is_enemy_tracker = enemy;
            // Of all the trackers made here, just the enemy's CONDE one opens its tooltip to the
            // left.
            tracker->tooltip_on_left = enemy && name == CONDE;
            // Both sides come from the same template, so the enemy's child gets a suffix to keep
            // the names apart: "CondeQuestController" and "CondeQuestControllerEnemy".
            add_child(tracker, enemy ? name + QStringLiteral("Enemy") : name);
        }
        return tracker;
    };
    // Announcements stay on the toast line until the next toast: they are written without the
    // clearing countdown, so a countdown still running from an earlier toast leaves them alone.
    const auto announce = [this](const QString& text) { _write_toast_line(text); };

    // The assignment inside the condition is intended: the member takes the new tracker, or null
    // when there is no template, and the wiring runs only in the first case.
    if ((_conde_tracker = make(CONDE, false))) {
        // The signal's second number is ignored because the total is written into the text: with 4
        // found the line reads "(4/9 únicos)". The announcer is captured by value since it is a
        // local that is gone by the time the signal fires.
        connect(_conde_tracker, &ClassTracker::relic_discovered, this, [announce](int found, int) {
            announce(QStringLiteral("Devoto do Conde invocado (%1/9 únicos)!").arg(found));
        });
        connect(_conde_tracker, &ClassTracker::conde_awakened, this, [announce] {
            announce(
                QStringLiteral("9/9 DEVOTOS! Jogue O Conde (10M 5/15) para destravar Soberania Absoluta!"));
        });
    }
    _enemy_conde_tracker = make(CONDE, true);
    if ((_mycelium_tracker = make(MYCELIUM, false))) {
        connect(_mycelium_tracker, &ClassTracker::neural_hijack_recorded, this, [announce](int hijacks) {
            announce(QStringLiteral("Sequestro Neural (%1): Hospedeiro Infectado eclodiu no seu campo!")
                         .arg(hijacks));
        });
    }
    _enemy_mycelium_tracker = make(MYCELIUM, true);
    if ((_oxumare_tracker = make(OXUMARE, false))) {
        connect(_oxumare_tracker, &ClassTracker::ritual_unlocked, this, [announce] {
            announce(QStringLiteral(
                "RITUAL DE OXUMARÊ COMPLETO (8 MAGIAS)! OXUMARÊ, SENHOR DOS CICLOS ENTROU NA MÃO!"));
        });
    }
    if ((_iroko_tracker = make(IROKO, false))) {
        connect(_iroko_tracker, &ClassTracker::iroko_ritual_unlocked, this, [announce] {
            announce(QStringLiteral(
                "RITUAL DE IROKÔ COMPLETO (6 ATIVAÇÕES TEMPORAIS)! IROKÔ, SENHOR DO TEMPO ENTROU NA MÃO!"));
        });
    }
    _enemy_iroko_tracker = make(IROKO, true);
    if ((_incubate_tracker = make(INCUBATE, false))) {
        // The HUD is set up after the tracker has become a child of the screen and before its
        // signal is connected; the alchemy tracker follows the same order.
        _incubate_tracker->setup_hud(this);
        connect(_incubate_tracker, &ClassTracker::secondary_orixa_activated, this,
                [announce](const QString&, const QString& patron_name) {
                    announce(QStringLiteral("2º PANTEÃO DESPERTO! BÊNÇÃO DE %1 ATIVA EM CONJUNTO!")
                                 .arg(patron_name.toUpper()));
                });
    }
    if ((_alchemy_tracker = make(ALCHEMY, false))) {
        _alchemy_tracker->setup_hud(this);
        connect(_alchemy_tracker, &ClassTracker::stone_forged, this, [announce] {
            announce(QStringLiteral("A GRANDE OBRA CONCLUÍDA! PEDRA FILOSOFAL FORJADA NA MÃO!"));
        });
    }
}

// The clock comes first because the panel is bound to it. Either one may be missing: the arena's
// own clock display is fed directly from the clock and does not depend on the panel.
void BattleBoard::_build_clock() {
    if ((_chess_clock = make_satellite<ChessClockSatellite>(ChessClockSatellite::TEMPLATE_NAME))) {
        // This connection is what ends the match when the player's time runs out, so it belongs to
        // the clock alone and holds even without a panel.
        connect(_chess_clock, &ChessClockSatellite::player_flagged_timeout, this,
                &BattleBoard::end_match_by_timeout);
        add_child(_chess_clock, ChessClockSatellite::TEMPLATE_NAME);
    }
    if ((_chess_clock_hud = make_satellite<ClockPanelSatellite>(ClockPanelSatellite::TEMPLATE_NAME))) {
        _chess_clock_hud->set_z_relative(false);
        _chess_clock_hud->set_z_index(Z_CLOCK_PANEL);
        add_child(_chess_clock_hud, ClockPanelSatellite::TEMPLATE_NAME);
        _chess_clock_hud->bind_controller(_chess_clock, 0);
        _chess_clock_hud->hide(); // only its tick is heard
    }
    // Kept outside the panel's branch so that the arena display still follows the time and the
    // active player when the panel's template is absent.
    if (_chess_clock) {
        connect(_chess_clock, &ChessClockSatellite::clock_updated, this,
                &BattleBoard::_on_arena_clock_updated);
        connect(_chess_clock, &ChessClockSatellite::active_player_changed, this,
                &BattleBoard::_on_arena_active_changed);
    }
}

// The fleet is a class tracker too, but it is made directly instead of through the tracker
// builder: it takes a z index and gets neither side flags nor announcements here.
void BattleBoard::_build_fleet_and_golem() {
    if ((_pirate_fleet = make_satellite<ClassTracker>(PIRATE_FLEET))) {
        _pirate_fleet->set_z_index(Z_CLOCK_PANEL);
        add_child(_pirate_fleet, PIRATE_FLEET);
    }
    if ((_golem_holder = make_satellite<GolemHolderSatellite>(GolemHolderSatellite::TEMPLATE_NAME))) {
        add_child(_golem_holder, GolemHolderSatellite::TEMPLATE_NAME);
    }
}

// Makes one panel per side from a single template, the viewer's first, so the list holds the
// viewer's panel at entry 0 and the enemy's at entry 1. The arena HUD and its metrics must already
// exist, since the panels are parented to the one and sized from the other.
void BattleBoard::_build_legendary_quest_panels() {
    for (const bool enemy : {false, true}) {
        LegendaryPanelSatellite* panel =
            make_satellite<LegendaryPanelSatellite>(LegendaryPanelSatellite::TEMPLATE_NAME);
        if (!panel) {
            continue;
        }
        panel->enemy = enemy;
        panel->set_z_relative(false);
        panel->set_z_index(Z_LEGENDARY_PANELS);
        // Capturing the panel by raw pointer holds because the panel is also the sender: once it
        // is destroyed the connection goes with it and the lambda cannot run.
        connect(panel, &LegendaryPanelSatellite::card_requested, this, [this, panel](const QString& card_id) {
            const QJsonObject card =
                catalogue() && !card_id.isEmpty() ? catalogue()->get_card(card_id) : QJsonObject();
            // An empty id, an absent catalogue and an unknown card all end as an empty record, and
            // then no preview opens. The history drawer differs, showing whatever id it was given.
            if (!card.isEmpty()) {
                _show_enlarged_card_preview(card, panel);
            }
        });
        _arena_hud->add_child(panel, enemy ? QStringLiteral("LegendaryQuestPanelEnemy")
                                           : QStringLiteral("LegendaryQuestPanel"));
        // The casts drop the fraction, so a font size of 12.8 is passed as 12.
        panel->apply_compact(int(_fnt), int(_arena_m->number(QStringLiteral("pad"))));
        connect(panel, &LegendaryPanelSatellite::details_requested, this,
                [this](Element* source, const QString& text) {
                    // The tip is placed against the source's bounding rectangle in global
                    // coordinates, which accounts for any scaling of the arena. A null source
                    // gives an empty rectangle.
                    _show_info_tip(text,
                                   source ? source->global_transform().mapRect(source->rect()) : QRectF());
                });
        _legendary_quest_panels.append(panel);
    }
}

void BattleBoard::_build_card_showcase() {
    _card_showcase = make_satellite<CardShowcaseSatellite>(CardShowcaseSatellite::TEMPLATE_NAME);
    if (!_card_showcase) {
        return;
    }
    _card_showcase->set_position(SHOWCASE_POSITION);
    connect(_card_showcase, &CardShowcaseSatellite::showcase_started, this,
            &BattleBoard::_on_card_showcase_started);
    connect(_card_showcase, &CardShowcaseSatellite::playback_state_changed, this,
            &BattleBoard::_on_showcase_playback_state_changed);
    // Revealed secrets are presented by the quest and secret displays themselves.
    _card_showcase->skip_badges = {QStringLiteral("SEGREDO REVELADO")};
    _card_showcase->set_z_index(Z_SHOWCASE);
    add_child(_card_showcase, CardShowcaseSatellite::TEMPLATE_NAME);
}

// Called once per side. The display becomes a child of the arena HUD, which must exist by then,
// and its signals stay unconnected until the wiring step that runs over the finished list.
void BattleBoard::_build_quest_secret_hud(bool is_player) {
    QuestSecretHudSatellite* hud =
        make_satellite<QuestSecretHudSatellite>(QuestSecretHudSatellite::TEMPLATE_NAME);
    if (!hud) {
        return;
    }
    hud->is_local_player = is_player;
    _arena_hud->add_child(hud, is_player ? QStringLiteral("PlayerQuestSecretHUD")
                                         : QStringLiteral("EnemyQuestSecretHUD"));
    // The viewer's display is entry 0 whatever order they are built in.
    if (is_player) {
        _quest_secret_huds.prepend(hud);
    } else {
        _quest_secret_huds.append(hud);
    }
}

// Has to run after both displays are built and the effects layer is set: it visits only the
// displays already in the list and hands each the layer as it stands now.
void BattleBoard::_wire_quest_secret_huds() {
    for (const QPointer<QuestSecretHudSatellite>& hud : std::as_const(_quest_secret_huds)) {
        hud->clock_owner = this;
        hud->vfx_layer = _vfx_overlay_layer;
        connect(hud, &QuestSecretHudSatellite::card_preview_requested, this,
                [this](const QJsonObject& card, Element* from) { _show_enlarged_card_preview(card, from); });
        connect(hud, &QuestSecretHudSatellite::card_preview_dismissed, this,
                [this] { _hide_card_preview(); });
        connect(hud, &QuestSecretHudSatellite::screen_shake_requested, this, &BattleBoard::_shake_arena);
    }
    _quest_secret_router =
        make_satellite<QuestSecretRouterSatellite>(QuestSecretRouterSatellite::TEMPLATE_NAME);
    if (!_quest_secret_router) {
        return;
    }
    add_child(_quest_secret_router, QuestSecretRouterSatellite::TEMPLATE_NAME);
    using Router = QuestSecretRouterSatellite;
    // The router names players by match index, not by side. The display is looked up when the
    // signal arrives, so the viewer's index is taken from the state of that moment.
    connect(_quest_secret_router, &Router::quest_started, this,
            [this](int player, const QJsonObject& card, int progress, int target) {
                if (QuestSecretHudSatellite* hud = _quest_secret_hud_for(player)) {
                    hud->show_quest(card, progress, target);
                }
            });
    connect(_quest_secret_router, &Router::quest_progressed, this,
            [this](int player, int progress, int target) {
                if (QuestSecretHudSatellite* hud = _quest_secret_hud_for(player)) {
                    hud->update_quest_progress(progress, target);
                }
            });
    connect(_quest_secret_router, &Router::quest_completed, this,
            [this](int player, const QJsonObject& card) {
                if (QuestSecretHudSatellite* hud = _quest_secret_hud_for(player)) {
                    hud->complete_quest(card);
                }
            });
    connect(_quest_secret_router, &Router::secret_added, this, [this](int player, const QJsonObject& secret) {
        QuestSecretHudSatellite* hud = _quest_secret_hud_for(player);
        // The count in the record guards against adding a badge twice: with 2 badges shown, a
        // secret reporting count 3 is added, while one reporting count 2 is already represented
        // and is skipped.
        if (hud && hud->secret_badge_count() < Json::get_int(secret, u"count")) {
            hud->add_secret(secret);
        }
    });
}

// Turns a match index into a display, or null when the index is negative or either display is
// missing, so callers must test the result.
QuestSecretHudSatellite* BattleBoard::_quest_secret_hud_for(int player_index) const {
    if (_quest_secret_huds.size() != 2 || !_quest_secret_huds[0] || !_quest_secret_huds[1] ||
        player_index < 0) {
        return nullptr;
    }
    // With the viewer at index 1, player 1 gets entry 0 and player 0 gets entry 1. Any index other
    // than the viewer's counts as the enemy.
    return player_index == MatchRecords::viewer_index(_state) ? _quest_secret_huds[0] : _quest_secret_huds[1];
}

void BattleBoard::_build_mulligan_overlay() {
    if ((_mulligan_overlay = make_satellite<MulliganSatellite>(MulliganSatellite::TEMPLATE_NAME))) {
        _mulligan_overlay->set_z_index(Z_MULLIGAN);
        add_child(_mulligan_overlay, MulliganSatellite::TEMPLATE_NAME);
    }
}

// Passes the release on to the overlay and does nothing when the overlay was never built.
void BattleBoard::_release_mulligan_confirmation() {
    if (_mulligan_overlay) {
        _mulligan_overlay->release_confirmation();
    }
}
