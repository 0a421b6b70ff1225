#include "ui/story/story_mode.h"

#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "core/game_session.h"
#include "models/stage_unlock_chain.h"
#include "models/story_deck_entry.h"
#include "models/story_reward_summary.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/screen_host.h"
#include "platform/screen_http_request.h"
#include "platform/services.h"
#include "ui/story/story_deck_list.h"
#include "ui/story/story_stage_card.h"
#include "ui/story/story_theme.h"

#include <algorithm>

namespace {
const QColor PLAIN_BACKGROUND{0x12, 0x16, 0x14};
const QColor GOLD{0xED, 0xD1, 0x8B};
const QColor PANEL_BG{0x10, 0x13, 0x12, 0xE6};
const QColor PANEL_BORDER{0x3C, 0x4A, 0x42};
const QColor SEASON_ON_BG{0x51, 0x45, 0x2A};
const QColor SEASON_ON_BORDER{0xED, 0xD1, 0x8B};
const QColor SEASON_OFF_BG{0x1D, 0x3D, 0x3A};
const QColor SEASON_OFF_BORDER{0x71, 0x87, 0x77};
const QColor CLASS_ACTIVE_BORDER{0x57, 0xFF, 0x9C};
const QColor CLASS_DONE_BORDER{0xFF, 0xD1, 0x66};
const QColor CLASS_BORDER{0x7E, 0x63, 0x3A};
const QColor CLASS_ACTIVE_BG{0x20, 0x36, 0x29};
const QColor CLASS_BG{0x1B, 0x19, 0x16};
const QColor NEUTRAL_BG{0x23, 0x2B, 0x30};
const QColor NEUTRAL_BORDER{0x5B, 0x6E, 0x78};
const QColor ACTION_BG{0x1D, 0x5C, 0x3E};
const QColor ACTION_BORDER{0x59, 0xFF, 0x9F};
const QColor EPIC_BG{0x3B, 0x24, 0x52};
const QColor EPIC_BORDER{0xC8, 0x8B, 0xFF};
const QColor LINE_TEXT{0xE8, 0xDF, 0xCF};
const QColor HEADING_TEXT{0xFF, 0xE0, 0x82};
constexpr qreal DIALOG_WIDTH = 900.0;
constexpr qreal DIALOG_HEIGHT = 780.0;
constexpr qreal DROP_LIST_WIDTH = 1100.0;
constexpr qreal DROP_LIST_HEIGHT = 560.0;
constexpr qreal BRIEFING_LIST_WIDTH = 880.0;
constexpr qreal BRIEFING_LIST_HEIGHT = 500.0;

int season_of(const QJsonObject& stage) {
    return Json::get_int(stage, u"season", 1);
}

// A drop-down asks for the width of its longest item; in this slot it takes the width the row
// gives it and cuts the shown text instead.
DropDown* drop_down_in_slot(BoxContainer* parent, qreal height) {
    auto* slot = new Control(parent);
    slot->set_h_size_flags(SIZE_EXPAND_FILL);
    slot->set_custom_minimum_size(QSizeF(0, height));
    slot->set_pointer_mode(PointerMode::Ignore);
    auto* choice = new DropDown(slot);
    QObject::connect(slot, &Element::resized, choice, [slot, choice] { choice->set_rect(slot->rect()); });
    return choice;
}

ScrollBox* vertical_scroll(Element* parent, bool mobile) {
    auto* scroll = new ScrollBox(parent);
    scroll->set_horizontal(false);
    scroll->set_vertical(true);
    scroll->set_dead_zone(ScrollBox::DEFAULT_DEAD_ZONE);
    scroll->set_drag_with_mouse(mobile);
    return scroll;
}
} // namespace

StoryMode::StoryMode(ScreenHost* host, Element* parent) : Control(parent), _host(host) {
    setObjectName(SCREEN_NAME);
    set_pointer_mode(PointerMode::Ignore);
}

StoryMode::~StoryMode() = default;

void StoryMode::register_screen(ScreenHost& host) {
    QPointer<ScreenHost> guard(&host);
    host.register_screen(SCREEN_NAME, [guard]() -> Element* { return new StoryMode(guard.data()); });
}

void StoryMode::_show_toast(const QString& text) {
    if (_toast_lbl) {
        _toast_lbl->set_text(text);
    }
}

void StoryMode::_change_screen(const QString& name) {
    if (_host) {
        _host->change_screen(name);
    }
}

QList<QJsonObject> StoryMode::_campaign() const {
    return _catalogue ? _catalogue->get_stages_for_hero_class(_active_hero_class, _season)
                      : QList<QJsonObject>();
}

bool StoryMode::_takes_part(const QString& hero_class, int season) const {
    return _catalogue && !hero_class.isEmpty() &&
           !_catalogue->get_stages_for_hero_class(hero_class, season).isEmpty();
}

QString StoryMode::_hero_name(const QString& hero_class) const {
    const QString name = _catalogue ? Json::get_string(_catalogue->get_hero(hero_class), u"name") : QString();
    return name.isEmpty() ? hero_class : name;
}

// Entering.

