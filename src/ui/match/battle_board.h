#pragma once
// The match screen: the one screen on which a match is shown and played. It fills the window,
// owns every element and every piece of state of the match display, applies each snapshot the
// session reports strictly in arrival order, and turns the player's gestures into session
// commands. It is not rebuilt between matches: an AI or story rematch arrives as a new snapshot.
//
// The class is split over several units (battle_board_*.cpp): the shell (entering, leaving, the
// frame, raw input), the element tree, the snapshot pump and its application steps in _apply_state,
// the arena layout, the hand, targeting and placement, the event presentation, and the result panel
// with the ways out. The HUD parts, trackers, clock and showcase are satellites made by template
// name (battle_board_satellites.cpp); the screen goes on without one whose template is missing.
#include "core/game_socket.h"
#include "models/attack_echo.h"
#include "models/card_draw_plan.h"
#include "models/counter_tag_pairs.h"
#include "models/match_records.h"
#include "models/match_resume_watch.h"
#include "models/target_answer_record.h"
#include "platform/scene/controls/control.h"
#include "platform/style_box_flat.h"
#include "platform/time/task.h"
#include "ui/board/hero_power/animation_lock_holder.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/match/placement_host.h"
#include "ui/match/rig_job.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <array>

class ArenaMetrics;
class ArmorShield;
class CardShowcaseSatellite;
class ChessClockSatellite;
class ClassTracker;
class ClockPanelSatellite;
class CounterTag;
class GolemHolderSatellite;
class HistoryDrawerSatellite;
class LegendaryPanelSatellite;
class ManaGems;
class MulliganSatellite;
class ObjectivePanel;
class PillBar;
class QuestSecretHudSatellite;
class QuestSecretRouterSatellite;
class Ribbon;
class StatGem;
class BattleEffectsSatellite;
class Tween;
class ZirodireBattleControls;
class BattleSfx;
class BoardMinion;
class BoxContainer;
class Button;
class CardUI;
class Container;
class GameSession;
class HeroNiche;
class HeroPowerButton;
class Label;
class MarginContainer;
class PanelContainer;
class PictureRect;
class PolylineElement;
class ScreenHost;
class ShapeElement;
class ShotClaims;
class StyleBoxElement;
class TextElement;
class Tween;

// The place and looks an entity had before a snapshot changed the screen, by uid.
using PreUpdateVisuals = QHash<QString, QVariantMap>;

class BattleBoard : public Control, public AnimationLockHolder, public PlacementHost {
    Q_OBJECT
public:
    static inline const QString SCREEN_NAME = QStringLiteral("BattleBoard");
    static inline const QString LOBBY_SCREEN = QStringLiteral("MainMenu");
    static inline const QString STORY_SCREEN = QStringLiteral("StoryMode");

    static inline const QSizeF PLAYER_HERO_POWER_SIZE{206, 200};
    static inline const QSizeF PLAYER_HERO_POWER_SIZE_MOBILE{232, 226};
    static inline const QSizeF ENEMY_HERO_POWER_SIZE{150, 146};
    static inline const QSizeF ENEMY_HERO_POWER_SIZE_MOBILE{168, 164};
    static constexpr qreal BOARD_SIDE_RESERVE = 352.0;
    static constexpr qreal BOARD_ROW_GAP = 10.0;
    static constexpr qreal BOARD_TOKEN_MAX_PC = 1.4;
    static constexpr qreal BOARD_TOKEN_MAX_MOBILE = 1.6;
    static inline const QSizeF FALLBACK_SCREEN{1920, 1080};
    // The fixed places of the screen need at least this many units: a smaller window shows the
    // whole screen scaled down to fit.
    static inline const QSizeF LEAST_SCREEN{1920, 1080};
    static constexpr double TOAST_SECONDS = 3.0;
    // The toast and the banners never draw their text below this many pixels, however small the
    // window shows the screen.
    static constexpr qreal LEAST_MESSAGE_PX = 13.0;
    // Nor does any other text of the screen's own panels (nor the opponent's name on its ribbon).
    static constexpr qreal LEAST_TEXT_PX = 11.0;
    static constexpr qreal TOAST_FONT = 14;
    static constexpr qreal PROMPT_FONT = 18;
    static constexpr int PROMPT_BUTTON_FONT = 13;
    // A font size in screen units that shows at least least_px pixels at this scale.
    static qreal readable_font_size(qreal units, qreal content_scale, qreal least_px = LEAST_TEXT_PX);

    // Band stretch ratios and inner margins (left/right, top/bottom), top to bottom.
    static constexpr std::array<qreal, 5> BAND_STRETCH{0.065, 0.15, 0.44, 0.15, 0.21};
    static constexpr qreal BAND_SEPARATION = 4.0;
    static constexpr qreal ARENA_ROW_SEPARATION = 12.0;

