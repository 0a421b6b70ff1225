// The match screen's element tree, built once on entering, and its style builders.
#include "core/card_database.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/shape_element.h"
#include "platform/services.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/arena/arena_metrics.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/match/battle_board.h"

#include <algorithm>

namespace {

const QColor BUTTON_TEXT{0xFF, 0xF8, 0xEB};
const QColor DARK_PANEL = QColor::fromRgbF(0.06, 0.07, 0.07, 0.96);
const QColor GOLD_BORDER{0xC9, 0x96, 0x3A};
const QColor MENU_FILL{0x1E, 0x2A, 0x24};
const QColor CHIP_HOVER_FILL = QColor::fromRgbF(0.08, 0.2, 0.15, 0.95);
const QColor ARROW_RED{0xFF, 0x64, 0x5C};

// Moves each colour channel the given share of the way from one colour to the other and keeps the
// alpha of the first. With amount 0.15 towards white, a red of 0.2 becomes 0.2 + 0.8 * 0.15 =
// 0.32. Amounts from 0 to 1 keep the channels in range.
QColor mixed(const QColor& from, const QColor& to, double amount) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount, from.alphaF());
}

// Detaches the element's depth from its parent's, so the Z_ constants can be compared with one
// another wherever the elements hang in the tree.
void absolute_z(Element* element, int z) {
    element->set_z_relative(false);
    element->set_z_index(z);
}

// The constructor takes no weight, so the size is set a second time together with the bold flag.
Label* label(const QString& text, qreal size, Element* parent, bool bold = false) {
    auto* made = new Label(text, size, parent);
    made->set_font_size(size, bold);
    return made;
}

} // namespace

MarginContainer* BattleBoard::_make_band_margin(int h, int v) {
    return new MarginContainer(QMarginsF(h, v, h, v));
}

// Returned by value, so callers can change the margins of their own copy, as _build_previews does
// for its two panels.
StyleBoxFlat BattleBoard::_panel_sb(const QColor& fill, const QColor& border, int radius) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = border;
    box.set_border_width_all(2);
    box.set_corner_radius_all(radius);
    box.content_margin_left = box.content_margin_right = 10;
    box.content_margin_top = box.content_margin_bottom = 6;
    return box;
}

// Derives the hover and disabled looks from one fill. A red channel of 30 becomes about 64 on
// hover (30 + 225 * 0.15) and about 16 when disabled (30 * 0.55). The Pressed and Focused boxes
// are not touched here.
void BattleBoard::_apply_btn_colors(Button* button, const QColor& fill, const QColor& border) {
    button->set_style_box(Button::State::Normal, _panel_sb(fill, border, 8));
    button->set_style_box(Button::State::Hover, _panel_sb(mixed(fill, Qt::white, 0.15), border, 8));
    button->set_style_box(Button::State::Disabled, _panel_sb(mixed(fill, Qt::black, 0.45), border, 8));
}

// The button comes back without a parent, so the caller has to add it to a container. A minimum
// width of 0 leaves the width to the text and the container.
Button* BattleBoard::_make_btn(const QString& text, const QColor& fill, const QColor& border, int font_size,
                               int min_height) {
    auto* button = new Button(text);
    button->set_custom_minimum_size(QSizeF(0, min_height));
    button->set_font_size(font_size);
    for (int state = 0; state < Button::STATE_COUNT; ++state) {
        button->set_font_colour(Button::State(state), BUTTON_TEXT);
    }
    _apply_btn_colors(button, fill, border);
    return button;
}

// The order of these calls matters. _build_main_column sets the layout mode, the metrics, the font
// size and the HUD layer that later builders read. The builders that append to _bands must run
// from top to bottom of the screen, and the game-over panel must exist before its contents are
// added. The builders create new elements without looking for old ones, so a second run would
// double the tree.
void BattleBoard::_build_ui() {
    _build_background();
    _build_main_column();
    _build_menu();
    _build_header();
    _build_arena_side_panels();
    _build_enemy_band();
    _build_quest_secret_hud(false);
    _build_arena_band();
    _build_drop_preview_slot();
    _build_player_band();
    _build_quest_secret_hud(true);
    _build_hidden_readouts();
    _build_hand_band();
    // Pairs bands with their shares by position: menu, enemy, arena, player, hand. Appending a
    // band out of turn would give it, and those after it, another band's share of the height.
    for (int band = 0; band < _bands.size(); ++band) {
        _bands[band]->set_v_size_flags(SIZE_EXPAND_FILL);
        _bands[band]->set_stretch_ratio(BAND_STRETCH[band]);
    }
    _build_previews();
    _build_prompt_and_toast();
    _build_history_drawer();
    _build_arrow_and_effect_layer();
    _build_game_over_panel();
    _build_choice_window();
    _build_class_trackers();
    _build_clock();
    _build_fleet_and_golem();
    _build_legendary_quest_panels();
    _build_objective_panels();
    _build_card_showcase();
    _build_battle_effects();
    _build_vfx_overlay_layer();
    _wire_quest_secret_huds();
    _build_game_over_contents();
    _build_leave_confirm_overlay();
    _build_match_intro_overlay();
    _build_mulligan_overlay();
    // The centred windows follow their content (the wrapped reward lines settle after a layout).
    for (PanelContainer* panel : {_game_over_overlay, _choice_overlay}) {
        connect(panel, &Control::minimum_size_changed, this, &BattleBoard::_fit_screen_layers);
    }
    // Most layers were created without a size; this first pass gives them the screen's size,
    // centres the windows and applies the readable font sizes.
    _fit_screen_layers();
}

