/*
 * Keeps which season, class and act the story screen shows, and builds and updates the controls
 * that present them. The build functions must run first, since the refresh functions write
 * straight into the controls they create. A press on a season or class button changes the
 * selection and emits campaign_changed, leaving the refresh to whoever listens, while an act tab
 * refreshes the grid itself. Both refresh functions read stages through the cached _campaign_of
 * and cleared stages from the session's campaign_progress, so a new progress record shows only
 * after they run again.
 */
#include "ui/story/story_stage_browser.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "models/stage_unlock_chain.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/scroll_box.h"
#include "ui/story/story_stage_card.h"
#include "ui/story/story_theme.h"

namespace {
const QColor SEASON_ON_BG{0x51, 0x45, 0x2A};
const QColor SEASON_ON_BORDER{0xED, 0xD1, 0x8B};
const QColor SEASON_OFF_BG{0x1D, 0x3D, 0x3A};
const QColor SEASON_OFF_BORDER{0x71, 0x87, 0x77};
const QColor CLASS_ACTIVE_BORDER{0x57, 0xFF, 0x9C};
const QColor CLASS_DONE_BORDER{0xFF, 0xD1, 0x66};
const QColor CLASS_BORDER{0x7E, 0x63, 0x3A};
const QColor CLASS_ACTIVE_BG{0x20, 0x36, 0x29};
const QColor CLASS_BG{0x1B, 0x19, 0x16};
} // namespace

// The catalogue may be null: each use tests it and falls back to empty data. The session is read
// without a test by refresh_list and refresh_grid, so it must be there by then.
StoryStageBrowser::StoryStageBrowser(GameSession* session, CardDatabase* catalogue, bool mobile,
                                     QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue), _mobile(mobile) {}

QString StoryStageBrowser::hero_name(const CardDatabase* catalogue, const QString& hero_class) {
    const QString name = catalogue ? Json::get_string(catalogue->get_hero(hero_class), u"name") : QString();
    return name.isEmpty() ? hero_class : name;
}

// The four texts go through one arg call, which fills all places in a single pass, so a "%1"
// inside a hero's name is left as it is. With all_cleared, a name X and 20 of 20, the result is "★
// X (20/20)".
QString StoryStageBrowser::class_button_text(bool all_cleared, const QString& hero_name, int cleared,
                                             int total) {
    return QStringLiteral("%1%2 (%3/%4)")
        .arg(all_cleared ? QStringLiteral("★ ") : QString(), hero_name, QString::number(cleared),
             QString::number(total));
}

// A stage that carries no season counts as season 1.
int StoryStageBrowser::season_of(const QJsonObject& stage) {
    return Json::get_int(stage, u"season", 1);
}

QList<QJsonObject> StoryStageBrowser::_campaign() const {
    return _campaign_of(_active_hero_class, _season);
}

// An empty answer is cached like any other, including the one given when there is no catalogue.
// Entries are never dropped here, so a catalogue that changes under a living browser would not be
// noticed. The list is returned by value, so callers don't hold a reference into the hash while a
// later insert moves its contents.
QList<QJsonObject> StoryStageBrowser::_campaign_of(const QString& hero_class, int season) const {
    const QPair<QString, int> key(hero_class, season);
    auto found = _campaigns.find(key);
    if (found == _campaigns.end()) {
        found = _campaigns.insert(key, _catalogue ? _catalogue->get_stages_for_hero_class(hero_class, season)
                                                  : QList<QJsonObject>());
    }
    return *found;
}

// Taking part means having at least one stage in that season. An empty class key is refused before
// the lookup, so it never gets a cache entry from here.
bool StoryStageBrowser::_takes_part(const QString& hero_class, int season) const {
    return !hero_class.isEmpty() && !_campaign_of(hero_class, season).isEmpty();
}