    // The screen's layer table: every drawing order the screen gives, bottom to top, absolute.
    // Below all of them, from 0: the bands, the hand (its cards up to 80) and the arena HUD, whose
    // parts (medallions, gems, tags, the quest displays and their tips) add their own orders. The
    // effect layer's effects add 25 to 53 to it and stay under everything the player must read
    // or press: the reading aids, the banner, every modal overlay and the toast.
    static constexpr int Z_HERO_GEMS = 20;  // the heroes' gems and shields, over the medallions' frames
    static constexpr int Z_PHONE_HAND = 30; // the phone's hand, over the HUD it overlaps
    static constexpr int Z_CLOCK_PANEL = 40;
    static constexpr int Z_LEGENDARY_PANELS = 45;
    static constexpr int Z_ARROW = 95;
    static constexpr int Z_ARROW_HEAD = 96;
    static constexpr int Z_VFX = 96;
    static constexpr int Z_EFFECTS_TOP = Z_VFX + 53;
    static constexpr int Z_EFFECTS_PANEL = 150;
    static constexpr int Z_TURN_FLASH = 150;
    static constexpr int Z_PROMPT_BANNER = 152;
    static constexpr int Z_HISTORY = 155;
    static constexpr int Z_SHOWCASE = 155;
    static constexpr int Z_CHOICE = 160;
    static constexpr int Z_INSPECTOR = 165;
    static constexpr int Z_ZOOMED_CARD = 168;
    static constexpr int Z_LONG_PRESS_PANEL = 169;
    static constexpr int Z_GAME_OVER = 172; // its backdrop too, just before it in the tree
    static constexpr int Z_INTRO_BACKDROP = 175;
    static constexpr int Z_INTRO = 176;
    static constexpr int Z_MULLIGAN = 178;
    static constexpr int Z_INFO_TIP = 182;
    static constexpr int Z_MENU_PANEL = 185;
    static constexpr int Z_LEAVE_CONFIRM = 188;
    static constexpr int Z_TOAST = 195;
    static constexpr int Z_PLACEMENT = 210;

    static inline const QString TEXT_VICTORY = QStringLiteral("VITÓRIA!");
    static inline const QString TEXT_DEFEAT = QStringLiteral("DERROTA!");
    static inline const QString TEXT_REMATCH_AI = QStringLiteral("Jogar Novamente (IA)");
    static inline const QString TEXT_REMATCH_STAGE = QStringLiteral("Revanche na Fase");
    static inline const QString TEXT_REMATCH_ONLINE = QStringLiteral("Buscar Nova Partida");
    static inline const QString TEXT_STORY_BUTTON = QStringLiteral("Modo História");
    static inline const QString TEXT_BACK_BUTTON = QStringLiteral("Voltar ao Menu");
    static inline const QString TEXT_MATCH_LOST = QStringLiteral("PARTIDA ENCERRADA");
    static inline const QString TEXT_MATCH_LOST_DETAIL = QStringLiteral(
        "A conexão voltou, mas o servidor não tem mais esta partida.\nVolte ao menu para jogar de novo.");
    static inline const QString TEXT_SOUND_ON = QStringLiteral("♪ Som");
    static inline const QString TEXT_SOUND_OFF = QStringLiteral("✕ Sem som");

    // The objective panels' keys, in their columns' stacking order.
    static inline const QStringList OBJECTIVES_ENEMY{"orixa_e", "conde_e", "mycelium_e", "iroko_e",
                                                     "legendary_e"};
    static inline const QStringList OBJECTIVES_PLAYER{"legendary_p", "pirate_p",   "alchemy_p",
                                                      "incubate_p",  "iroko_p",    "oxumare_p",
                                                      "conde_p",     "mycelium_p", "orixa_p"};
    // Counts from the server that size a drawing loop are held to these.
    static constexpr int MAX_ENEMY_CARD_BACKS = MatchRecords::MAX_HAND_CARDS;
    static constexpr int MAX_MANA_DIAMONDS = 30;
    static constexpr qreal CARD_BACK_TURN_DEGREES = 3.2;
    static inline const QSizeF CARD_BACK_SIZE{46, 64};
    static inline const QPointF SHOWCASE_POSITION{16, 356};

    // host: where the screen switches to the lobby or the story screen (null in tests of parts).
    explicit BattleBoard(ScreenHost* host = nullptr, Element* parent = nullptr);
    ~BattleBoard() override;

    // Registers the match screen with the host under "BattleBoard" (replacing a builder of that name).
    static void register_screen(ScreenHost& host);

    // The phone layout, asked anew each time; the element tree fixes its family once.
    static bool _large_android_cards();
    // The one scale of every board token: the free width between the side reserves over seven
    // unscaled tokens, held within 1 and the layout's greatest factor.
    static qreal board_token_factor_for(qreal viewport_width, bool mobile);
    qreal board_token_factor() const;

    // Snapshot and queue.
    QJsonObject _state;
    QList<QJsonObject> _pending_states;
    bool _state_pump_busy = false;
    QString _last_story_stage_id;
    QString _submitted_choice_key;
    QString _intro_shown_match_id;
    int _clock_viewer_idx = 0;

    // Layout frame.
    bool _arena_mobile = false;
    const ArenaMetrics* _arena_m = nullptr;
    qreal _fnt = 21;
    Control* _arena_hud = nullptr;
    BoxContainer* _main_vbox = nullptr;
    QList<Control*> _bands;
    MarginContainer* _band4 = nullptr;
    Control* _mobile_hand_slot = nullptr;
    bool _arena_layout_queued = false;
    int _layout_passes = 0;
    quint64 _arena_layout_frame = ~quint64(0);

    // Background and the arena band.
    PictureRect* _background = nullptr;
    ShapeElement* _vignette = nullptr;
    BoxContainer* _enemy_board_row = nullptr;
    BoxContainer* _player_board_row = nullptr;
    ShapeElement* _board_divider = nullptr;
    QPointer<PanelContainer> _drop_preview_slot;
    QHash<QString, QPointer<BoardMinion>> _board_tokens;
    // Raised by every reconciliation of a row; only the newest one of a row completes.
    QHash<BoxContainer*, int> _board_row_gen;
    // Open requests to hide a token while its copy strikes, by uid.
    QHash<QString, int> _strike_hidden_counts;
    // The rings of both rows from the current snapshot and targeting.
    void _refresh_target_highlights();