void StoryMode::on_enter_screen() {
    Control::on_enter_screen();
    if (!_entered) {
        _entered = true;
        _enter();
    }
}

void StoryMode::_enter() {
    _session = Services::get_as<GameSession>(GameSession::SERVICE_NAME);
    _catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    if (!_session) {
        return; // nothing to show a campaign of
    }
    _mobile = Control::is_phone_layout();

    const QJsonObject stage =
        _catalogue ? _catalogue->get_story_stage(_session->selected_story_stage_id) : QJsonObject();
    _season = stage.isEmpty() ? 2 : season_of(stage);
    const QString selected_class =
        _catalogue ? Json::get_string(_catalogue->get_hero(_session->selected_hero_id), u"hero_class")
                   : QString();
    _active_hero_class = _takes_part(selected_class, _season) ? selected_class : DEFAULT_CLASS;
    if (!stage.isEmpty()) {
        _active_hero_class = Json::get_string(stage, u"hero_class");
    }
    _active_act = 0;
    _build_ui();

    connect(_session, &GameSession::match_started, this, &StoryMode::_on_match_started);
    connect(_session, &GameSession::connection_changed, this, &StoryMode::_on_connection_changed);
    connect(_session, &GameSession::server_error, this, &StoryMode::_on_server_error);

    _fetch_campaign_progress();
    _fetch_existing_decks();
    _refresh_campaign_list();
    _refresh_stages_grid();
}

// Element tree.

Button* StoryMode::_push_button(const QString& text, int font_size, const QColor& background,
                                const QColor& border, Element* parent) {
    auto* button = new Button(text, parent);
    button->set_font_size(font_size, true);
    button->set_custom_minimum_size(QSizeF(0, _px(36, 48)));
    StoryTheme::style_button(button, background, border);
    button->set_pass_drags(_mobile);
    return button;
}

void StoryMode::_build_ui() {
    auto* fill = new Panel(StoryTheme::box(PLAIN_BACKGROUND, PLAIN_BACKGROUND, 0, 0, 0.0), this);
    fill->set_name(QStringLiteral("Backdrop"));
    const QImage board = _catalogue ? _catalogue->get_board_texture() : QImage();
    _background = new PictureRect(this);
    _background->set_name(QStringLiteral("Board"));
    _background->set_picture(board);
    _background->set_stretch(StretchMode::KeepAspectCovered);
    _background->set_modulate(0.22, 0.24, 0.23, 1.0);
    _background->set_visible(!board.isNull());
    _background->set_pointer_mode(PointerMode::Ignore);

    auto* margin = new MarginContainer(QMarginsF(30, 22, 30, 22), this);
    margin->set_name(QStringLiteral("Page"));
    auto* page = BoxContainer::column(margin, 12);
    _build_header(page);
    _build_season_row(page);
    auto* body = BoxContainer::row(page, 16);
    body->set_v_size_flags(SIZE_EXPAND_FILL);
    _build_left_panel(body);
    _build_right_panel(body);
    _toast_lbl = StoryTheme::label(QString(), _px(15, 18), StoryTheme::TEXT, true, page);
    _toast_lbl->set_custom_minimum_size(QSizeF(0, _px(24, 30)));

    connect(this, &Element::resized, this, &StoryMode::_layout);
    _layout();
}

void StoryMode::_build_header(BoxContainer* page) {
    auto* header = BoxContainer::row(page, 16);
    _back_btn =
        _push_button(QStringLiteral("← Menu Principal"), _px(15, 18), NEUTRAL_BG, NEUTRAL_BORDER, header);
    _back_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    connect(_back_btn, &Button::pressed, this, [this] { _change_screen(LOBBY_SCREEN); });
    auto* title_block = BoxContainer::column(header, 2);
    title_block->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* title = StoryTheme::label(QStringLiteral("MODO HISTÓRIA"), _px(30, 34), GOLD, false, title_block);
    title->set_font_size(_px(30, 34), true);
    title->set_outline(3, QColor(0, 0, 0, 200));
    _progress_lbl = StoryTheme::label(QString(), _px(13, 16), LINE_TEXT, true, title_block);
    _sync_btn = _push_button(QStringLiteral("↻ Sincronizar Progresso"), _px(14, 17), NEUTRAL_BG,
                             NEUTRAL_BORDER, header);
    _sync_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    connect(_sync_btn, &Button::pressed, this, &StoryMode::_fetch_campaign_progress);
}

void StoryMode::_build_season_row(BoxContainer* page) {
    auto* row = BoxContainer::row(page, 10);
    _season1_btn = _push_button(QStringLiteral("SEASON 1 · Origens"), _px(15, 18), SEASON_OFF_BG,
                                SEASON_OFF_BORDER, row);
    _season2_btn = _push_button(QStringLiteral("SEASON 2 · A Convergência das Eras"), _px(15, 18),
                                SEASON_OFF_BG, SEASON_OFF_BORDER, row);
    connect(_season1_btn, &Button::pressed, this, [this] { _select_season(1); });
    connect(_season2_btn, &Button::pressed, this, [this] { _select_season(2); });
    auto* spacer = new Control(row);
    spacer->set_h_size_flags(SIZE_EXPAND_FILL);
    _season_heading = StoryTheme::label(QString(), _px(15, 18), GOLD, false, row);
    _season_heading->set_v_size_flags(SIZE_SHRINK_CENTER);
}