// Sets state only and touches no control. Call it before the first refresh_list: the class buttons
// are made there for the season set here, and later calls reuse them as long as there are any.
void StoryStageBrowser::open_on(const QString& stage_id, const QString& hero_id) {
    const QJsonObject stage = _catalogue ? _catalogue->get_story_stage(stage_id) : QJsonObject();
    _season = stage.isEmpty() ? 2 : season_of(stage);
    const QString selected_class =
        _catalogue ? Json::get_string(_catalogue->get_hero(hero_id), u"hero_class") : QString();
    _active_hero_class = _takes_part(selected_class, _season) ? selected_class : DEFAULT_CLASS;
    // The remembered stage's class wins over the selected hero's, and is taken without asking
    // _takes_part. The choice made above stands only when the stage id is unknown.
    if (!stage.isEmpty()) {
        _active_hero_class = Json::get_string(stage, u"hero_class");
    }
    _active_act = 0;
}

Button* StoryStageBrowser::_push_button(const QString& text, int font_size, const QColor& background,
                                        const QColor& border, BoxContainer* parent) {
    return StoryTheme::push_button(text, font_size, background, border, _mobile, parent);
}

// Building.

void StoryStageBrowser::build_season_row(BoxContainer* page) {
    auto* row = BoxContainer::row(page, 10);
    _season1_btn = _push_button(QStringLiteral("SEASON 1 · Origens"), _px(15, 18), SEASON_OFF_BG,
                                SEASON_OFF_BORDER, row);
    _season2_btn = _push_button(QStringLiteral("SEASON 2 · A Convergência das Eras"), _px(15, 18),
                                SEASON_OFF_BG, SEASON_OFF_BORDER, row);
    connect(_season1_btn, &Button::pressed, this, [this] { _select_season(1); });
    connect(_season2_btn, &Button::pressed, this, [this] { _select_season(2); });
    // The empty control takes up the free width, which pushes the heading to the far end of the
    // row.
    auto* spacer = new Control(row);
    spacer->set_h_size_flags(SIZE_EXPAND_FILL);
    _season_heading = StoryTheme::label(QString(), _px(15, 18), StoryTheme::GOLD, false, row);
    _season_heading->set_v_size_flags(SIZE_SHRINK_CENTER);
}

// Two nested columns: the class buttons go into the inner one, and the outer one is returned so
// that the caller can add more below them inside the same scroll area. Rebuilding the buttons
// therefore leaves the caller's additions alone.
BoxContainer* StoryStageBrowser::build_class_list(BoxContainer* column) {
    auto* heading = StoryTheme::label(QStringLiteral("CAMPANHAS POR HERÓI"), _px(16, 19), StoryTheme::GOLD,
                                      false, column);
    heading->set_font_size(_px(16, 19), true);
    _class_scroll = StoryTheme::vertical_scroll(column, _mobile);
    _class_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* scrolled = BoxContainer::column(_class_scroll, 10);
    scrolled->set_h_size_flags(SIZE_EXPAND_FILL);
    _class_list = BoxContainer::column(scrolled, 6);
    _class_list->set_h_size_flags(SIZE_EXPAND_FILL);
    return scrolled;
}

void StoryStageBrowser::build_campaign_header(BoxContainer* column) {
    _campaign_header = StoryTheme::label(QString(), _px(20, 24), StoryTheme::HEADING_TEXT, true, column);
    _campaign_header->set_font_size(_px(20, 24), true);
}