    // Header, menu and sound.
    BattleSfx* _sfx = nullptr;
    Button* _match_menu_btn = nullptr;
    BoxContainer* _match_menu_panel = nullptr;
    Button* _history_btn = nullptr;
    Button* _sound_btn = nullptr;
    Button* _leave_btn = nullptr;
    BoxContainer* _enemy_hand_row = nullptr;
    PanelContainer* _room_chip = nullptr;
    Label* _room_lbl = nullptr;
    PanelContainer* _story_rule_banner = nullptr;
    Label* _story_rule_lbl = nullptr;

    // Heroes and hidden readouts.
    HeroPowerButton* _enemy_hero_power_btn = nullptr;
    HeroPowerButton* _player_hero_power_btn = nullptr;
    HeroNiche* _enemy_hero_btn = nullptr;
    HeroNiche* _player_hero_btn = nullptr;
    Control* _enemy_hero_power_panel = nullptr;
    Label* _enemy_hero_power_lbl = nullptr;
    Label* _turn_banner_lbl = nullptr;
    BoxContainer* _player_hero_power_column = nullptr;
    Label* _player_hero_power_title_lbl = nullptr;
    Label* _player_hero_power_desc = nullptr;
    Label* _player_counter_lbl = nullptr;
    Label* _player_synergy_lbl = nullptr;
    Label* _enemy_counter_lbl = nullptr;
    Button* _end_turn_btn = nullptr;

    // Hand.
    Control* _player_hand_container = nullptr;
    QList<CardUI*> _hand_card_uis;
    bool _android_hand_expanded = false;
    CardUI* _dragging_card = nullptr;
    QString _hand_focus_uid;
    QPointer<Tween> _hand_layout_tween;

    // The fan of n cards in a container of that width: the card scale, the spacing between card
    // origins, the fan's width and the first card's x.
    struct HandFan {
        qreal scale = 1.0;
        qreal spacing = 0.0;
        qreal width = 0.0;
        qreal first_x = 0.0;
    };
    static HandFan hand_fan(int count, qreal container_width, bool expanded);
    void _layout_player_hand(bool animate);
    // Hit tests in screen points through the cards' drawn transforms.
    bool _card_control_contains(const Element* element, const QPointF& point) const;
    bool _hand_contains_point(const QPointF& point) const;
    void _focus_hand_card(CardUI* card);
    void _set_android_hand_expanded(bool expanded);
    void _fit_long_press_panel();
    // Drag, drop and play. The insert index is where a played minion enters the viewer's row:
    // the count of its tokens (not those playing their death) whose centre lies left of x.
    int calculate_insert_index(qreal pointer_x) const;
    void _update_drop_preview(bool show, qreal pointer_x);
    void _on_hand_card_clicked(CardUI* card);
    void _on_hand_card_drag_started(CardUI* card);
    void _on_hand_card_drag_ended(CardUI* card);
    void _show_blocked_card_reason(const QJsonObject& card);
    void _snap_card_back(CardUI* card);
    void _attempt_play_card(const QJsonObject& card, int insert_index, QPointF origin,
                            bool skip_placement_actions = false);
    // Hands an Infiltrar or unprepared Preparar card to the placement controls; true when they
    // take it.
    bool _offer_card_to_placement(const QJsonObject& card, int insert_index, QPointF origin);
    void _show_prompt_banner(const QString& message);
    void _on_card_long_pressed(CardUI* card, bool active);

    // What the infiltrate and prepare controls reach of the screen.
    QSizeF placement_screen_size() const override;
    const QJsonObject& placement_state() const override { return _state; }
    BoxContainer* placement_row(bool own_field) const override;
    QString placement_pending_mode() const override { return _pending_mode; }
    void set_placement_pending_mode(const QString& mode) override { _pending_mode = mode; }
    QPointF placement_arrow_origin() const override { return _arrow_origin; }
    void set_placement_arrow_origin(const QPointF& origin) override { _arrow_origin = origin; }
    void set_last_played(const QString& card_uid, const QPointF& origin) override;
    void show_placement_prompt(const QString& message, const QString& cancel_text) override;
    void play_card_from_controls(const QJsonObject& card, int insert_index, const QPointF& origin) override;
    bool placement_phone_layout() const override { return _large_android_cards(); }
    // The enlarged card with its detail panel (and, for a token, the effects panel), opening on
    // the half of the screen away from its source; and its closing, which restores the inspector.
    void _show_enlarged_card_preview(const QJsonObject& card, Element* source, BoardMinion* token = nullptr);
    void _hide_card_preview();
    void _update_board_effects_tooltip(const QJsonObject& card, BoardMinion* token);
    QString _long_press_uid;
    QString _hovered_board_uid;

    // Gesture capture on the phone: the captured fingers (by index), the mouse, and whether the
    // hand and preview close when the last captured pointer is released.
    QHash<int, bool> _card_overlay_touches;
    bool _card_overlay_mouse = false;
    bool _dismiss_card_overlay = false;