// KeepAspectCovered lets the picture overflow on one axis, hence the clip to the rectangle.
// Without a CardDatabase service the picture stays unset and the rest of the screen is still
// built.
void BattleBoard::_build_background() {
    _background = new PictureRect(this);
    _background->set_name(QStringLiteral("Background"));
    _background->set_stretch(StretchMode::KeepAspectCovered);
    _background->set_clip(ClipShape::Rect);
    _background->set_modulate(0.84, 0.84, 0.84, 1.0);
    if (auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"))) {
        _background->set_picture(catalogue->get_board_texture());
    }
    // A quarter-opaque dark sheet over the whole picture, in addition to the dimming by the 0.84
    // modulation.
    _vignette = new ShapeElement(ShapeElement::Kind::Rect, this);
    _vignette->set_name(QStringLiteral("Vignette"));
    _vignette->set_colour(QColor::fromRgbF(0.02, 0.02, 0.03, 0.25));
}

// Decides between phone and desktop layout once, for the builders that follow. _arena_m and _fnt
// depend on that choice, so _arena_mobile has to be set before them.
void BattleBoard::_build_main_column() {
    _main_vbox = BoxContainer::column(this, BAND_SEPARATION);
    _main_vbox->set_name(QStringLiteral("MainColumn"));
    _arena_mobile = _large_android_cards();
    _arena_m = &ArenaLayout::metrics(_arena_mobile);
    _fnt = _arena_m->number(QStringLiteral("font"));
    _arena_hud = new Control(this);
    _arena_hud->set_name(QStringLiteral("ArenaHUD"));
}

// Band1 just reserves height in the column; the visible button hangs on _arena_hud and the
// drop-down on the screen itself. The enemy and player bands divide space and visible elements in
// the same way.
void BattleBoard::_build_menu() {
    // Holds three minimum heights: index 0 for this band, 1 for the enemy band and 2 for the
    // player band. The arena and hand bands get no minimum from it.
    const std::array<int, 3>& minimums = ArenaLayout::band_heights(_arena_mobile);
    MarginContainer* band1 = _make_band_margin(10, 6);
    band1->set_name(QStringLiteral("Band1"));
    band1->set_custom_minimum_size(QSizeF(0, minimums[0]));
    _main_vbox->add_child(band1);
    _bands.append(band1);

    _match_menu_btn = new Button(QStringLiteral("☰  Menu"), _arena_hud);
    _match_menu_btn->set_name(QStringLiteral("MatchMenuButton"));
    _match_menu_btn->set_font_size(_fnt + 2, true);
    _match_menu_btn->set_custom_minimum_size(QSizeF(0, _arena_m->rect(QStringLiteral("menu")).height()));
    _match_menu_btn->set_tooltip_text(QStringLiteral("Histórico, som e sair da partida"));
    StyleBoxFlat chip = ArenaLayout::chip_sb();
    StyleBoxFlat lighter = chip;
    lighter.bg_color = CHIP_HOVER_FILL;
    _match_menu_btn->set_style_box(Button::State::Normal, chip);
    // Focus keeps the normal look, so the button does not stay lit after it has been used.
    _match_menu_btn->set_style_box(Button::State::Focused, chip);
    for (Button::State state : {Button::State::Hover, Button::State::Pressed, Button::State::Disabled}) {
        _match_menu_btn->set_style_box(state, lighter);
    }
    for (int state = 0; state < Button::STATE_COUNT; ++state) {
        _match_menu_btn->set_font_colour(Button::State(state), ArenaLayout::TEXT);
    }
    // The panel is created further down. The handler captures this and reads the member when
    // pressed, by which time the panel exists.
    connect(_match_menu_btn, &Button::pressed, this,
            [this] { _set_match_menu_open(!_match_menu_panel->is_visible()); });

    _match_menu_panel = BoxContainer::column(this, 8);
    _match_menu_panel->set_name(QStringLiteral("MatchMenuPanel"));
    _match_menu_panel->hide();
    absolute_z(_match_menu_panel, Z_MENU_PANEL);
    _match_menu_panel->set_position(10, 58);
    _match_menu_panel->set_custom_minimum_size(QSizeF(210, 0));
    // Entries appear in the order in which they are made, since each call appends to the column.
    const auto entry = [this](const QString& text) {
        Button* button = _make_btn(text, MENU_FILL, GOLD_BORDER, 14, 42);
        _match_menu_panel->add_child(button);
        return button;
    };
    _history_btn = entry(QStringLiteral("Histórico da partida"));
    // The menu closes first so that it does not stay open over the history. The leave entry
    // follows the same order.
    connect(_history_btn, &Button::pressed, this, [this] {
        _set_match_menu_open(false);
        _toggle_history();
    });
    _sound_btn = entry(TEXT_SOUND_ON);
    _sound_btn->set_tooltip_text(QStringLiteral("Liga ou desliga os sons do jogo"));
    connect(_sound_btn, &Button::pressed, this, &BattleBoard::_on_sound_btn_pressed);
    // Runs before the panel is measured below, so whatever it changes on the button counts in the
    // size.
    _refresh_sound_btn();
    _leave_btn = entry(QStringLiteral("← Sair da partida"));
    connect(_leave_btn, &Button::pressed, this, [this] {
        _set_match_menu_open(false);
        _on_menu_exit_pressed();
    });
    // The panel sits directly on the screen and not in a container, so it sizes itself, and only
    // once the entries are in. Three entries of at least 42 with two gaps of 8 make it at least
    // 142 high; the width is at least 210.
    _match_menu_panel->set_size(_match_menu_panel->minimum_size());
}