void StoryMode::_build_left_panel(BoxContainer* body) {
    auto* panel = new PanelContainer(StoryTheme::box(PANEL_BG, PANEL_BORDER, 2, 12, 12.0), body);
    panel->set_name(QStringLiteral("Classes"));
    panel->set_custom_minimum_size(QSizeF(360, 0));
    auto* column = BoxContainer::column(panel, 8);
    auto* heading =
        StoryTheme::label(QStringLiteral("CAMPANHAS POR HERÓI"), _px(16, 19), GOLD, false, column);
    heading->set_font_size(_px(16, 19), true);
    _class_scroll = vertical_scroll(column, _mobile);
    _class_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* scrolled = BoxContainer::column(_class_scroll, 10);
    scrolled->set_h_size_flags(SIZE_EXPAND_FILL);
    _class_list = BoxContainer::column(scrolled, 6);
    _class_list->set_h_size_flags(SIZE_EXPAND_FILL);
    // The phone's short screen leaves no room for both: there the rewards scroll with the classes.
    BoxContainer* rewards = _mobile ? scrolled : column;

    _quest_btn = _push_button(QString(), _px(14, 17), EPIC_BG, EPIC_BORDER, rewards);
    connect(_quest_btn, &Button::pressed, this, &StoryMode::_show_class_reward);
    _reward_picture = new PictureRect(rewards);
    _reward_picture->set_stretch(StretchMode::KeepAspectCovered);
    _reward_picture->set_custom_minimum_size(QSizeF(0, 110));
    _reward_picture->set_clip(ClipShape::Rect);
    _reward_picture->set_pointer_mode(PointerMode::Ignore);
    _rewards_summary = StoryTheme::label(QString(), _px(12, 16), LINE_TEXT, true, column);
    _epic_btn = _push_button(QStringLiteral("Ver Guardião das Eras · Épico"), _px(14, 17), EPIC_BG,
                             EPIC_BORDER, column);
    connect(_epic_btn, &Button::pressed, this, &StoryMode::_show_reward);
}

void StoryMode::_build_right_panel(BoxContainer* body) {
    auto* panel = new PanelContainer(StoryTheme::box(PANEL_BG, PANEL_BORDER, 2, 12, 12.0), body);
    panel->set_name(QStringLiteral("Stages"));
    panel->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* column = BoxContainer::column(panel, 8);
    _campaign_header = StoryTheme::label(QString(), _px(20, 24), HEADING_TEXT, true, column);
    _campaign_header->set_font_size(_px(20, 24), true);

    auto* deck_row = BoxContainer::row(column, 10);
    auto* caption =
        StoryTheme::label(QStringLiteral("Baralho da classe"), _px(15, 18), LINE_TEXT, false, deck_row);
    caption->set_v_size_flags(SIZE_SHRINK_CENTER);
    _deck_choice = drop_down_in_slot(deck_row, _px(38, 50));
    _deck_choice->set_font_size(_px(16, 18));
    _deck_choice->set_max_popup_size(QSizeF(DROP_LIST_WIDTH, DROP_LIST_HEIGHT));
    connect(_deck_choice, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_story_deck_picked(index); });
    _edit_deck_btn =
        _push_button(QStringLiteral("Editar deck"), _px(15, 18), NEUTRAL_BG, NEUTRAL_BORDER, deck_row);
    connect(_edit_deck_btn, &Button::pressed, this, [this] { _edit_story_deck(QString()); });
    _deck_info_lbl = StoryTheme::label(QString(), _px(13, 16), StoryTheme::MUTED, true, column);

    _act_tabs = BoxContainer::row(column, 6);
    for (int act = 0; act <= StageUnlockChain::ACT_COUNT; ++act) {
        auto* tab =
            _push_button(StageUnlockChain::act_tab_text(act), 13, NEUTRAL_BG, NEUTRAL_BORDER, _act_tabs);
        tab->set_h_size_flags(SIZE_EXPAND_FILL);
        connect(tab, &Button::pressed, this, [this, act] { _select_act(act); });
        _act_buttons << tab;
    }

    _stage_scroll = vertical_scroll(column, _mobile);
    _stage_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _stage_grid = new GridContainer(_mobile ? 1 : STAGE_COLUMNS_PC, _stage_scroll);
    _stage_grid->set_separation(12, 12);
    _stage_grid->set_h_size_flags(SIZE_EXPAND_FILL);
}

void StoryMode::_layout() {
    const QRectF whole(QPointF(0, 0), size());
    for (Element* child : children()) {
        if (child->name() == QLatin1String("Backdrop") || child->name() == QLatin1String("Board") ||
            child->name() == QLatin1String("Page")) {
            static_cast<Control*>(child)->set_rect(whole);
        }
    }
    _layout_details();
}