    // Interaction.
    QString _pending_mode;
    QJsonObject _pending_card;
    int _pending_insert_index = 0;
    QString _pending_first_target;
    bool _pending_awaiting_secondary = false;
    QString _pending_attacker_uid;
    QPointF _arrow_origin;
    QStringList _valid_target_uids;
    QHash<QString, int> _choice_target_indices;
    QString _choice_arrow_source_uid;
    int _choice_target_pass_index = -1;
    PolylineElement* _targeting_arrow = nullptr;
    ShapeElement* _targeting_arrow_head = nullptr;
    BoxContainer* _prompt_banner_row = nullptr;
    Label* _prompt_banner_lbl = nullptr;
    Button* _prompt_cancel_btn = nullptr;
    QString _last_played_card_uid;
    // Raised by every end of an interaction; each target query remembers the one it was sent for.
    int _interaction_serial = 0;
    TargetAnswerRecord _target_answers;
    // While set, the end of an interaction leaves this hand card where it is (a dropped card
    // waiting for its target).
    QString _keep_pose_uid;
    bool _applying_state = false;
    // The viewer's own attack, shown at once; its echo in the next snapshot is skipped once.
    AttackEcho _recent_attack;
    BattleEffectsSatellite* _battle_effects = nullptr;
    QPointF _last_played_origin_pos;

    // Previews and toasts.
    CardUI* _hover_inspector = nullptr;
    PanelContainer* _board_effects_tooltip = nullptr;
    Label* _tooltip_title_lbl = nullptr;
    Label* _tooltip_subtitle_lbl = nullptr;
    BoxContainer* _tooltip_effects_vbox = nullptr;
    bool _long_press_active = false;
    PanelContainer* _long_press_detail_panel = nullptr;
    Label* _lp_title_lbl = nullptr;
    Label* _lp_sub_lbl = nullptr;
    Label* _lp_desc_lbl = nullptr;
    Label* _lp_hint_lbl = nullptr;
    Label* _toast_lbl = nullptr;
    int _toast_serial = 0;
    // The session's connection status while the socket is down; hidden while it is open.
    Label* _connection_lbl = nullptr;
    // Whether the running match survived a lost connection: the server sends it again within the
    // time the socket gives an opening.
    MatchResumeWatch _resume_watch{GameSocket::CONNECT_TIMEOUT_SEC};

    // The shared info tip, built on first use; only the newest tip's timer hides it.
    PanelContainer* _power_tip = nullptr;
    Label* _power_tip_lbl = nullptr;
    int _power_tip_serial = 0;

    // Choice window.
    PanelContainer* _choice_overlay = nullptr;
    Label* _choice_title = nullptr;
    BoxContainer* _choice_row = nullptr;

    // Hero displays, built by the arena HUD: own side first in each pair's name.
    PictureRect* _player_hero_portrait = nullptr;
    PictureRect* _enemy_hero_portrait = nullptr;
    Label* _player_hero_name_lbl = nullptr;
    Label* _enemy_hero_name_lbl = nullptr;
    std::array<Label*, 2> _gold_badges{};
    StatGem* _player_hp_gem = nullptr;
    StatGem* _enemy_hp_gem = nullptr;
    StatGem* _player_atk_gem = nullptr;
    StatGem* _enemy_atk_gem = nullptr;
    ArmorShield* _player_armor_shield = nullptr;
    ArmorShield* _enemy_armor_shield = nullptr;
    CounterTag* _player_weapon_tag = nullptr;
    CounterTag* _enemy_weapon_tag = nullptr;
    QList<CounterTag*> _player_tags;
    QList<CounterTag*> _enemy_tags;
    Ribbon* _enemy_ribbon = nullptr;
    Label* _enemy_sombra_tag = nullptr;

    // The right-hand column.
    PanelContainer* _enemy_info_panel = nullptr;
    Label* _enemy_clock_lbl = nullptr;
    ManaGems* _enemy_mana_gems = nullptr;
    Label* _enemy_mana_lbl = nullptr;
    Label* _enemy_deck_lbl = nullptr;
    PanelContainer* _mana_panel = nullptr;
    ManaGems* _mana_gems = nullptr;
    Label* _player_mana_lbl = nullptr;
    PanelContainer* _deck_panel = nullptr;
    Label* _player_deck_lbl = nullptr;
    Label* _player_grave_lbl = nullptr;
    BoxContainer* _timer_row = nullptr;
    PillBar* _timer_bar = nullptr;
    Label* _player_clock_lbl = nullptr;
    QHash<QString, ObjectivePanel*> _objective_panels;

    // Satellites: each made by its template's name, absent when none is registered.
    QPointer<HistoryDrawerSatellite> _history_panel;
    QPointer<ClassTracker> _conde_tracker;
    QPointer<ClassTracker> _enemy_conde_tracker;
    QPointer<ClassTracker> _mycelium_tracker;
    QPointer<ClassTracker> _enemy_mycelium_tracker;
    QPointer<ClassTracker> _oxumare_tracker;
    QPointer<ClassTracker> _iroko_tracker;
    QPointer<ClassTracker> _enemy_iroko_tracker;
    QPointer<ClassTracker> _incubate_tracker;
    QPointer<ClassTracker> _alchemy_tracker;
    QPointer<ClassTracker> _pirate_fleet;
    QPointer<ChessClockSatellite> _chess_clock;
    QPointer<ClockPanelSatellite> _chess_clock_hud;
    QPointer<GolemHolderSatellite> _golem_holder;
    QList<QPointer<LegendaryPanelSatellite>> _legendary_quest_panels;
    QPointer<CardShowcaseSatellite> _card_showcase;
    // Entry 0 the viewer's, entry 1 the opponent's; the pair only when both exist.
    QList<QPointer<QuestSecretHudSatellite>> _quest_secret_huds;
    QPointer<QuestSecretRouterSatellite> _quest_secret_router;
    QPointer<MulliganSatellite> _mulligan_overlay;
    QPointer<ZirodireBattleControls> _zirodire_controls;