void BattleBoard::_build_header() {
    // The negative separation makes neighbouring cards overlap by 12 units.
    // _snapshot_combat_visuals takes this row's first child as the position of the whole enemy
    // hand.
    _enemy_hand_row = BoxContainer::row(_arena_hud, -12);
    _enemy_hand_row->set_name(QStringLiteral("EnemyHandRow"));
    _enemy_hand_row->set_alignment(BoxAlignment::End);

    // The label is the chip's child, so the chip's minimum size follows the text.
    _room_chip = new PanelContainer(ArenaLayout::chip_sb(), _arena_hud);
    _room_chip->set_name(QStringLiteral("RoomChip"));
    _room_lbl = label(QStringLiteral("Turno 1"), _fnt + 2, _room_chip, true);
    _room_lbl->set_name(QStringLiteral("RoomLabel"));
    _room_lbl->set_font(ArenaLayout::font_at(_fnt + 2));
    _room_lbl->set_colour(ArenaLayout::TEXT);
    _room_lbl->set_alignment(Qt::AlignCenter);
}

void BattleBoard::_build_enemy_band() {
    _story_rule_banner = new PanelContainer(
        _panel_sb(QColor::fromRgbF(0.2, 0.1, 0.3, 0.92), QColor(0xB5, 0x8A, 0xE0)), _arena_hud);
    _story_rule_banner->set_name(QStringLiteral("StoryRuleBanner"));
    _story_rule_banner->hide();
    _story_rule_lbl = label(QString(), _fnt - 6, _story_rule_banner);
    _story_rule_lbl->set_colour(ArenaLayout::TEXT);
    _story_rule_lbl->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    _story_rule_lbl->set_autowrap(true);
    // A wrapping label needs a given width to break its lines against. Taking 24 off the column
    // width leaves room for the box's side margins of 10 each.
    _story_rule_lbl->set_custom_minimum_size(QSizeF(_arena_m->number(QStringLiteral("right_w")) - 24, 0));
    _keep_readable(_story_rule_lbl, _fnt - 6, false, LEAST_MESSAGE_PX);

    const std::array<int, 3>& minimums = ArenaLayout::band_heights(_arena_mobile);
    MarginContainer* band2 = _make_band_margin(24, 0);
    band2->set_name(QStringLiteral("Band2"));
    band2->set_custom_minimum_size(QSizeF(0, minimums[1]));
    _main_vbox->add_child(band2);
    _bands.append(band2);

    _enemy_hero_power_panel = new Control(_arena_hud);
    _enemy_hero_power_panel->set_name(QStringLiteral("EnemyHeroPowerReadout"));
    _enemy_hero_power_panel->hide();
    _enemy_hero_power_lbl = _make_hidden_readout(_enemy_hero_power_panel);
    _enemy_hero_power_lbl->show(); // hidden with its panel

    // instantiate() can return null. The match screen is then built without this button, so other
    // code must test the member before using it.
    _enemy_hero_power_btn = HeroPowerButton::instantiate();
    if (_enemy_hero_power_btn) {
        _arena_hud->add_child(_enemy_hero_power_btn, QStringLiteral("EnemyHeroPowerButton"));
        _enemy_hero_power_btn->set_size(_arena_mobile ? ENEMY_HERO_POWER_SIZE_MOBILE : ENEMY_HERO_POWER_SIZE);
        // The flag tells the shared handler which side was touched: false for the enemy, true for
        // the player. The enemy's button gets no pressed handler here, so it takes no part in
        // using a power.
        connect(_enemy_hero_power_btn, &Element::pointer_input, this,
                [this](PointerEvent* event) { _on_power_button_input(event, false); });
    }
    _build_hero_niche(false);
}

