/*
 * Puts the story screen together and passes events between its parts, which do the actual work. On
 * first entry it fetches the services, creates the dialog, browser, briefing and progress parts,
 * builds the element tree, and then connects the session's signals and starts the two requests.
 * Campaign changes and new progress both lead to the same pair of refreshes, which hand the
 * browser's season and class to the other parts. A stage start goes from the browser to the
 * briefing, and the session's match_started signal then opens the match screen.
 */
#include "ui/story/story_mode.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "ui/story/story_dialog.h"
#include "ui/story/story_theme.h"

namespace {
const QColor PLAIN_BACKGROUND{0x12, 0x16, 0x14};
} // namespace

StoryMode::StoryMode(ScreenHost* host, Element* parent) : Control(parent), _host(host) {
    setObjectName(SCREEN_NAME);
    set_pointer_mode(PointerMode::Ignore);
}

StoryMode::~StoryMode() = default;

void StoryMode::register_screen(ScreenHost& host) {
    // The builder may be called long after registration, so it holds a guarded pointer; if the
    // host is gone the screen gets null, and _change_screen then does nothing.
    QPointer<ScreenHost> guard(&host);
    host.register_screen(SCREEN_NAME, [guard]() -> Element* { return new StoryMode(guard.data()); });
}

void StoryMode::_show_toast(const QString& text) {
    // The label exists only once the element tree has been built; a message before that is
    // dropped.
    if (_toast_lbl) {
        _toast_lbl->set_text(text);
    }
}

void StoryMode::_change_screen(const QString& name) {
    if (_host) {
        _host->change_screen(name);
    }
}

// Entering.

void StoryMode::on_enter_screen() {
    Control::on_enter_screen();
    // The parts and signal connections are made once per screen object. Entering the same object
    // again would otherwise add a second tree and connect every signal twice.
    if (!_entered) {
        _entered = true;
        _enter();
    }
}

void StoryMode::_enter() {
    _session = Services::get_as<GameSession>(GameSession::SERVICE_NAME);
    _catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    // Without a session no part is created, so the part pointers stay null; that is why the
    // refresh and dialog helpers test them.
    if (!_session) {
        return; // nothing to show a campaign of
    }
    // Read before the parts are made, because each takes the layout as a constructor argument and
    // keeps it.
    _mobile = Control::is_phone_layout();

    // The dialog comes first: the briefing and progress parts receive its pointer and share this
    // one frame, so opening a dialog from one replaces the other's.
    _dialog = new StoryDialog(this, _mobile);
    _browser = new StoryStageBrowser(_session, _catalogue, _mobile, this);
    _briefing = new StoryBriefing(_session, _catalogue, _dialog, _mobile, this);
    _progress = new StoryProgress(_session, _catalogue, _dialog, _mobile, this);
    // Picks the campaign before campaign_changed is connected. A refresh at this point would write
    // to labels that _build_ui has yet to create.
    _browser->open_on(_session->selected_story_stage_id, _session->selected_hero_id);
    connect(_browser, &StoryStageBrowser::campaign_changed, this, [this] {
        _refresh_campaign_list();
        _refresh_stages_grid();
    });
    connect(_browser, &StoryStageBrowser::stage_start_requested, this, &StoryMode::_on_stage_start_requested);
    connect(_briefing, &StoryBriefing::toast, this, &StoryMode::_show_toast);
    connect(_briefing, &StoryBriefing::deck_studio_requested, this,
            [this] { _change_screen(DECK_STUDIO_SCREEN); });
    connect(_progress, &StoryProgress::progress_replaced, this, [this] {
        _refresh_campaign_list();
        _refresh_stages_grid();
    });
    _build_ui();

    // Connected after _build_ui, since the handlers show messages and refresh elements that must
    // exist by then.
    connect(_session, &GameSession::match_started, this, &StoryMode::_on_match_started);
    connect(_session, &GameSession::connection_changed, this, &StoryMode::_on_connection_changed);
    connect(_session, &GameSession::server_error, this, &StoryMode::_on_server_error);

    _progress->_fetch_campaign_progress();
    _briefing->_fetch_existing_decks();
    // Draws at once from the progress the session already holds, without waiting for the requests.
    // A successful progress answer draws both again through progress_replaced.
    _refresh_campaign_list();
    _refresh_stages_grid();
}

// Element tree.

void StoryMode::_build_ui() {
    auto* fill = new Panel(StoryTheme::box(PLAIN_BACKGROUND, PLAIN_BACKGROUND, 0, 0, 0.0), this);
    fill->set_name(QStringLiteral("Backdrop"));
    const QImage board = _catalogue ? _catalogue->get_board_texture() : QImage();
    _background = new PictureRect(this);
    _background->set_name(QStringLiteral("Board"));
    _background->set_picture(board);
    _background->set_stretch(StretchMode::KeepAspectCovered);
    _background->set_modulate(0.22, 0.24, 0.23, 1.0);
    // With no catalogue or no board picture the element is hidden and the plain backdrop is what
    // shows.
    _background->set_visible(!board.isNull());
    _background->set_pointer_mode(PointerMode::Ignore);

    auto* margin = new MarginContainer(QMarginsF(30, 22, 30, 22), this);
    margin->set_name(QStringLiteral("Page"));
    auto* page = BoxContainer::column(margin, 12);
    _build_header(page);
    _browser->build_season_row(page);
    auto* body = BoxContainer::row(page, 16);
    body->set_v_size_flags(SIZE_EXPAND_FILL);
    _build_left_panel(body);
    _build_right_panel(body);
    _toast_lbl = StoryTheme::label(QString(), _px(15, 18), StoryTheme::TEXT, true, page);
    _toast_lbl->set_custom_minimum_size(QSizeF(0, _px(24, 30)));

    // Later size changes arrive through the signal; the direct call below places the page for the
    // size the screen has now.
    connect(this, &Element::resized, this, &StoryMode::_layout);
    _layout();
}