    // The screen holds the clock through its controller.
    Q_INVOKABLE void push_animation_lock() override;
    Q_INVOKABLE void pop_animation_lock() override;
    int animation_lock_generation() const override;

    // Hero displays and counters.
    void _update_hero_ui(const QJsonObject& player, bool is_player);
    QString _format_counters_text(const QJsonObject& player) const;
    QString _format_active_secrets(const QJsonObject& player) const;
    void _rebuild_mana_orbs(int current, int maximum);
    Element* _make_enemy_card_back(int index, int count) const;
    // The display of an absolute player under the current snapshot's viewer; null without the pair.
    QuestSecretHudSatellite* _quest_secret_hud_for(int player_index) const;

    // Effects.
    Control* _vfx_layer = nullptr;
    Control* _vfx_overlay_layer = nullptr;

    // Draws and conjured cards: the previous snapshot of the match as the draw pass saw it, and
    // the flights from the deck piles into the hands (points on the effect layer).
    CardDrawPlan::Baseline _draw_baseline;
    void _spawn_player_draw_flight(CardUI* card, const QPointF& from, const QPointF& to, double delay);
    void _spawn_enemy_draw_flight(const QPointF& from, const QPointF& to, double delay);
    // The hand cards the viewer's necromancer built in this snapshot; it brings them in itself.
    QSet<QString> _necro_aberration_uids(const QJsonObject& snapshot) const;
    // The point of the effect layer under a screen point.
    QPointF _to_vfx_layer(const QPointF& screen_point) const;

    // Result panel.
    PanelContainer* _game_over_overlay = nullptr;
    Label* _game_over_title = nullptr;
    Label* _game_over_sub = nullptr;
    Label* _game_over_reward_lbl = nullptr;
    Button* _game_over_rematch_btn = nullptr;
    Button* _game_over_story_btn = nullptr;
    Button* _game_over_back_btn = nullptr;
    Element* _game_over_backdrop = nullptr;

    // Intro and leave confirmation (built with the match flow).
    Element* _intro_overlay = nullptr;
    Element* _leave_confirm_overlay = nullptr;
    Element* _intro_backdrop = nullptr;
    QList<PanelContainer*> _intro_fighter_boxes;
    PictureRect* _intro_player_portrait = nullptr;
    Label* _intro_player_name_lbl = nullptr;
    Label* _intro_player_hero_lbl = nullptr;
    PictureRect* _intro_opp_portrait = nullptr;
    Label* _intro_opp_name_lbl = nullptr;
    Label* _intro_opp_hero_lbl = nullptr;
    Label* _intro_vs_lbl = nullptr;
    PanelContainer* _intro_coin_badge = nullptr;
    Label* _intro_coin_title_lbl = nullptr;
    Label* _intro_coin_detail_lbl = nullptr;
    QPointer<Tween> _intro_tween;
    bool _intro_lock_held = false;
    int _intro_lock_generation = 0;
    bool turn_flash_after_intro = false;

    // The clock's side of the screen.
    bool _showcase_lock_held = false;
    int _showcase_lock_generation = 0;
    // An end-turn press waits for the next applied snapshot or a server error.
    bool _end_turn_sent = false;

    // Turn flash, game-over presentation and the arena shake.
    QString _sfx_turn_key;
    Control* _turn_flash = nullptr;
    PanelContainer* _turn_flash_ribbon = nullptr;
    Label* _turn_flash_lbl = nullptr;
    Label* _turn_flash_sub = nullptr;
    QPointer<Tween> _turn_flash_tween;
    QString _sfx_game_over_match;
    QPointer<Tween> _game_over_tween;
    QPointer<Tween> _shake_tween;

    void _lock_clock_for_duration(double seconds);
    void _on_end_turn_pressed();
    void end_match_by_timeout(int loser);
    void _on_arena_clock_updated(int player, double seconds);
    void _on_arena_active_changed(int player);
    void _on_showcase_playback_state_changed(bool playing);
    void _shake_arena(double intensity = 6.0);
    void _hide_match_intro();
    void _show_turn_flash(bool own_turn, int turn, int viewer);
    void _present_game_over(const QString& match_id, bool won);
    // Effect primitives (layer points).
    void _spawn_expanding_ring_vfx(const QPointF& centre, qreal size, const QColor& fill,
                                   const QColor& border, qreal end_scale = 1.45, double duration = 0.24,
                                   int border_width = 3, int z = 47, double delay = 0.0);
    void _spawn_radial_sparks_vfx(const QPointF& centre, int count, qreal radius, const QColor& colour,
                                  const QColor& second, double duration = 0.28, int z = 48,
                                  double delay = 0.0);

    // The pump: every snapshot from the session joins the queue and is applied in arrival order.
    void _on_state_updated(const QJsonObject& snapshot);
    void _apply_state(const QJsonObject& snapshot);
    Task<void> _pump_states();
    Task<void> _play_secret_reveals(QJsonObject snapshot);