// Stacks the enemy row, the divider and the player row from top to bottom. The two rows start
// empty; _rebuild_board_row fills them from the snapshots.
void BattleBoard::_build_arena_band() {
    auto* band3 = BoxContainer::column(nullptr, ARENA_ROW_SEPARATION);
    band3->set_name(QStringLiteral("Band3"));
    band3->set_alignment(BoxAlignment::Center);
    _main_vbox->add_child(band3);
    _bands.append(band3);
    // Creating a row also appends it to band3, so the divider has to be made between the two
    // calls.
    const auto row = [band3](const QString& name) {
        BoxContainer* made = BoxContainer::row(band3, BOARD_ROW_GAP);
        made->set_name(name);
        made->set_alignment(BoxAlignment::Center);
        return made;
    };
    _enemy_board_row = row(QStringLiteral("EnemyBoardRow"));
    StyleBoxFlat teal;
    teal.bg_color = QColor::fromRgbF(0.24, 0.81, 0.68, 0.35);
    auto* divider = new Panel(teal, band3);
    divider->set_name(QStringLiteral("Divider"));
    divider->set_custom_minimum_size(QSizeF(900, 2));
    // Keeps the line at its 900 units in the middle of the band instead of stretching it across.
    divider->set_h_size_flags(SIZE_SHRINK_CENTER);
    _player_board_row = row(QStringLiteral("PlayerBoardRow"));
}

// Builds one slot that is reused for every drag: _rebuild_board_row takes it out of the row
// without freeing it. It must run after _build_arena_band, because the sizing call at the end is
// meant for rows that already exist.
void BattleBoard::_build_drop_preview_slot() {
    StyleBoxFlat box;
    box.bg_color = QColor::fromRgbF(0.3, 0.85, 0.45, 0.18);
    box.border_color = QColor(0x5C, 0xE0, 0x7E);
    box.set_border_width_all(3);
    box.set_corner_radius_all(22);
    _drop_preview_slot = new PanelContainer(box); // outside the tree until a dragged minion needs it
    _drop_preview_slot->set_name(QStringLiteral("DropPreviewSlot"));
    Label* words = label(QStringLiteral("SOLTAR\nAQUI"), 14, _drop_preview_slot, true);
    words->set_alignment(Qt::AlignCenter);
    words->set_colour(QColor(0xD8, 0xFF, 0xE0));
    _drop_preview_slot->hide();
    _apply_board_row_sizes();
}

// Mirrors the enemy band, with two differences: the player's power button also reacts to being
// pressed, and its readout is a column with a title and a description.
void BattleBoard::_build_player_band() {
    const std::array<int, 3>& minimums = ArenaLayout::band_heights(_arena_mobile);
    _band4 = _make_band_margin(24, 4);
    _band4->set_name(QStringLiteral("Band4"));
    _band4->set_custom_minimum_size(QSizeF(0, minimums[2]));
    _main_vbox->add_child(_band4);
    _bands.append(_band4);

    _turn_banner_lbl = _make_hidden_readout(_arena_hud);
    _turn_banner_lbl->set_name(QStringLiteral("TurnBanner"));

    _player_hero_power_btn = HeroPowerButton::instantiate();
    if (_player_hero_power_btn) {
        _arena_hud->add_child(_player_hero_power_btn, QStringLiteral("PlayerHeroPowerButton"));
        _player_hero_power_btn->set_size(_arena_mobile ? PLAYER_HERO_POWER_SIZE_MOBILE
                                                       : PLAYER_HERO_POWER_SIZE);
        connect(_player_hero_power_btn, &HeroPowerButton::pressed, this,
                &BattleBoard::_on_hero_power_pressed);
        connect(_player_hero_power_btn, &Element::pointer_input, this,
                [this](PointerEvent* event) { _on_power_button_input(event, true); });
    }
    // The column is hidden but its two labels are not, so showing the column is enough to reveal
    // both.
    _player_hero_power_column = BoxContainer::column(_arena_hud, 4);
    _player_hero_power_column->set_name(QStringLiteral("PlayerHeroPowerReadout"));
    _player_hero_power_column->hide();
    _player_hero_power_title_lbl = label(QString(), 14, _player_hero_power_column);
    _player_hero_power_desc = label(QString(), 12, _player_hero_power_column);
    _build_hero_niche(true);
}

void BattleBoard::_build_hidden_readouts() {
    _player_counter_lbl = _make_hidden_readout(_arena_hud);
    _player_counter_lbl->set_name(QStringLiteral("PlayerCounters"));
    _player_synergy_lbl = _make_hidden_readout(_arena_hud);
    _player_synergy_lbl->set_name(QStringLiteral("PlayerSynergy"));
    _enemy_counter_lbl = _make_hidden_readout(_arena_hud);
    _enemy_counter_lbl->set_name(QStringLiteral("EnemyCounters"));
}

// The label starts hidden and empty. Hiding is done on the label itself, so showing its parent
// does not reveal it; _build_enemy_band calls show() for that reason.
Label* BattleBoard::_make_hidden_readout(Element* parent) {
    Label* readout = label(QString(), 12, parent);
    readout->hide();
    return readout;
}