void StoryMode::_layout_details() {
    if (!_details_layer || !_details_frame) {
        return;
    }
    const QSizeF screen = _details_layer->size();
    const QSizeF frame(std::min(DIALOG_WIDTH, screen.width() - 16),
                       std::min(DIALOG_HEIGHT, screen.height() - 16));
    _details_frame->set_rect(QRectF(
        QPointF((screen.width() - frame.width()) / 2.0, (screen.height() - frame.height()) / 2.0), frame));
}

// Seasons, classes and stages.

void StoryMode::_select_season(int season) {
    _season = season;
    _active_act = 0;
    if (!_takes_part(_active_hero_class, _season)) {
        _active_hero_class = DEFAULT_CLASS;
    }
    _stage_scroll->set_scroll_y(0);
    _rebuild_hero_selector();
    _refresh_campaign_list();
    _refresh_stages_grid();
}

void StoryMode::_select_class(const QString& hero_class) {
    _active_hero_class = hero_class;
    _refresh_campaign_list();
    _refresh_stages_grid();
    _stage_scroll->set_scroll_y(0);
}

void StoryMode::_select_act(int act) {
    _active_act = act;
    _stage_scroll->set_scroll_y(0);
    _refresh_stages_grid();
}

void StoryMode::_rebuild_hero_selector() {
    for (Button* button : std::as_const(_class_buttons)) {
        _class_list->remove_child(button);
        button->queue_free();
    }
    _class_buttons.clear();
    _class_button_classes.clear();
    if (!_catalogue) {
        return;
    }
    for (const QJsonObject& hero : _catalogue->all_heroes()) {
        const QString hero_class = Json::get_string(hero, u"hero_class");
        if (!_takes_part(hero_class, _season)) {
            continue;
        }
        auto* button = _push_button(QString(), _px(14, 16), CLASS_BG, CLASS_BORDER, _class_list);
        button->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        connect(button, &Button::pressed, this, [this, hero_class] { _select_class(hero_class); });
        _class_buttons << button;
        _class_button_classes << hero_class;
    }
}

void StoryMode::_refresh_campaign_list() {
    if (!_session || !_progress_lbl) {
        return;
    }
    if (_class_buttons.isEmpty()) {
        _rebuild_hero_selector();
    }
    const QJsonObject& progress = _session->campaign_progress;
    const QSet<QString> completed = StageUnlockChain::completed_set(progress);
    QList<QJsonObject> season_stages;
    if (_catalogue) {
        for (const QJsonValue& value : _catalogue->campaign_stages()) {
            const QJsonObject stage = Json::to_object(value);
            if (season_of(stage) == _season) {
                season_stages << stage;
            }
        }
    }
    _progress_lbl->set_text(
        QStringLiteral(
            "Nível %1 (%2 XP) · Ouro: %3 · Season %4: %5/%6 fases · Títulos: %7 · Cartas Prêmio: %8")
            .arg(Json::get_int64(progress, u"level", 1))
            .arg(Json::get_int64(progress, u"xp"))
            .arg(Json::get_int64(progress, u"gold"))
            .arg(_season)
            .arg(StageUnlockChain::cleared_count(season_stages, completed))
            .arg(season_stages.size())
            .arg(Json::get_string_list(progress, u"unlocked_titles").size())
            .arg(Json::get_string_list(progress, u"unlocked_cards").size()));
    _season_heading->set_text(_season == 1 ? QStringLiteral("8 classes · 80 fases originais")
                                           : QStringLiteral("15 classes · 20 fases por classe"));
    StoryTheme::style_button(_season1_btn, _season == 1 ? SEASON_ON_BG : SEASON_OFF_BG,
                             _season == 1 ? SEASON_ON_BORDER : SEASON_OFF_BORDER);
    StoryTheme::style_button(_season2_btn, _season == 2 ? SEASON_ON_BG : SEASON_OFF_BG,
                             _season == 2 ? SEASON_ON_BORDER : SEASON_OFF_BORDER);
    _act_tabs->set_visible(_season == 2);
    _refresh_story_decks();
    _refresh_rewards_area();

    for (qsizetype i = 0; i < _class_buttons.size(); ++i) {
        const QString& hero_class = _class_button_classes[i];
        const QList<QJsonObject> campaign = _catalogue->get_stages_for_hero_class(hero_class, _season);
        const int cleared = StageUnlockChain::cleared_count(campaign, completed);
        const bool all_cleared = !campaign.isEmpty() && cleared == campaign.size();
        const bool active = hero_class == _active_hero_class;
        _class_buttons[i]->set_text(
            QStringLiteral("%1%2 (%3/%4)")
                .arg(all_cleared ? QStringLiteral("★ ") : QString(), _hero_name(hero_class))
                .arg(cleared)
                .arg(campaign.size()));
        StoryTheme::style_button(_class_buttons[i], active ? CLASS_ACTIVE_BG : CLASS_BG,
                                 active        ? CLASS_ACTIVE_BORDER
                                 : all_cleared ? CLASS_DONE_BORDER
                                               : CLASS_BORDER);
    }
}