    // Handlers of the session's notifications.
    void _on_valid_targets_received(const QString& context_key, const QStringList& target_uids);
    void _on_valid_attack_targets_received(const QString& context_key, const QStringList& target_uids);
    void _on_server_error(const QString& message);
    void _on_clock_pong_received(const QJsonObject& pong);

    // The viewer's record of the applied snapshot (empty when the list is shorter).
    QJsonObject _get_viewer_player() const;
    PreUpdateVisuals _snapshot_combat_visuals() const;

    // Interaction.
    void _cancel_pending_interaction() override;
    void _on_target_cancel_requested();
    void _on_hero_power_pressed();
    void _begin_hero_power_targeting();
    void _on_board_token_clicked(const QString& uid);
    // side: 0 the viewer's hero, 1 the opponent's.
    void _on_hero_clicked(int side);
    void _handle_play_card_target_click(const QString& uid);
    void _begin_choice_targeting(const QJsonObject& choice);
    void _submit_target_choice(int option_index);
    // Sends the answer to the choice on screen once per selection; true when it was sent.
    bool _resolve_shown_choice(int option_index);
    void _rebuild_choice_modal(const QJsonObject& choice);
    // The centre of the valid target token under the pointer while the hero power aims, else a
    // point at infinity.
    QPointF _hovered_valid_target_center() const;
    void _query_targets(const QString& mode, int insert_index, const QString& card_uid = {});
    void _query_attack_targets(const QString& attacker_uid);
    void _on_connection_changed(bool connected, const QString& status);
    // The server no longer knows the running match: it ends here, with the way back to the menu.
    void _end_match_lost_by_server();
    // What every end the screen decides itself does first: the clock, the choice and the intro stop.
    void _stop_match_here();
    void _show_match_end_panel(const QString& title, const QColor& colour, const QString& detail, bool won);
    // The viewer's attack: shown at once, then sent.
    void _execute_player_attack(const QString& attacker_uid, const QString& target_uid);

    // Toasts: the line shows a message for 3 s unless another write replaced it meanwhile.
    void _show_toast(const QString& message);
    // Writes the line without clearing it later (announcements); returns the write's serial.
    int _write_toast_line(const QString& text);

    // The shared tip beside a screen rectangle for some seconds; a blank text opens none.
    void _show_info_tip(const QString& text, const QRectF& beside, double seconds = 4.5);
    void _hide_info_tip(int serial);
    void _show_power_tip(HeroPowerButton* medallion, const QJsonObject& player);
    void _on_power_button_input(PointerEvent* event, bool is_player);
    // The longer text an objective panel's tap shows.
    QString _objective_detail(const QString& key) const;

    // Menu and sound.
    void _set_match_menu_open(bool open);
    void _refresh_sound_btn();
    void _on_sound_btn_pressed();

    // Ways out and the result panel.
    void _on_menu_exit_pressed();
    void _confirm_leave_to_menu();
    void _on_rematch_pressed();
    void _on_story_pressed();
    void _refresh_game_over_buttons();

    // Layout.
    void _queue_arena_layout();
    void _layout_arena();
    void _apply_board_row_sizes();
    void _fit_enemy_hand(qreal available);
    void _layout_objectives(qreal height);
    // The weapon tag when shown, then the pool's shown tags.
    QList<CounterTag*> _visible_tags(const QList<CounterTag*>& pool, CounterTag* weapon) const;
    // The element standing for an objective key (the legendary keys name the quest panels).
    Element* _objective_node(const QString& key) const;

    // Style builders.
    static MarginContainer* _make_band_margin(int h, int v);
    static StyleBoxFlat _panel_sb(const QColor& fill, const QColor& border, int radius = 10);
    static void _apply_btn_colors(Button* button, const QColor& fill, const QColor& border);
    static Button* _make_btn(const QString& text, const QColor& fill, const QColor& border,
                             int font_size = 14, int min_height = 34);

    void process(double dt) override;

protected:
    void on_enter_screen() override;

private:
    // What every application step after the fifth reads: indices and both records.
    struct Sides {
        int viewer = 0;
        int opponent = 1;
        QJsonObject me;
        QJsonObject opp;
        bool is_my_turn = false;
    };

    void _enter();
    bool _filter_pointer(PointerEvent& event);
    // On the phone, while the expanded hand or an enlarged preview shows, a touch outside them only
    // closes them; true when the event is taken.
    bool _consume_card_overlay_gesture(const PointerEvent& event);
    bool _is_on_card_preview(const QPointF& point) const;
    bool _filter_key(KeyEvent& event);
    void _change_screen(const QString& name);

    // The element tree, in building order.
    void _build_ui();
    void _build_background();
    void _build_main_column();
    void _build_menu();
    void _build_header();
    void _build_enemy_band();
    void _build_arena_band();
    void _build_drop_preview_slot();
    void _build_player_band();
    void _build_hand_band();
    void _build_previews();
    void _build_prompt_and_toast();
    void _build_arrow_and_effect_layer();
    void _build_game_over_panel();
    void _build_choice_window();
    void _build_vfx_overlay_layer();
    void _build_game_over_contents();
    Label* _make_hidden_readout(Element* parent);
    void _sync_mobile_hand_slot();

    void _build_hidden_readouts();