void StoryStageBrowser::build_stage_grid(BoxContainer* column) {
    _act_tabs = BoxContainer::row(column, 6);
    // The bound is inclusive, so there is one tab more than ACT_COUNT. Act 0 is the tab the
    // browser starts on and returns to on a season change; what each act lets through is decided
    // by StageUnlockChain::shown_under_act.
    for (int act = 0; act <= StageUnlockChain::ACT_COUNT; ++act) {
        auto* tab = _push_button(StageUnlockChain::act_tab_text(act), 13, StoryTheme::NEUTRAL_BG,
                                 StoryTheme::NEUTRAL_BORDER, _act_tabs);
        tab->set_h_size_flags(SIZE_EXPAND_FILL);
        // The act is captured by value, because the loop variable is gone by the time a tab is
        // pressed.
        connect(tab, &Button::pressed, this, [this, act] { _select_act(act); });
        _act_buttons << tab;
    }

    _stage_scroll = StoryTheme::vertical_scroll(column, _mobile);
    _stage_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _stage_grid = new GridContainer(_mobile ? 1 : STAGE_COLUMNS_PC, _stage_scroll);
    _stage_grid->set_separation(12, 12);
    _stage_grid->set_h_size_flags(SIZE_EXPAND_FILL);
}

// Seasons, classes and acts.

void StoryStageBrowser::_select_season(int season) {
    _season = season;
    _active_act = 0;
    if (!_takes_part(_active_hero_class, _season)) {
        _active_hero_class = DEFAULT_CLASS;
    }
    _stage_scroll->set_scroll_y(0);
    _rebuild_hero_selector();
    emit campaign_changed();
}

void StoryStageBrowser::_select_class(const QString& hero_class) {
    _active_hero_class = hero_class;
    emit campaign_changed();
    // Comes after the signal on purpose of order: a refresh_grid run by a listener puts the old
    // scroll position back, and this then takes the new class's grid to its top.
    _stage_scroll->set_scroll_y(0);
}

void StoryStageBrowser::_select_act(int act) {
    _active_act = act;
    _stage_scroll->set_scroll_y(0);
    refresh_grid();
}