void StoryMode::_refresh_stages_grid() {
    if (!_session || !_stage_grid) {
        return;
    }
    const qreal kept_scroll = _stage_scroll->scroll().y();
    for (StoryStageCard* card : std::as_const(_stage_cards)) {
        _stage_grid->remove_child(card);
        card->queue_free();
    }
    _stage_cards.clear();

    const QList<QJsonObject> campaign = _campaign();
    _campaign_header->set_text(QStringLiteral("%1 — %2").arg(
        _hero_name(_active_hero_class),
        campaign.isEmpty() ? QString() : Json::get_string(campaign.first(), u"campaign_title")));
    const auto statuses =
        StageUnlockChain::statuses(campaign, StageUnlockChain::completed_set(_session->campaign_progress));
    for (qsizetype i = 0; i < campaign.size(); ++i) {
        const QJsonObject& stage = campaign[i];
        if (!StageUnlockChain::shown_under_act(stage, _season, _active_act)) {
            continue;
        }
        QString orixa_name;
        const QString orixa_id = Json::get_string(stage, u"enemy_orixa_id");
        if (!orixa_id.isEmpty() && _catalogue) {
            const QJsonObject orixa = _catalogue->get_card(orixa_id);
            if (!orixa.isEmpty()) {
                orixa_name = Json::get_string(orixa, u"name", orixa_id);
                if (orixa_name.isEmpty()) {
                    orixa_name = orixa_id;
                }
            }
        }
        const QImage portrait = _catalogue ? _catalogue->get_story_enemy_portrait(stage) : QImage();
        auto* card = new StoryStageCard(stage, StageUnlockChain::stage_number(stage, int(i)), statuses[i],
                                        portrait, orixa_name, _mobile, _stage_grid);
        const QString id = card->stage_id();
        connect(card, &StoryStageCard::start_pressed, this, [this, stage, id] {
            if (_season == 2) {
                _show_stage_briefing(stage);
            } else {
                _on_start_stage(id);
            }
        });
        _stage_cards << card;
    }
    // The grid is rebuilt whole; the reader stays where they were in it.
    _stage_scroll->fit_children();
    _stage_scroll->set_scroll_y(kept_scroll);
}

BoxContainer* StoryMode::_details_panel(const QString& title) {
    _close_details();
    auto* layer = new ModalLayer(this);
    layer->set_name(QStringLiteral("Details"));
    layer->set_shade(QColor(0, 0, 0, qRound(255 * 0.78)));
    layer->set_close_on_outside_press(false);
    _details_layer = layer;
    _details_frame = new PanelContainer(StoryTheme::box(QColor(0x14, 0x17, 0x16), GOLD, 2, 14, 18.0), layer);
    _details_frame->set_name(QStringLiteral("Panel"));
    layer->set_panel(_details_frame);
    auto* column = BoxContainer::column(_details_frame, 12);
    auto* header = BoxContainer::row(column, 12);
    auto* title_lbl = StoryTheme::label(title, _px(20, 24), HEADING_TEXT, true, header);
    title_lbl->set_font_size(_px(20, 24), true);
    title_lbl->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* close = _push_button(QStringLiteral("Fechar ×"), _px(15, 18), NEUTRAL_BG, NEUTRAL_BORDER, header);
    close->set_name(QStringLiteral("Close"));
    close->set_pass_drags(false);
    close->set_v_size_flags(SIZE_SHRINK_BEGIN);
    connect(close, &Button::pressed, this, &StoryMode::_close_details);
    _details_close = close;
    auto* content = BoxContainer::column(column, 8);
    content->set_name(QStringLiteral("Content"));
    content->set_v_size_flags(SIZE_EXPAND_FILL);
    connect(layer, &Element::resized, this, &StoryMode::_layout_details);
    layer->open();
    _layout_details();
    return content;
}

void StoryMode::_close_details() {
    _briefing_deck_choice = nullptr;
    if (_details_layer) {
        // Gone at the end of the frame; until then it neither shows nor takes input.
        _details_layer->hide();
        _details_layer->queue_free();
    }
    _details_layer = nullptr;
    _details_frame = nullptr;
    _details_close = nullptr;
}

Label* StoryMode::_dialog_line(BoxContainer* column, const QString& text, int size, const QColor& colour) {
    auto* label = StoryTheme::label(text, _px(size, size + 4), colour, true, column);
    label->set_pointer_mode(PointerMode::Ignore);
    return label;
}

// Decks and starting.

bool StoryMode::_is_card_locked(const QString& card_id) {
    const auto found = _lock_memo.constFind(card_id);
    if (found != _lock_memo.constEnd()) {
        return *found;
    }
    const QJsonObject card = _catalogue ? _catalogue->get_card(card_id) : QJsonObject();
    const bool locked = !_session->is_campaign_card_unlocked(card);
    _lock_memo.insert(card_id, locked);
    return locked;
}

bool StoryMode::_has_locked_card(const QJsonObject& entry) {
    const QStringList cards = StoryDeckEntry::cards(entry);
    return std::any_of(cards.cbegin(), cards.cend(),
                       [this](const QString& id) { return _is_card_locked(id); });
}