    // Builders of the element tree that the HUD, the satellites and the match flow fill, each in
    // its place of the building order.
    void _build_arena_side_panels();
    void _build_hero_niche(bool is_player);
    void _build_quest_secret_hud(bool is_player);
    void _build_history_drawer();
    void _build_class_trackers();
    void _build_clock();
    void _build_fleet_and_golem();
    void _build_legendary_quest_panels();
    void _build_objective_panels();
    void _build_card_showcase();
    void _wire_quest_secret_huds();
    void _build_leave_confirm_overlay();
    void _build_match_intro_overlay();
    PanelContainer* _make_intro_fighter_box(bool own_side);
    void _build_turn_flash();
    void _fit_flow_overlays();
    Task<void> _run_game_over_presentation(bool won);
    void _build_mulligan_overlay();
    // Hooks of the satellites' notifications that the clock, the objective mirror, the tips and
    // the effects fill.
    void _on_card_showcase_started(const QString& card_id, const QString& target_uid, bool is_ally);
    void _spawn_conjure_burst_vfx(const QPointF& point, double delay);
    void _on_counter_tag_tapped(CounterTag* tag);
    void _on_objective_tapped(ObjectivePanel* panel);
    void _sync_counter_tags(const QJsonObject& me, const QJsonObject& opp);
    void _fill_tags(const QList<CounterTag*>& pool, const QList<CounterTagPairs::Pair>& pairs, int most);
    void _set_objective(const QString& key, bool shown, const QString& title, const QString& value,
                        qreal fraction, const QColor& colour, const QString& line);
    // Steps of the layout pass.
    void _place_hp_and_attack_gems(bool is_player, qreal top);
    void _place_power_and_quest_hud(bool is_player, qreal top);
    void _layout_own_tags(qreal cx, qreal hand_top, qreal column_end);
    void _layout_right_column(qreal width, qreal height);
    void _create_placement_controls();

    // The application steps, in order.
    void _apply_header();
    void _apply_enemy_side_panel(const Sides& sides);
    void _apply_story_banner();
    void _rebuild_enemy_hand(const Sides& sides);
    void _sync_quest_secret_huds(const Sides& sides);
    void _apply_turn(const Sides& sides);
    void _apply_own_side_panel(const Sides& sides);
    void _apply_counters(const Sides& sides);
    void _apply_synergy(const Sides& sides);
    void _sync_class_trackers(const Sides& sides);
    void _sync_clock(const Sides& sides);
    void _sync_objective_panels();
    void _process_attack_events(const PreUpdateVisuals& visuals);
    void _process_hero_power_events();
    void _rebuild_board_row(BoxContainer* row, const QList<QJsonObject>& board, bool keep_drop_slot = false);
    Task<void> _finish_board_row_after_deaths(BoxContainer* row, int generation, QList<QJsonObject> board,
                                              QHash<QString, QPointer<BoardMinion>> kept,
                                              QList<QPointer<BoardMinion>> removed);
    void _place_board_row_tokens(BoxContainer* row, const QList<QJsonObject>& board,
                                 const QHash<QString, QPointer<BoardMinion>>& kept);
    // Token input of the previews.
    void _on_board_token_hovered(const QJsonObject& record, bool hovered, BoardMinion* token);
    void _on_board_token_long_pressed(const QJsonObject& record, bool active, BoardMinion* token);
    void _apply_choice(const Sides& sides);
    void _sync_warlock_tribute_aim(const QJsonObject& choice, int viewer);
    void _rebuild_player_hand(const QList<QJsonObject>& hand);
    void _sync_placement_controls();
    void _process_card_draw_events(const Sides& sides);
    void _process_shot_and_condition_events(const PreUpdateVisuals& visuals, const Sides& sides);
    void _sync_class_events(const PreUpdateVisuals& visuals, const Sides& sides);

    // The class figures' share of a snapshot's events: the jobs built from the class events and
    // their windows (battle_board_rig_jobs.cpp), their players (battle_board_rig_players.cpp) and
    // the counts that only the events tell (battle_board_class_syncs.cpp).
    struct RigPass;
    void _start_rig_jobs(const QList<QJsonObject>& events, const PreUpdateVisuals& visuals,
                         const Sides& sides, ShotClaims& claims);
    HeroPowerButton* _owner_button(int owner, int viewer) const;
    Task<> _play_deck_cannon_sequence(HeroPowerButton* btn, QList<RigJob::Hit> shots);
    Task<> _play_hunter_shot_sequence(HeroPowerButton* btn, QString target_uid, QPointF center, int damage);
    Task<> _play_bishop_jobs(HeroPowerButton* btn, QList<RigJob> jobs);
    Task<> _play_ginga_jobs(HeroPowerButton* btn, QList<RigJob> jobs);
    Task<> _play_invader_jobs(HeroPowerButton* btn, QList<RigJob> jobs, int viewer);
    Task<> _play_alchemist_jobs(HeroPowerButton* btn, QList<RigJob> jobs);
    Task<> _play_spore_jobs(HeroPowerButton* btn, QList<RigJob> jobs);
    Task<> _play_warlock_jobs(HeroPowerButton* btn, QList<RigJob> jobs);
    Task<> _play_necro_jobs(HeroPowerButton* btn, QList<RigJob> jobs, int viewer);
    Task<> _play_count_guard(HeroPowerButton* btn, QString uid);
    Task<> _play_tactical_barrage(HeroPowerButton* btn, QList<RigJob::Hit> shots, bool from_power,
                                  int post_tiros);
    Task<> _play_dragon_breath_sequence(HeroPowerButton* btn, QPointF center, int center_damage,
                                        QList<RigJob::Hit> splash);
    void _play_mycelium_links(const QString& source_uid, const QStringList& others, const QJsonObject& me,
                              const PreUpdateVisuals& visuals);
    HitTarget _bishop_beam_target(const RigJob::Hit& hit);
    QPointF _hand_newest_card_center(bool mine) const;
    QPointF _warlock_hand_fallback(int owner, int viewer) const;
    CardUI* _necro_hand_card(const QString& uid) const;
    // An impact number at a screen point, drawn when the hit lands (nothing without the effect layer).
    void _rig_impact(QPointF screen_point, int value, const QString& type, const QColor& core,
                     const QColor& glow);
    void _sync_warlock_souls(const QList<QJsonObject>& events, const PreUpdateVisuals& visuals,
                             const Sides& sides);
    void _sync_necro_deaths(const QList<QJsonObject>& events, const PreUpdateVisuals& visuals,
                            const Sides& sides);
    void _sync_count_events(const QList<QJsonObject>& events, const PreUpdateVisuals& visuals,
                            const Sides& sides);
    void _check_hunter_recharge(const QList<QJsonObject>& events);
    // Player index to the turn key ("match:turn") and whether the power was used in it.
    QHash<int, QPair<QString, bool>> _hunter_used_by_player;
    // Players that take their turn on one figure in start order (the deck cannon's lists, the
    // dragon's breaths): tickets handed out and the ticket now served, per figure.
    QHash<const HeroPowerRig*, QPair<int, int>> _rig_turns;
    void _process_event_sounds(const Sides& sides);