// On the desktop the hand container is itself the fifth band. On the phone an empty slot takes
// that place, and the hand hangs on the screen and copies the slot's rectangle. Either way _bands
// gets one more entry, which keeps its indices in step with BAND_STRETCH.
void BattleBoard::_build_hand_band() {
    _player_hand_container = new Control();
    _player_hand_container->set_name(QStringLiteral("PlayerHand"));
    if (!_arena_mobile) {
        _player_hand_container->set_stretch_ratio(BAND_STRETCH[4]);
        _main_vbox->add_child(_player_hand_container);
        _bands.append(_player_hand_container);
        return;
    }
    // On the phone the hand is drawn over the HUD layer and follows an empty band.
    _mobile_hand_slot = new Control(_main_vbox);
    _mobile_hand_slot->set_name(QStringLiteral("MobileHandSlot"));
    _bands.append(_mobile_hand_slot);
    _player_hand_container->set_z_index(Z_PHONE_HAND);
    add_child(_player_hand_container);
    // The slot's own signal reports a change of size; listening to the column as well catches
    // layouts that move the slot.
    connect(_mobile_hand_slot, &Element::resized, this, &BattleBoard::_sync_mobile_hand_slot);
    connect(_main_vbox, &Element::resized, this, &BattleBoard::_sync_mobile_hand_slot);
}

// The slot's global origin is used directly as the hand's position. That fits because the hand is
// a direct child of the screen, and it assumes that the screen itself starts at the global origin.
void BattleBoard::_sync_mobile_hand_slot() {
    if (_mobile_hand_slot && _player_hand_container) {
        _player_hand_container->set_position(_mobile_hand_slot->to_global(QPointF(0, 0)));
        _player_hand_container->set_size(_mobile_hand_slot->size());
    }
}

// Builds the three floating previews: the enlarged card, the effects tooltip and the long-press
// panel. They start hidden and ignore the pointer, so one that appears under the cursor does not
// take input from the element that caused it.
void BattleBoard::_build_previews() {
    _hover_inspector = new CardUI(this);
    _hover_inspector->set_name(QStringLiteral("HoverInspector"));
    _hover_inspector->set_position(22, 300);
    _hover_inspector->set_scale(1.22);
    absolute_z(_hover_inspector, Z_INSPECTOR);
    _hover_inspector->set_pointer_mode(PointerMode::Ignore);
    _hover_inspector->hide();

    StyleBoxFlat tooltip_box = _panel_sb(DARK_PANEL, GOLD_BORDER, 10);
    tooltip_box.content_margin_left = tooltip_box.content_margin_right = 12;
    tooltip_box.content_margin_top = tooltip_box.content_margin_bottom = 10;
    _board_effects_tooltip = new PanelContainer(tooltip_box, this);
    _board_effects_tooltip->set_name(QStringLiteral("BoardEffectsTooltip"));
    _board_effects_tooltip->set_custom_minimum_size(QSizeF(296, 0));
    absolute_z(_board_effects_tooltip, Z_EFFECTS_PANEL);
    _board_effects_tooltip->hide();
    auto* tooltip_column = BoxContainer::column(_board_effects_tooltip, 5);
    _tooltip_title_lbl = label(QString(), 15, tooltip_column, true);
    _tooltip_subtitle_lbl = label(QString(), 11, tooltip_column);
    _keep_readable(_tooltip_title_lbl, 15, true);
    _keep_readable(_tooltip_subtitle_lbl, 11);
    // One thin rule style serves both panels: it separates the heading from the text below.
    StyleBoxFlat rule;
    rule.bg_color = QColor::fromRgbF(0.79, 0.59, 0.23, 0.6);
    (new Panel(rule, tooltip_column))->set_custom_minimum_size(QSizeF(0, 1));
    // Left empty here; it is the place for the effect entries, whose number varies.
    _tooltip_effects_vbox = BoxContainer::column(tooltip_column, 6);

    const bool phone = _arena_mobile;
    StyleBoxFlat detail_box = _panel_sb(DARK_PANEL, GOLD_BORDER, 14);
    detail_box.content_margin_left = detail_box.content_margin_right = 16;
    detail_box.content_margin_top = detail_box.content_margin_bottom = 14;
    _long_press_detail_panel = new PanelContainer(detail_box, this);
    _long_press_detail_panel->set_name(QStringLiteral("LongPressDetail"));
    _long_press_detail_panel->set_custom_minimum_size(QSizeF(phone ? 470 : 360, 0));
    absolute_z(_long_press_detail_panel, Z_LONG_PRESS_PANEL);
    _long_press_detail_panel->hide();
    auto* detail_column = BoxContainer::column(_long_press_detail_panel, 8);
    // The panel's width less its two side margins of 16: 470 - 32 = 438 on the phone, 360 - 32 =
    // 328 otherwise. Changing the margin or the panel width means changing these numbers too.
    const qreal inner = phone ? 438 : 328;
    // Creates a wrapping line of fixed minimum width and registers it for readable sizing. Calls
    // append to the column, so their order is the reading order.
    const auto detail_line = [&](qreal size, bool bold) {
        Label* line = label(QString(), size, detail_column, bold);
        line->set_autowrap(true);
        line->set_custom_minimum_size(QSizeF(inner, 0));
        _keep_readable(line, size, bold);
        return line;
    };
    _lp_title_lbl = detail_line(phone ? 30 : 22, true);
    _lp_sub_lbl = detail_line(phone ? 20 : 14, false);
    (new Panel(rule, detail_column))->set_custom_minimum_size(QSizeF(0, 1));
    _lp_desc_lbl = detail_line(phone ? 25 : 17, false);
    // Of the four lines, just this one has its text parsed as markup.
    _lp_desc_lbl->set_markup(true);
    _lp_hint_lbl = detail_line(phone ? 21 : 16, false);
    _lp_hint_lbl->set_colour(QColor(0xA8, 0xF0, 0xB0));
    _lp_hint_lbl->hide();
    // The panel is sender, context and captured pointer at once, so the connection ends with the
    // panel and the lambda cannot run on a freed one.
    for (PanelContainer* panel : {_board_effects_tooltip, _long_press_detail_panel}) {
        panel->set_pointer_mode(PointerMode::Ignore);
        // Both panels take their content's size, also when a wrapped line settles later.
        connect(panel, &Control::minimum_size_changed, panel,
                [panel] { panel->set_size(panel->minimum_size()); });
    }
}