// Buttons are made without text and in the resting colours; refresh_list gives them both, so it
// has to follow. _class_buttons and _class_button_classes are filled side by side, and the same
// index in both means the same class.
void StoryStageBrowser::_rebuild_hero_selector() {
    for (Button* button : std::as_const(_class_buttons)) {
        // Taken out of the list at once, so the old buttons don't share the column with the new
        // ones while they wait to be freed.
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

void StoryStageBrowser::refresh_list() {
    if (_class_buttons.isEmpty()) {
        _rebuild_hero_selector();
    }
    _season_heading->set_text(_season == 1 ? QStringLiteral("8 classes · 80 fases originais")
                                           : QStringLiteral("15 classes · 20 fases por classe"));
    StoryTheme::style_button(_season1_btn, _season == 1 ? SEASON_ON_BG : SEASON_OFF_BG,
                             _season == 1 ? SEASON_ON_BORDER : SEASON_OFF_BORDER);
    StoryTheme::style_button(_season2_btn, _season == 2 ? SEASON_ON_BG : SEASON_OFF_BG,
                             _season == 2 ? SEASON_ON_BORDER : SEASON_OFF_BORDER);
    _act_tabs->set_visible(_season == 2);

    const QSet<QString> completed = StageUnlockChain::completed_set(_session->campaign_progress);
    for (qsizetype i = 0; i < _class_buttons.size(); ++i) {
        const QString& hero_class = _class_button_classes[i];
        const QList<QJsonObject> campaign = _campaign_of(hero_class, _season);
        const int cleared = StageUnlockChain::cleared_count(campaign, completed);
        // Without the first test an empty campaign, 0 of 0, would count as fully cleared.
        const bool all_cleared = !campaign.isEmpty() && cleared == campaign.size();
        const bool active = hero_class == _active_hero_class;
        _class_buttons[i]->set_text(
            class_button_text(all_cleared, hero_name(_catalogue, hero_class), cleared, int(campaign.size())));
        // The active class's border goes before the cleared one, so a finished class that is also
        // selected is marked as finished only by the star in its text.
        StoryTheme::style_button(_class_buttons[i], active ? CLASS_ACTIVE_BG : CLASS_BG,
                                 active        ? CLASS_ACTIVE_BORDER
                                 : all_cleared ? CLASS_DONE_BORDER
                                               : CLASS_BORDER);
    }
}

// Compares what each card would be built from with what the present cards were built from, reuses
// equal ones, builds the rest and frees the leftovers last. The early return covers calls made
// before build_stage_grid; the campaign header must exist too.
void StoryStageBrowser::refresh_grid() {
    if (!_stage_grid) {
        return;
    }
    const qreal kept_scroll = _stage_scroll->scroll().y();
    QHash<QString, qsizetype> built; // the cards shown so far, by stage id
    for (qsizetype i = 0; i < _stage_cards.size(); ++i) {
        built.insert(Json::get_string(_stage_card_inputs[i].stage, u"id"), i);
    }
    QList<StoryStageCard*> cards;
    QList<CardInputs> inputs;
    QList<bool> kept(_stage_cards.size(), false);

    const QList<QJsonObject> campaign = _campaign();
    _campaign_header->set_text(QStringLiteral("%1 — %2").arg(
        hero_name(_catalogue, _active_hero_class),
        campaign.isEmpty() ? QString() : Json::get_string(campaign.first(), u"campaign_title")));
    // Worked out over the whole campaign, before the act filter, so the unlock chain and the index
    // i don't depend on which tab is open.
    const auto statuses =
        StageUnlockChain::statuses(campaign, StageUnlockChain::completed_set(_session->campaign_progress));
    for (qsizetype i = 0; i < campaign.size(); ++i) {
        const QJsonObject& stage = campaign[i];
        if (!StageUnlockChain::shown_under_act(stage, _season, _active_act)) {
            continue;
        }
        // An id with no card leaves this empty, and the stage card then shows no patron. A card
        // that has an empty name shows the id instead.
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
        // The image's cacheKey stands in for its pixels. Cards are reused only if the catalogue
        // hands out the same shared image each time; a freshly loaded copy has another key and
        // gets a new card.
        const CardInputs wanted{stage,
                                StageUnlockChain::stage_number(stage, int(i)),
                                statuses[i].cleared,
                                statuses[i].unlocked,
                                portrait.cacheKey(),
                                orixa_name};
        StoryStageCard* card = nullptr;
        const auto found = built.constFind(Json::get_string(stage, u"id"));
        // The kept test stops two stages with the same id from claiming one card: the second gets
        // a card of its own.
        if (found != built.cend() && !kept[*found] && _stage_card_inputs[*found] == wanted) {
            card = _stage_cards[*found];
            kept[*found] = true;
        } else {
            card = new StoryStageCard(stage, wanted.number, statuses[i], portrait, orixa_name, _mobile,
                                      _stage_grid);
            // The stage is captured by value, as the campaign list ends with this call. A reused
            // card keeps its first connection, which still fits because its stage compared equal.
            connect(card, &StoryStageCard::start_pressed, this,
                    [this, stage] { emit stage_start_requested(stage); });
        }
        const std::vector<Element*>& order = _stage_grid->children();
        // The next free place is cards.size(). With A, B, C in the grid and B changed to D, A
        // stays, D is moved to 1, C is moved to 2, and B is left behind them for the removal
        // below.
        if (size_t(cards.size()) >= order.size() || order[size_t(cards.size())] != card) {
            _stage_grid->move_child(card, int(cards.size()));
        }
        cards << card;
        inputs << wanted;
    }
    for (qsizetype i = 0; i < _stage_cards.size(); ++i) {
        if (!kept[i]) {
            _stage_grid->remove_child(_stage_cards[i]);
            _stage_cards[i]->queue_free();
        }
    }
    // Replaced together, since the next refresh pairs them by index.
    _stage_cards = cards;
    _stage_card_inputs = inputs;
    // The reader stays where they were in the grid.
    _stage_scroll->fit_children();
    // Callers that want the top set the scroll to 0 before calling, and that 0 is then what is
    // kept.
    _stage_scroll->set_scroll_y(kept_scroll);
}