void StoryMode::_refresh_story_decks() {
    if (!_session || !_deck_choice) {
        return;
    }
    _lock_memo.clear();
    const StoryDeckList::Result list =
        StoryDeckList::build(_catalogue, _session->deck_selection(), _active_hero_class, _available_decks);
    _deck_choice->clear();
    for (const QJsonObject& entry : list.entries) {
        const int index = _deck_choice->add_item(StoryDeckEntry::item_text(entry), -1, QVariant(entry));
        _deck_choice->set_item_disabled(index, _has_locked_card(entry));
    }
    _deck_choice->select(list.selected);
    _update_story_deck_info();
    _copy_deck_choices_to_briefing();
}

void StoryMode::_update_story_deck_info() {
    if (!_deck_choice || _deck_choice->item_count() == 0) {
        return;
    }
    const QJsonObject entry = _deck_choice->selected_data().toJsonObject();
    const QJsonObject patron =
        _catalogue ? _catalogue->get_card(Json::get_string(entry, u"orixa_id")) : QJsonObject();
    _deck_info_lbl->set_text(
        QStringLiteral("30 cartas regulares · %1 · O Conde: %2")
            .arg(patron.isEmpty() ? QStringLiteral("Sem patrono") : Json::get_string(patron, u"name"),
                 Json::get_bool(entry, u"has_conde_quest") ? QStringLiteral("ativo")
                                                           : QStringLiteral("inativo")));
}

void StoryMode::_copy_deck_choices_to_briefing() {
    if (!_briefing_deck_choice || !_deck_choice) {
        return;
    }
    _briefing_deck_choice->clear();
    for (int i = 0; i < _deck_choice->item_count(); ++i) {
        _briefing_deck_choice->add_item(_deck_choice->items().item_text(i), -1, i);
        _briefing_deck_choice->set_item_disabled(i, _deck_choice->items().is_item_disabled(i));
    }
    _briefing_deck_choice->select(_deck_choice->selected());
}

void StoryMode::_on_story_deck_picked(int index) {
    if (!_deck_choice || index < 0 || index >= _deck_choice->item_count()) {
        return;
    }
    _deck_choice->select(index);
    if (_briefing_deck_choice) {
        _briefing_deck_choice->select(index);
    }
    _apply_story_deck(_deck_choice->item_data(index).toJsonObject());
    _update_story_deck_info();
}

bool StoryMode::_apply_story_deck(const QJsonObject& entry, bool allow_locked) {
    if (!_session || Json::get_string(entry, u"hero_class") != _active_hero_class ||
        !StoryDeckEntry::is_full(entry)) {
        return false;
    }
    _lock_memo.clear();
    if (!allow_locked && _has_locked_card(entry)) {
        _show_toast(TEXT_LOCKED_DECK);
        return false;
    }
    const QString hero_id =
        _catalogue ? Json::get_string(_catalogue->get_hero(_active_hero_class), u"id") : QString();
    _session->update_deck_selection([&](DeckSelection& selection) {
        selection.selected_hero_id = hero_id;
        selection.selected_deck_id = StoryDeckEntry::id(entry);
        selection.selected_deck_name =
            Json::get_string(entry, u"name", QStringLiteral("Baralho da campanha"));
        selection.selected_deck_cards = StoryDeckEntry::cards(entry);
        selection.selected_orixa_id = Json::get_string(entry, u"orixa_id");
        selection.selected_has_conde_quest = Json::get_bool(entry, u"has_conde_quest");
        selection.selected_deck_dirty = StoryDeckEntry::is_dirty(entry);
        selection.story_deck_selection_by_class.insert(_active_hero_class, entry);
    });
    return true;
}

void StoryMode::_show_stage_briefing(const QJsonObject& stage) {
    const QString stage_id = Json::get_string(stage, u"id");
    BoxContainer* content = _details_panel(QStringLiteral("SEASON 2 · ") + Json::get_string(stage, u"title"));
    _dialog_line(content,
                 QStringLiteral("Ato %1 · %2 · %3 de Vida · %4 de Mana extra inicial")
                     .arg(Json::get_int(stage, u"act", 1))
                     .arg(Json::get_string(stage, u"enemy_name"))
                     .arg(Json::get_int(stage, u"enemy_health", 30))
                     .arg(Json::get_int(stage, u"enemy_starting_mana")),
                 15, QColor(0xFF, 0x9E, 0xB0));
    _dialog_line(content, QStringLiteral("SEU BARALHO · ") + _hero_name(_active_hero_class), 15, GOLD);
    auto* choice = drop_down_in_slot(content, _px(38, 50));
    choice->set_name(QStringLiteral("Deck"));
    choice->set_font_size(_px(16, 18));
    choice->set_max_popup_size(QSizeF(BRIEFING_LIST_WIDTH, BRIEFING_LIST_HEIGHT));
    connect(choice, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_story_deck_picked(index); });
    _briefing_deck_choice = choice;
    _copy_deck_choices_to_briefing();

    auto* scroll = vertical_scroll(content, _mobile);
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* text = BoxContainer::column(scroll, 8);
    text->set_h_size_flags(SIZE_EXPAND_FILL);
    _dialog_line(text, Json::get_string(stage, u"narrative"), 15, LINE_TEXT);
    _dialog_line(text, Json::get_string(stage, u"modifier_name"), 16, HEADING_TEXT)
        ->set_font_size(_px(16, 20), true);
    _dialog_line(text, Json::get_string(stage, u"modifier_description"), 15, LINE_TEXT);
    _dialog_line(text, QStringLiteral("COMO SE PREPARAR"), 16, GOLD)->set_font_size(_px(16, 20), true);
    _dialog_line(text, Json::get_string(stage, u"counterplay_tip"), 15, LINE_TEXT);
    _dialog_line(text,
                 QStringLiteral("Recompensa: ") +
                     Json::get_string(Json::get_object(stage, u"reward"), u"summary"),
                 15, QColor(0x7B, 0xFF, 0x95));

    auto* buttons = BoxContainer::row(content, 12);
    auto* build = _push_button(QStringLiteral("Montar deck desta classe"), _px(15, 18), NEUTRAL_BG,
                               NEUTRAL_BORDER, buttons);
    build->set_name(QStringLiteral("Build"));
    build->set_h_size_flags(SIZE_EXPAND_FILL);
    connect(build, &Button::pressed, this, [this, stage_id] { _edit_story_deck(stage_id); });
    auto* start =
        _push_button(QStringLiteral("ENFRENTAR ESTA FASE →"), _px(16, 19), ACTION_BG, ACTION_BORDER, buttons);
    start->set_name(QStringLiteral("Start"));
    start->set_h_size_flags(SIZE_EXPAND_FILL);
    connect(start, &Button::pressed, this, [this, stage_id] {
        _close_details();
        _on_start_stage(stage_id);
    });
}