void StoryMode::_build_header(BoxContainer* page) {
    auto* header = BoxContainer::row(page, 16);
    _back_btn = StoryTheme::push_button(QStringLiteral("← Menu Principal"), _px(15, 18),
                                        StoryTheme::NEUTRAL_BG, StoryTheme::NEUTRAL_BORDER, _mobile, header);
    _back_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    connect(_back_btn, &Button::pressed, this, [this] { _change_screen(LOBBY_SCREEN); });
    auto* title_block = BoxContainer::column(header, 2);
    title_block->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* title =
        StoryTheme::label(QStringLiteral("MODO HISTÓRIA"), _px(30, 34), StoryTheme::GOLD, false, title_block);
    title->set_font_size(_px(30, 34), true);
    title->set_outline(3, QColor(0, 0, 0, 200));
    _progress->build_progress_line(title_block);
    _sync_btn = StoryTheme::push_button(QStringLiteral("↻ Sincronizar Progresso"), _px(14, 17),
                                        StoryTheme::NEUTRAL_BG, StoryTheme::NEUTRAL_BORDER, _mobile, header);
    _sync_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    // The button runs the same request as entering and reconnecting do, so its result also reaches
    // the screen through progress_replaced.
    connect(_sync_btn, &Button::pressed, _progress, &StoryProgress::_fetch_campaign_progress);
}

void StoryMode::_build_left_panel(BoxContainer* body) {
    auto* panel = new PanelContainer(
        StoryTheme::box(StoryTheme::PANEL_BG, StoryTheme::PANEL_BORDER, 2, 12, 12.0), body);
    panel->set_name(QStringLiteral("Classes"));
    panel->set_custom_minimum_size(QSizeF(360, 0));
    auto* column = BoxContainer::column(panel, 8);
    // build_class_list adds the list to the column and returns the container that scrolls with it.
    BoxContainer* scrolled = _browser->build_class_list(column);
    // The phone's short screen leaves no room for both: there the rewards scroll with the classes.
    _progress->build_rewards_area(column, _mobile ? scrolled : column);
}

void StoryMode::_build_right_panel(BoxContainer* body) {
    auto* panel = new PanelContainer(
        StoryTheme::box(StoryTheme::PANEL_BG, StoryTheme::PANEL_BORDER, 2, 12, 12.0), body);
    panel->set_name(QStringLiteral("Stages"));
    panel->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* column = BoxContainer::column(panel, 8);
    _browser->build_campaign_header(column);
    _briefing->build_deck_row(column);
    _browser->build_stage_grid(column);
}

void StoryMode::_layout() {
    const QRectF whole(QPointF(0, 0), size());
    for (Element* child : children()) {
        // Children are recognised by the names given in _build_ui; renaming one there without
        // changing it here leaves it without a size. The dialog's layer is also a child of this
        // screen but is skipped, as it goes by another name. The cast relies on these three names
        // belonging to Controls.
        if (child->name() == QLatin1String("Backdrop") || child->name() == QLatin1String("Board") ||
            child->name() == QLatin1String("Page")) {
            static_cast<Control*>(child)->set_rect(whole);
        }
    }
    _dialog->layout();
}

// What the parts share.

void StoryMode::_refresh_campaign_list() {
    // Does nothing when entering stopped for lack of a session. The browser stands for all parts
    // here, because they are created together.
    if (!_session || !_browser) {
        return;
    }
    // The browser owns the season and class shown; the other parts are told them here. Changing
    // either without coming through this method would leave the rewards and the deck row on the
    // previous class.
    _progress->refresh(_browser->_season, _browser->_active_hero_class);
    _browser->refresh_list();
    _briefing->_refresh_story_decks(_browser->_active_hero_class);
}

void StoryMode::_refresh_stages_grid() {
    if (_browser) {
        _browser->refresh_grid();
    }
}

BoxContainer* StoryMode::_details_panel(const QString& title) {
    return _dialog->open(title);
}

void StoryMode::_close_details() {
    if (_dialog) {
        _dialog->close();
    }
}

bool StoryMode::is_details_open() const {
    return _dialog && _dialog->is_open();
}

void StoryMode::_on_stage_start_requested(const QJsonObject& stage) {
    // A second-season stage first opens the briefing, where a deck can still be chosen. Any other
    // season asks for the start straight away, by the stage's id.
    if (_browser->_season == 2) {
        _briefing->_show_stage_briefing(stage);
    } else {
        _briefing->_on_start_stage(Json::get_string(stage, u"id"));
    }
}

// Notifications of the session.

void StoryMode::_on_connection_changed(bool connected, const QString&) {
    // A lost connection changes nothing here: a stage waiting for its start stays pending until
    // the socket opens again.
    if (!connected) {
        return;
    }
    // Progress may have moved on while the socket was closed, so it is asked for again before the
    // waiting stage is sent.
    _progress->_fetch_campaign_progress();
    _briefing->send_pending();
}

void StoryMode::_on_match_started(const QJsonObject&) {
    // The snapshot is not needed here; the signal alone switches the screen.
    _change_screen(MATCH_SCREEN);
}

void StoryMode::_on_server_error(const QString& message) {
    _show_toast(QStringLiteral("Erro: ") + message);
    // Only the start is sent from here: an error is its refusal.
    _briefing->start_refused();
}