void BattleBoard::_build_prompt_and_toast() {
    _prompt_banner_row = BoxContainer::row(this, 12);
    _prompt_banner_row->set_name(QStringLiteral("PromptBanner"));
    _prompt_banner_row->set_alignment(BoxAlignment::Center);
    // Starts at 540 and is 840 wide, so its middle is at 960. The toast and the connection line,
    // at 610 with a width of 700, share that middle.
    _prompt_banner_row->set_position(540, 64);
    _prompt_banner_row->set_size(840, 38);
    _prompt_banner_row->hide();
    absolute_z(_prompt_banner_row, Z_PROMPT_BANNER);
    _prompt_banner_lbl = label(QString(), PROMPT_FONT, _prompt_banner_row, true);
    _prompt_banner_lbl->set_alignment(Qt::AlignCenter);
    _prompt_banner_lbl->set_colour(QColor(0xFF, 0xE0, 0x5A));
    _prompt_banner_lbl->set_outline(5);
    // Hidden separately from its row, so a prompt needs both the row and the label shown.
    _prompt_banner_lbl->hide();
    _keep_readable(_prompt_banner_lbl, PROMPT_FONT, true, LEAST_MESSAGE_PX);
    _prompt_cancel_btn = _make_btn(QStringLiteral("✕ Cancelar"), QColor(0x4A, 0x1E, 0x1E),
                                   QColor(0xE0, 0x7A, 0x6A), PROMPT_BUTTON_FONT);
    _prompt_banner_row->add_child(_prompt_cancel_btn);
    _keep_readable(_prompt_cancel_btn, PROMPT_BUTTON_FONT, false, LEAST_MESSAGE_PX);
    connect(_prompt_cancel_btn, &Button::pressed, this, &BattleBoard::_on_target_cancel_requested);

    _toast_lbl = label(QString(), TOAST_FONT, this, true);
    _toast_lbl->set_name(QStringLiteral("Toast"));
    absolute_z(_toast_lbl, Z_TOAST);
    // The messages are stacked: the prompt spans 64 to 102, the toast 102 to 130, and the
    // connection line starts at 132. Moving or enlarging one affects the room for the next.
    _toast_lbl->set_position(610, 102);
    _toast_lbl->set_size(700, 28);
    _toast_lbl->set_alignment(Qt::AlignCenter);
    _toast_lbl->set_colour(QColor(0xFF, 0x9A, 0x8E));
    _toast_lbl->set_outline(4);
    _keep_readable(_toast_lbl, TOAST_FONT, true, LEAST_MESSAGE_PX);

    // Unlike the toast, which stays visible with an empty text, this line is hidden until it is
    // needed.
    _connection_lbl = label(QString(), 16, this, true);
    _connection_lbl->set_name(QStringLiteral("ConnectionStatus"));
    absolute_z(_connection_lbl, Z_TOAST);
    _connection_lbl->set_position(610, 132);
    _connection_lbl->set_size(700, 28);
    _connection_lbl->set_alignment(Qt::AlignCenter);
    _connection_lbl->set_colour(QColor(0xFF, 0xD2, 0x7A));
    _connection_lbl->set_outline(4);
    _keep_readable(_connection_lbl, 16, true, LEAST_MESSAGE_PX);
    _connection_lbl->hide();
}

void BattleBoard::_build_arrow_and_effect_layer() {
    _targeting_arrow = new PolylineElement(this);
    _targeting_arrow->set_name(QStringLiteral("TargetingArrow"));
    _targeting_arrow->set_width(6);
    _targeting_arrow->set_colours({ARROW_RED});
    absolute_z(_targeting_arrow, Z_ARROW);
    _targeting_arrow->hide();
    _targeting_arrow_head = new ShapeElement(ShapeElement::Kind::Polygon, this);
    _targeting_arrow_head->set_name(QStringLiteral("TargetingArrowHead"));
    // The tip lies at the origin and the base 24 units behind it. Placing the head therefore
    // places its tip, and without rotation it points to the right.
    _targeting_arrow_head->set_points(QPolygonF{QPointF(0, 0), QPointF(-24, -12), QPointF(-24, 12)});
    _targeting_arrow_head->set_colour(ARROW_RED);
    absolute_z(_targeting_arrow_head, Z_ARROW_HEAD);
    _targeting_arrow_head->hide();

    _vfx_layer = new Control(this);
    _vfx_layer->set_name(QStringLiteral("VFXLayer"));
    absolute_z(_vfx_layer, Z_VFX);
}