void StoryMode::_on_start_stage(const QString& stage_id) {
    if (!_session || !_deck_choice || _deck_choice->item_count() == 0) {
        return;
    }
    if (!_apply_story_deck(_deck_choice->selected_data().toJsonObject())) {
        return;
    }
    _pending_stage_id = stage_id;
    if (_session->is_ws_connected()) {
        _session->start_story_match(stage_id);
    } else {
        _show_toast(TEXT_RECONNECTING);
        _session->connect_to_server();
    }
}

void StoryMode::_edit_story_deck(const QString& stage_id) {
    if (!_session || !_deck_choice || _deck_choice->item_count() == 0) {
        return;
    }
    if (!_apply_story_deck(_deck_choice->selected_data().toJsonObject(), true)) {
        return;
    }
    if (!stage_id.isEmpty()) {
        _session->update_deck_selection(
            [&stage_id](DeckSelection& selection) { selection.selected_story_stage_id = stage_id; });
    }
    _change_screen(DECK_STUDIO_SCREEN);
}

void StoryMode::_fetch_existing_decks() {
    if (_decks_fetched || !_session) {
        return;
    }
    _decks_fetched = true;
    QPointer<StoryMode> self(this);
    ScreenHttpRequest::send(this, "GET", _session->get_http_base_url() + DECKS_PATH,
                            _session->get_auth_headers(), {}, REQUEST_TIMEOUT_SEC,
                            [self](const ScreenHttpRequest::Reply& reply) {
                                if (self) {
                                    self->_take_decks_reply(reply.status, reply.body);
                                }
                            });
}

void StoryMode::_take_decks_reply(int status, const QByteArray& body) {
    if (status != 200) {
        return;
    }
    const auto list = Json::parse_array(body);
    if (list) {
        _available_decks = *list;
        _refresh_story_decks();
    }
}

void StoryMode::_on_connection_changed(bool connected, const QString&) {
    if (!connected) {
        return;
    }
    _fetch_campaign_progress();
    if (!_pending_stage_id.isEmpty()) {
        const QString stage_id = _pending_stage_id;
        _pending_stage_id.clear();
        _session->start_story_match(stage_id);
    }
}

void StoryMode::_on_match_started(const QJsonObject&) {
    _change_screen(MATCH_SCREEN);
}

void StoryMode::_on_server_error(const QString& message) {
    _show_toast(QStringLiteral("Erro: ") + message);
}

// Progress and rewards.

void StoryMode::_fetch_campaign_progress() {
    if (!_session) {
        return;
    }
    // Not guarded: each call asks again, and the answer that arrives last is kept.
    QPointer<StoryMode> self(this);
    ScreenHttpRequest::send(this, "GET", _session->get_http_base_url() + PROGRESS_PATH,
                            _session->get_auth_headers(), {}, REQUEST_TIMEOUT_SEC,
                            [self](const ScreenHttpRequest::Reply& reply) {
                                if (self) {
                                    self->_take_progress_reply(reply.status, reply.body);
                                }
                            });
}

void StoryMode::_take_progress_reply(int status, const QByteArray& body) {
    if (!_session || status != 200) {
        return;
    }
    const auto record = Json::parse_object(body);
    if (record) {
        _session->campaign_progress = *record;
        _refresh_campaign_list();
        _refresh_stages_grid();
    }
}

QJsonObject StoryMode::_class_quest(const QString& hero_class) const {
    if (!_catalogue || hero_class.isEmpty()) {
        return {};
    }
    for (const QJsonObject& card : _catalogue->collectible_cards()) {
        if (Json::get_string(card, u"required_campaign_class") == hero_class) {
            return card;
        }
    }
    return {};
}