    // Attacks, hits and the effects of the events (battle_board_attacks.cpp).
    void _build_battle_effects();
    // number_shown false: the viewer's own swing, played before the server has accepted the attack.
    void _play_attack_collision(const QString& source_uid, const QString& target_uid, int number,
                                const PreUpdateVisuals& visuals = {}, bool shield = false,
                                bool number_shown = true);
    void _set_token_strike_hidden(const QString& uid, int delta);
    // The number of the viewer's own attack, once the server reported it.
    void _show_attack_damage(const QString& target_uid, int number, const PreUpdateVisuals& visuals);
    void _spawn_collision_impact_vfx(QPointF point, QPointF direction, int number, bool shield);
    void _play_hero_hit_impact(HeroNiche* niche, bool shield);
    QPointF _get_entity_center(const QString& uid, const PreUpdateVisuals& visuals = {}) const;
    QPointF _resolve_board_row_entity_center(const QString& uid) const;
    QPointF _get_shot_origin_center(const QString& uid, const PreUpdateVisuals& visuals) const;
    QPointF _get_shot_target_center(const QString& uid, const PreUpdateVisuals& visuals = {}) const;
    QPointF _hero_niche_center(const QString& uid) const;
    BoardMinion* _live_token(const QString& uid) const;
    // An element is placed once its screen position lies more than 4 px from the origin.
    static bool _is_placed(const Element* element);
    static QPointF _center_of(const Element* element);
    void _spawn_shot_impact_vfx(const QPointF& point, int value, const QString& type, const QColor& core,
                                const QColor& glow);
    void _spawn_projectile_shot(QPointF source, QPointF target, int value, const QString& type, QColor core,
                                QColor glow, double delay, const QString& target_uid);
    void _react_to_shot(const QString& target_uid, const QString& type, QPointF direction);
    void _handle_hand_forge_vfx(const QString& source_uid, const QString& target_uid, const QString& message);
    void _handle_play_card_vfx(const QJsonObject& event, const PreUpdateVisuals& visuals, const Sides& sides);
    void _present_generic_event(const QJsonObject& event, const PreUpdateVisuals& visuals,
                                const Sides& sides);
    void _enqueue_showcase();
    void _apply_opening(const Sides& sides);
    void _maybe_show_match_intro(const Sides& sides);
    void _update_history();
    void _apply_game_over(const Sides& sides);
    void _apply_match_goes_on(const Sides& sides);

    // Steps of the game over and of the match going on that other parts fill.
    void _stop_clock_for_game_over();
    void _clear_showcase_queue();
    void _present_turn_change(const Sides& sides);
    // Steps of the interaction's end and of a server error that other parts fill.
    void _cancel_placement_and_aims();
    void _reset_hand_poses();
    void _release_mulligan_confirmation();
    void _resume_choice_targeting();
    void _submit_choice_pass();
    void _toggle_history();
    // The targeting's side of the hero power figures.
    void _begin_hero_power_aims();
    void _hold_hero_power_aims(const QPointF& point, bool hero_target);
    void _cancel_hero_power_aims();
    void _enter_attack_targeting(const QString& attacker_uid, const QPointF& origin, const QString& banner);
    void _end_pending_card(bool optional_if_none);
    void _fit_screen_layers();
    // The texts whose font grows when the window shows the screen small, with their own sizes.
    struct ReadableText {
        QPointer<Control> text; // a label or a button
        qreal units;
        bool bold;
        qreal least_px;
    };
    QList<ReadableText> _readable_texts;
    void _keep_readable(Control* text, qreal units, bool bold = false, qreal least_px = LEAST_TEXT_PX);
    // A font size of units that stays readable at the current window.
    qreal _readable(qreal units) const;
    void _fit_message_fonts();

    QPointer<ScreenHost> _host;
    GameSession* _session = nullptr;
    bool _entered = false;
    int _input_filter = 0;
};