// Makes just the empty window; _build_game_over_contents fills it later. Consume stops clicks on
// the window from reaching the board behind it. Its position comes from _fit_screen_layers.
void BattleBoard::_build_game_over_panel() {
    _game_over_overlay = new PanelContainer(_panel_sb(DARK_PANEL, GOLD_BORDER, 16), this);
    _game_over_overlay->set_name(QStringLiteral("GameOverPanel"));
    _game_over_overlay->set_custom_minimum_size(QSizeF(520, 300));
    _game_over_overlay->set_pointer_mode(PointerMode::Consume);
    absolute_z(_game_over_overlay, Z_GAME_OVER);
    _game_over_overlay->hide();
}

// On the desktop the options lie directly in the column of a 720 by 450 window. On the phone,
// where the cards can be wider than the window, the same row goes into a horizontal scroller.
void BattleBoard::_build_choice_window() {
    _choice_overlay = new PanelContainer(_panel_sb(DARK_PANEL, GOLD_BORDER, 16), this);
    _choice_overlay->set_name(QStringLiteral("ChoiceWindow"));
    _choice_overlay->set_pointer_mode(PointerMode::Consume);
    absolute_z(_choice_overlay, Z_CHOICE);
    _choice_overlay->hide();
    auto* column = BoxContainer::column(_choice_overlay, 18);
    column->set_alignment(BoxAlignment::Center);
    _choice_title = label(QStringLiteral("ESCOLHA UMA OPÇÃO"), _arena_mobile ? 32 : 24, column, true);
    _choice_title->set_alignment(Qt::AlignCenter);
    _choice_title->set_colour(ArenaLayout::GOLD_TEXT);
    _choice_row = BoxContainer::row(nullptr, 24);
    _choice_row->set_alignment(BoxAlignment::Center);
    if (!_arena_mobile) {
        _choice_overlay->set_custom_minimum_size(QSizeF(720, 450));
        column->add_child(_choice_row);
        return;
    }
    // Without a tree there is no screen to measure, so the fallback width is used.
    const qreal width = tree() ? tree()->size().width() : FALLBACK_SCREEN.width();
    // Twice the smaller of 860 and 46% of the width. A width of 1600 gives 2 * 736 = 1472; at 1920
    // the share would be 883, so the cap applies and the window is 1720 wide.
    _choice_overlay->set_custom_minimum_size(QSizeF(2 * std::min(860.0, 0.46 * width), 640));
    auto* scroller = new ScrollBox(column);
    scroller->set_horizontal(true);
    scroller->set_vertical(false);
    scroller->set_custom_minimum_size(QSizeF(0, 535));
    scroller->add_child(_choice_row);
    // Lets the row fill the scroller, so that a few options that do not need scrolling stay
    // centred.
    _choice_row->set_h_size_flags(SIZE_EXPAND_FILL);
}

// Gets no absolute depth, unlike _vfx_layer. Its size comes from _fit_screen_layers.
void BattleBoard::_build_vfx_overlay_layer() {
    _vfx_overlay_layer = new Control(this);
    _vfx_overlay_layer->set_name(QStringLiteral("VFXOverlayLayer"));
}

// Fills the window made by _build_game_over_panel. The defeat title is just a starting text, and
// the reward line and the story button stay hidden until a result calls for them. When the content
// grows, the panel's minimum_size_changed signal centres it again.
void BattleBoard::_build_game_over_contents() {
    auto* column = BoxContainer::column(_game_over_overlay, 16);
    column->set_alignment(BoxAlignment::Center);
    _game_over_title = label(TEXT_DEFEAT, 34, column, true);
    _game_over_title->set_alignment(Qt::AlignCenter);
    _game_over_sub = label(QString(), 16, column);
    _game_over_sub->set_alignment(Qt::AlignCenter);
    _game_over_sub->set_colour(ArenaLayout::TEXT);
    _game_over_reward_lbl = label(QString(), 14, column);
    _game_over_reward_lbl->set_alignment(Qt::AlignCenter);
    _game_over_reward_lbl->set_autowrap(true);
    // Gives the wrapping text a width to break at, within the window's minimum of 520.
    _game_over_reward_lbl->set_custom_minimum_size(QSizeF(420, 0));
    _game_over_reward_lbl->set_colour(ArenaLayout::GOLD_TEXT);
    _game_over_reward_lbl->hide();
    _keep_readable(_game_over_sub, 16);
    _keep_readable(_game_over_reward_lbl, 14);
    auto* buttons = BoxContainer::row(column, 14);
    buttons->set_alignment(BoxAlignment::Center);
    _game_over_rematch_btn =
        _make_btn(TEXT_REMATCH_AI, QColor(0x1F, 0x4D, 0x2E), QColor(0x58, 0xC2, 0x7D), 15, 44);
    _game_over_story_btn =
        _make_btn(TEXT_STORY_BUTTON, QColor(0x3A, 0x24, 0x50), QColor(0xB5, 0x8A, 0xE0), 15, 44);
    _game_over_back_btn = _make_btn(TEXT_BACK_BUTTON, QColor(0x3A, 0x2A, 0x1E), GOLD_BORDER, 15, 44);
    _game_over_rematch_btn->set_name(QStringLiteral("RematchButton"));
    _game_over_story_btn->set_name(QStringLiteral("StoryButton"));
    _game_over_back_btn->set_name(QStringLiteral("BackButton"));
    // Adds the buttons from left to right in list order and registers them with the font size they
    // were made with.
    for (Button* button : {_game_over_rematch_btn, _game_over_story_btn, _game_over_back_btn}) {
        buttons->add_child(button);
        _keep_readable(button, 15);
    }
    _game_over_story_btn->hide();
    connect(_game_over_rematch_btn, &Button::pressed, this, &BattleBoard::_on_rematch_pressed);
    connect(_game_over_story_btn, &Button::pressed, this, &BattleBoard::_on_story_pressed);
    connect(_game_over_back_btn, &Button::pressed, this, &BattleBoard::_confirm_leave_to_menu);
}