void StoryMode::_refresh_rewards_area() {
    const bool second = _season == 2;
    _quest_btn->set_visible(second);
    _reward_picture->set_visible(second);
    _epic_btn->set_visible(second);
    const QJsonObject& progress = _session->campaign_progress;
    if (!second) {
        _rewards_summary->set_text(StoryRewardSummary::shown_text(
            StoryRewardSummary::season1_lines(Json::get_string_list(progress, u"unlocked_titles"))));
        return;
    }
    if (_reward_picture->picture().isNull() && _catalogue) {
        _reward_picture->set_picture(_catalogue->get_card_texture(EPIC_CARD_ID));
    }
    _quest_btn->set_text(StoryRewardSummary::quest_button_text(
        _session->is_campaign_card_unlocked(_class_quest(_active_hero_class))));
    int cleared = 0;
    if (_catalogue) {
        const QSet<QString> completed = StageUnlockChain::completed_set(progress);
        for (const QJsonValue& value : _catalogue->campaign_stages()) {
            const QJsonObject stage = Json::to_object(value);
            cleared += season_of(stage) == 2 && completed.contains(Json::get_string(stage, u"id")) ? 1 : 0;
        }
    }
    const bool granted = Json::get_string_list(progress, u"unlocked_cards").contains(EPIC_CARD_ID);
    _rewards_summary->set_text(
        StoryRewardSummary::shown_text(StoryRewardSummary::season2_lines(granted, cleared)));
}

void StoryMode::_show_reward() {
    BoxContainer* content = _details_panel(QStringLiteral("GUARDIÃO DAS ERAS · RECOMPENSA DA SEASON 2"));
    auto* picture = new PictureRect(content);
    picture->set_picture(_catalogue ? _catalogue->get_card_texture(EPIC_CARD_ID) : QImage());
    picture->set_stretch(StretchMode::KeepAspectCentered);
    picture->set_custom_minimum_size(QSizeF(0, 380));
    picture->set_v_size_flags(SIZE_EXPAND_FILL);
    picture->set_pointer_mode(PointerMode::Ignore);
    _dialog_line(content, QStringLiteral("ÉPICO · NEUTRO · CONSTRUTO"), 17, HEADING_TEXT)
        ->set_font_size(_px(17, 21), true);
    _dialog_line(content, QStringLiteral("8 Mana · 4 de Ataque · 9 de Vida"), 15, LINE_TEXT);
    _dialog_line(content, QStringLiteral("Eco: invoque dois lacaios aleatórios de custo base 8 ou mais."), 15,
                 LINE_TEXT);
    _dialog_line(content, QString(), 15, LINE_TEXT);
    _dialog_line(
        content,
        QStringLiteral("Libere esta carta para os seus baralhos ao concluir as 20 fases das 15 classes da "
                       "Season 2: 300 vitórias distintas."),
        15, StoryTheme::MUTED);
}

void StoryMode::_show_class_reward() {
    const QJsonObject quest = _class_quest(_active_hero_class);
    if (quest.isEmpty()) {
        return;
    }
    const QJsonObject reward =
        _catalogue ? _catalogue->get_card(Json::get_string(quest, u"quest_reward_card_id")) : QJsonObject();
    BoxContainer* content =
        _details_panel(QStringLiteral("MISSÃO LENDÁRIA · ") + _hero_name(_active_hero_class));
    auto* picture = new PictureRect(content);
    picture->set_picture(_catalogue ? _catalogue->get_card_texture(Json::get_string(quest, u"art_key"))
                                    : QImage());
    picture->set_stretch(StretchMode::KeepAspectCovered);
    picture->set_custom_minimum_size(QSizeF(0, 220));
    picture->set_clip(ClipShape::Rect);
    picture->set_pointer_mode(PointerMode::Ignore);
    _dialog_line(content, Json::get_string(quest, u"name") + QStringLiteral(" · 1 Mana"), 17, HEADING_TEXT)
        ->set_font_size(_px(17, 21), true);
    _dialog_line(content, QStringLiteral("Missão: ") + Json::get_string(quest, u"quest_objective"), 15,
                 LINE_TEXT);
    _dialog_line(content,
                 QStringLiteral("RECOMPENSA: %1 · 5 Mana · %2/%3")
                     .arg(Json::get_string(reward, u"name"))
                     .arg(Json::get_int(reward, u"attack"))
                     .arg(Json::get_int(reward, u"health")),
                 15, GOLD);
    // Rule text: its bold and italic tags are drawn, everything else is shown as it stands.
    Label* description = _dialog_line(
        content, CardVisualTheme::format_description_bbcode(Json::get_string(reward, u"description")), 15,
        LINE_TEXT);
    description->set_markup(true);
    _dialog_line(content,
                 QStringLiteral(
                     "Libere ao concluir as 20 fases desta classe na Season 2. Inclua uma cópia entre as 30 "
                     "cartas do deck: ela começa na mão inicial, é mantida na troca e custa 1 Mana para "
                     "ativar. Só conta ações após a ativação. A recompensa aguarda espaço na mão."),
                 15, StoryTheme::MUTED);
}

bool StoryMode::is_details_open() const {
    return _details_layer != nullptr;
}