// Can be called again at any time: it sets absolute positions and sizes and skips elements that do
// not exist yet.
void BattleBoard::_fit_screen_layers() {
    const QSizeF screen = size();
    for (Element* layer : std::initializer_list<Element*>{_background, _vignette, _arena_hud, _vfx_layer,
                                                          _vfx_overlay_layer}) {
        if (layer) {
            layer->set_position(0, 0);
            layer->set_size(screen);
        }
    }
    if (_main_vbox) {
        _main_vbox->set_rect(QRectF(QPointF(0, 0), screen));
    }
    for (PanelContainer* panel : {_game_over_overlay, _choice_overlay}) {
        if (panel) {
            // The window gets exactly its minimum size, and half of the remaining space goes on
            // either side. On a 1920 by 1080 screen, a 520 by 300 panel lands at 700, 390.
            const QSizeF wanted = panel->minimum_size();
            panel->set_rect(QRectF(
                QPointF((screen.width() - wanted.width()) / 2, (screen.height() - wanted.height()) / 2),
                wanted));
        }
    }
    _fit_flow_overlays();
    // New font sizes can change a window's minimum size and so call this method again through the
    // signal. The sizes depend on the stored units and the scale alone, so the repeat sets the
    // same ones and the process settles.
    _fit_message_fonts();
}

// Returns a size in layout units that comes out at no less than least_px on the screen. With 14
// units, a scale of 0.5 and a least size of 10, the result is 10 / 0.5 = 20; at scale 1 it stays
// 14. Rounding up keeps the result from falling just short. A scale of zero or less returns the
// units unchanged and avoids the division.
qreal BattleBoard::readable_font_size(qreal units, qreal content_scale, qreal least_px) {
    return content_scale > 0 ? std::max(units, std::ceil(least_px / content_scale)) : units;
}

// For texts that are sized directly instead of being registered. Outside a tree the scale counts
// as 1.
qreal BattleBoard::_readable(qreal units) const {
    return readable_font_size(units, tree() ? tree()->content_scale() : 1.0);
}

// Remembers the intended size for later fits; nothing changes on the text yet. Entries are
// appended without a check for duplicates, so register a text once.
void BattleBoard::_keep_readable(Control* text, qreal units, bool bold, qreal least_px) {
    _readable_texts.append({text, units, bold, least_px});
}

// Starts from the stored units and not from the current size, so repeated fits do not add up and a
// text shrinks back when the scale grows. Entries that are neither a Label nor a Button, or whose
// text is gone, are passed over.
void BattleBoard::_fit_message_fonts() {
    const qreal scale = tree() ? tree()->content_scale() : 1.0;
    for (const ReadableText& entry : std::as_const(_readable_texts)) {
        const qreal size = readable_font_size(entry.units, scale, entry.least_px);
        if (auto* text = qobject_cast<Label*>(entry.text.data())) {
            text->set_font_size(size, entry.bold);
        } else if (auto* button = qobject_cast<Button*>(entry.text.data())) {
            button->set_font_size(size, entry.bold);
        }
    }
    // Measured after the fonts are set, since a larger font needs a taller line. The width stays,
    // and the height returns to 28 once the text fits in it again.
    if (_toast_lbl) {
        _toast_lbl->set_size(
            QSizeF(_toast_lbl->size().width(), std::max(28.0, _toast_lbl->minimum_size().height())));
    }
    // The same for the prompt row, whose height must hold both the label and the cancel button; 38
    // is its lower limit.
    if (_prompt_banner_row) {
        _prompt_banner_row->set_size(QSizeF(_prompt_banner_row->size().width(),
                                            std::max(38.0, _prompt_banner_row->minimum_size().height())));
    }
}
