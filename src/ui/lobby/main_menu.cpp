/*
 * Builds the lobby screen and ties its parts to the session. The first entry looks up the
 * services, builds the element tree, connects the session's signals, then sees to the socket and
 * fetches the saved decks. Play presses go to the play gate, which asks back through lambdas
 * whether the list is loaded and a saved deck is equipped. The second answer is
 * _has_saved_selection, kept here, so it must be current before the gate is told that the list has
 * arrived. The deck itself lives in the session, and the showcase is refreshed from there.
 */
#include "ui/lobby/main_menu.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "core/mobile_patch_updater.h"
#include "core/updater_hookup.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/layout_math.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/lobby/account_popup.h"
#include "ui/lobby/lobby_style.h"
#include "ui/lobby/lobby_veil.h"
#include "ui/lobby/saved_deck_gallery.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
const QColor& NEAR_BLACK = LobbyStyle::NEAR_BLACK;
const QColor& GREEN = LobbyStyle::GREEN;
const QColor& GOLD = LobbyStyle::GOLD;
const QColor& MUTED = LobbyStyle::MUTED;
const QString DEFAULT_CLASS = QStringLiteral("CHUPACABRA");

StyleBoxFlat _pill_sb(const QColor& fill, const QColor& border) {
    return LobbyStyle::pill(fill, border);
}
StyleBoxFlat _flat_sb(const QColor& fill) {
    return LobbyStyle::flat(fill);
}
void _make_button(Button* button, const QColor& fill, const QColor& border) {
    LobbyStyle::make_button(button, fill, border);
}

} // namespace

MainMenu::MainMenu(ScreenHost* host, Element* parent) : Control(parent), _host(host) {
    setObjectName(SCREEN_NAME);
    set_pointer_mode(PointerMode::Ignore);
}

MainMenu::~MainMenu() = default;

void MainMenu::register_screen(ScreenHost& host) {
    // The factory is kept by the host and holds it weakly; a menu made with a null host still
    // works, but _change_screen does nothing.
    QPointer<ScreenHost> guard(&host);
    host.register_screen(SCREEN_NAME, [guard]() -> Element* { return new MainMenu(guard.data()); });
}

QString MainMenu::_catalog_line(const CardDatabase* catalogue) {
    if (!catalogue) {
        return QStringLiteral("%1 Heróis · %2 Cartas · %3 Orixás").arg(0).arg(0).arg(0);
    }
    return QStringLiteral("%1 Heróis · %2 Cartas · %3 Orixás")
        .arg(catalogue->all_heroes().size())
        .arg(catalogue->all_cards().size())
        .arg(catalogue->get_all_orixas().size());
}

// The button's caption comes from the same texts the account popup uses, so the message names the
// button as the player will see it.
QString MainMenu::session_expired_text(const GameSession& session) {
    return QStringLiteral(
               "Sessão expirada. Toque na sua conta, no alto à direita, e em '%1' para entrar de novo.")
        .arg(AccountPopup::texts_for(session).button);
}

int MainMenu::_fs(int size) const {
    return LobbyStyle::font_size(size, _mobile);
}

// Falls back to the default class when the catalogue, the hero or its class is missing, so callers
// do not get an empty class.
QString MainMenu::_selected_hero_class() const {
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_session->selected_hero_id) : QJsonObject();
    const QString hero_class = Json::get_string(hero, u"hero_class");
    return hero_class.isEmpty() ? DEFAULT_CLASS : hero_class;
}

void MainMenu::_show_toast(const QString& text, bool is_connection_text) {
    // The column does not exist until _build_body has run; a text that comes earlier is dropped.
    if (_menu) {
        _menu->show_toast(text, is_connection_text);
    }
}

void MainMenu::_change_screen(const QString& name) {
    if (_host) {
        _host->change_screen(name);
    }
}

// Entering.

void MainMenu::on_enter_screen() {
    Control::on_enter_screen();
    // The lobby is built and connected on the first entry only; doing it again would double the
    // elements and the signal connections.
    if (!_entered) {
        _entered = true;
        _enter();
    }
}

void MainMenu::_enter() {
    _session = Services::get_as<GameSession>(GameSession::SERVICE_NAME);
    _catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    _mobile = Control::is_phone_layout();
    if (!_session) {
        return; // nothing to show a lobby of
    }
    _deck_list = new LobbyDeckList(_session, this);
    connect(_deck_list, &LobbyDeckList::list_arrived, this, &MainMenu::_on_list_arrived);
    connect(_deck_list, &LobbyDeckList::session_expired, this,
            [this] { _show_toast(session_expired_text(*_session)); });
    connect(_deck_list, &LobbyDeckList::deleted, this, &MainMenu::_on_deck_deleted);
    connect(_deck_list, &LobbyDeckList::delete_failed, this, [this](const QString& text) {
        _deck_gallery->close_details();
        _show_toast(text);
    });
    // The gate gets questions rather than values: the lambdas read the list and the selection flag
    // at the moment of each check, so a deck equipped a moment ago counts at once.
    _play_gate = new LobbyPlayGate(_session,
                                   {
                                       [this] { return _deck_list->is_loaded(); },
                                       [this] { return _has_saved_selection; },
                                       [this] { _fetch_decks_from_server(); },
                                   },
                                   this);
    connect(_play_gate, &LobbyPlayGate::feedback, this, &MainMenu::_show_toast);
    connect(_play_gate, &LobbyPlayGate::search_starting, this, &MainMenu::_show_matchmaking_searching);
    _build_ui();

    // Connected after _build_ui because the handlers use the status chip, the menu column and the
    // showcase without checking for null.
    connect(_session, &GameSession::connection_changed, this, &MainMenu::_on_connection_changed);
    connect(_session, &GameSession::room_created, this, &MainMenu::_on_room_created);
    connect(_session, &GameSession::match_started, this, &MainMenu::_on_match_started);
    connect(_session, &GameSession::matchmaking_searching, this, &MainMenu::_on_matchmaking_searching);
    connect(_session, &GameSession::matchmaking_cancelled, this, &MainMenu::_on_matchmaking_cancelled);
    connect(_session, &GameSession::server_error, this, &MainMenu::_on_server_error);
    // Whoever writes the selection, the showcase and the summary line follow it.
    connect(_session, &GameSession::deck_selection_changed, this, &MainMenu::_update_patron_summary);

    // The starter deck is settled before the gallery and the showcase are filled, so their first
    // refresh already reads a complete selection.
    _apply_starter_fallback();
    _refresh_deck_dropdown();

    // With the socket already open there is no change to wait for, so the handler is called by
    // hand to set the chip and inform the gate.
    if (_session->is_ws_connected()) {
        _on_connection_changed(true, GameSocket::STATUS_ONLINE);
    } else {
        _session->connect_to_server();
    }
    _fetch_decks_from_server();
    if (!PlatformIdentity::instance().is_headless()) {
        _setup_mobile_updater();
    }
    if (_session->auto_find_match) {
        // The request is used up before the search is queued, so a later visit to the lobby does
        // not start another. The search itself waits until this entry has finished.
        _session->auto_find_match = false;
        FrameClock::instance().defer(this, [this] { _on_find_match(); });
    }
}

void MainMenu::_apply_starter_fallback() {
    // A selection of exactly DECK_SIZE cards is kept, saved or not; any other count, zero
    // included, is replaced by the starter deck of the selected hero's class.
    if (_session->selected_deck_cards.size() == SavedDeckGallery::DECK_SIZE) {
        return;
    }
    _session->use_starter_deck(_catalogue, _selected_hero_class());
}

void MainMenu::_setup_mobile_updater() {
    UpdaterHookup::Host host;
    // The updater's callbacks may come after this screen is gone, so each one holds a weak pointer
    // and tests it before touching an element.
    QPointer<MainMenu> self(this);
    host.show_feedback = [self](const QString& text, bool) {
        if (self) {
            self->_show_toast(text);
        }
    };
    host.show_apk_button = [self](const QString& caption, const QJsonObject& decision) {
        if (!self || !self->_apk_update_btn) {
            return;
        }
        Button* button = self->_apk_update_btn;
        // An earlier offer may have left its handler on the button. Removing it first makes one
        // press open one download, the one for the newest decision.
        disconnect(button, &Button::pressed, nullptr, nullptr);
        button->set_text(caption);
        button->show();
        connect(button, &Button::pressed, self, [self, decision] {
            if (self && self->_updater) {
                self->_updater->open_apk_download(decision, self->_apk_update_btn);
            }
        });
    };
    // The catalogue's counts are read again here, so the subtitle follows a catalogue that has
    // changed since the top bar was built.
    host.refresh_catalog_line = [self] {
        if (self && self->_subtitle_lbl) {
            self->_subtitle_lbl->set_text(_catalog_line(self->_catalogue));
        }
    };
    _updater = UpdaterHookup::setup_mobile_updater(this, UpdaterHookup::Screen::Lobby, host,
                                                   _session->get_http_base_url());
}

// Element tree.

void MainMenu::_build_ui() {
    // The elements are created from back to front: backdrop, board, hero stage, the two veils, the
    // page, then the popup and the search overlay. Moving one of these blocks changes what covers
    // what.
    const QImage board = _catalogue ? _catalogue->get_board_texture() : QImage();
    auto* fill = new Panel(_flat_sb(NEAR_BLACK), this);
    fill->setObjectName(QStringLiteral("backdrop"));
    StyleBoxFlat square = _flat_sb(NEAR_BLACK);
    // The shared flat box has rounded corners, which would leave the window's corners uncovered.
    square.set_corner_radius_all(0);
    fill->set_style_box(square);
    _background = new PictureRect(this);
    _background->set_picture(board);
    _background->set_stretch(StretchMode::KeepAspectCovered);
    // The board is dimmed to a quarter of its brightness so that the texts stay readable over it.
    _background->set_modulate(0.25, 0.25, 0.25, 1.0);
    _background->set_visible(!board.isNull());

    _showcase = new LobbyShowcase(_session, _catalogue, _mobile, this);
    _showcase->build_stage(this);

    // The side veil is clear over the first 30 % of the width and solid at 64 %, where the hero
    // stage ends, so the picture fades out instead of stopping at a hard edge. The two 64 %
    // values, here and in LobbyShowcase::layout, belong together.
    _veil_side =
        new LobbyVeil(LobbyVeil::Direction::Across, {{0.0, 0.0}, {0.30, 0.0}, {0.64, 1.0}, {1.0, 0.5}}, this);
    // This one is solid at the foot and clear from a quarter of the height upwards, which darkens
    // the ground behind the deck carousel.
    _veil_bottom = new LobbyVeil(LobbyVeil::Direction::Up, {{0.0, 1.0}, {0.25, 0.0}, {1.0, 0.0}}, this);

    auto* margin = new MarginContainer(QMarginsF(28, 20, 28, 20), this);
    _page = margin;
    auto* page = BoxContainer::column(margin, 16);
    _build_top_bar(page);
    _build_body(page);

    // The popup and the overlay are children of the screen and not of the page, so the shrinking
    // done by _fit_page does not reach them.
    _account_popup = new AccountPopup(_session, _mobile, this);
    connect(_account_popup, &AccountPopup::account_button_pressed, this, &MainMenu::_on_account_btn_pressed);
    _matchmaking_overlay = new MatchmakingOverlay(this);
    connect(_matchmaking_overlay, &MatchmakingOverlay::cancel_pressed, this,
            &MainMenu::_on_cancel_matchmaking_pressed);

    connect(this, &Element::resized, this, &MainMenu::_layout);
    // What the page needs changes with its content (a longer message, a wrapping deck name).
    connect(_page, &Control::minimum_size_changed, this, &MainMenu::_queue_fit);
    // The first layout is done by hand, since the screen may have received its size before the
    // signal above was connected.
    _layout();

    _select_mode(0);
    _set_play_open(true, false);
    _refresh_account_bar();
    _start_breathing();
}

// The lobby's endless animations, both bound to the screen's lifetime: the hero picture breathes and
// the gold button's tint pulses.
void MainMenu::_start_breathing() {
    PictureRect* art = _showcase->hero_art();
    const auto get = [](PictureRect* e) { return e->scale().x(); };
    // The picture's edge moves by whole device pixels: a frame between two such steps would show
    // nothing new, so it changes nothing and paints nothing (about 8 repaints a second, not 60).
    const auto set = [](PictureRect* e, qreal scale) {
        // Scaling keeps the middle in place, so an edge moves by half the growth, and a step of 2
        // / pixels moves it by one pixel. For 1000 device pixels the step is 0.002, and a scale of
        // 1.0213 is shown as 1.022. At 2 pixels or fewer the scale is used unrounded, which also
        // avoids a division by zero.
        const SceneTree* tree = e->tree();
        const qreal pixels =
            std::max(e->size().width(), e->size().height()) * SceneTree::device_pixels_per_unit(tree);
        const qreal step = pixels > 2.0 ? 2.0 / pixels : 0.0;
        const qreal shown = step > 0.0 ? std::round(scale / step) * step : scale;
        e->set_scale(QPointF(shown, shown));
    };
    Tween::create(art, "breath")
        ->set_loops()
        .value(art, get, set, 1.045, 7.0)
        .ease(Easing::SineInOut)
        .value(art, get, set, 1.0, 7.0)
        .ease(Easing::SineInOut);

    // The gold button's tint pulses in steps of about one colour level of its strongest channel,
    // every channel stepping together: a frame whose tint would look the same changes nothing and
    // paints nothing, and each pulse shows the same few tints as the one before.
    Button* play = _menu->play_button();
    const QVector4D peak(1.12f, 1.08f, 0.98f, 1.0f);
    const auto get_tint = [](Button* b) { return b->modulate(); };
    const auto set_tint = [peak](Button* b, const QVector4D& tint) {
        // The red channel rises by 0.12, which gives 15.36 and so 15 steps. At a red of 1.03 the
        // phase is 0.25, or 3.75 steps, rounded to 4; the tint shown is then 4/15 of the way to
        // the peak, a red of 1.032. Taking the phase from red alone moves blue, which falls, in
        // the same step.
        const float steps = std::round((peak.x() - 1.0f) * 128.0f);
        const float phase = std::clamp((tint.x() - 1.0f) / (peak.x() - 1.0f), 0.0f, 1.0f);
        const float shown = std::round(phase * steps) / steps;
        const QVector4D rest(1, 1, 1, 1);
        b->set_modulate(rest + (peak - rest) * shown);
    };
    Tween::create(play, "pulse")
        ->set_loops()
        .value(play, get_tint, set_tint, peak, 1.4)
        .ease(Easing::SineInOut)
        .value(play, get_tint, set_tint, QVector4D(1, 1, 1, 1), 1.4)
        .ease(Easing::SineInOut);
}

void MainMenu::_layout() {
    const QSizeF s = size();
    for (Element* child : children()) {
        // No member is kept for the backdrop, so it is found by the object name given in
        // _build_ui; the two names must stay the same.
        if (child->objectName() == QLatin1String("backdrop")) {
            static_cast<Control*>(child)->set_rect(QRectF(QPointF(0, 0), s));
        }
    }
    _background->set_rect(QRectF(QPointF(0, 0), s));
    _showcase->layout(s);
    _veil_side->set_size(s);
    _veil_bottom->set_size(s);
    // The page is fitted before the popup is placed below, because the account chip's position
    // depends on the page's scale.
    _fit_page();
    if (_matchmaking_overlay) {
        const QSizeF o(MatchmakingOverlay::WIDTH, MatchmakingOverlay::HEIGHT);
        _matchmaking_overlay->set_rect(
            QRectF(QPointF((s.width() - o.width()) / 2.0, (s.height() - o.height()) / 2.0), o));
    }
    if (_account_popup && _account_popup->is_visible()) {
        // An open popup is hidden first, so that the toggle opens it again below the chip's new
        // position instead of closing it.
        _account_popup->set_visible(false);
        _toggle_account_popup();
    }
}

void MainMenu::_queue_fit() {
    // The exchange returns the old flag, so any number of size changes before the deferred call
    // lead to a single fit.
    if (!std::exchange(_fit_queued, true)) {
        FrameClock::instance().defer(this, [this] { _fit_page(); });
    }
}

// The page follows the window. A window too short for the menu column's whole content (the phone
// layout's tall buttons in a small window) shows the whole page shrunk evenly rather than hide the
// lower entries and the feedback line below the column's foot, where no scroll bar tells of them.
void MainMenu::_fit_page() {
    // Cleared before the work, so that a size change caused by this fit can queue another one.
    _fit_queued = false;
    const QSizeF window = size();
    QSizeF need = _page->minimum_size();
    // The column scrolls, so its content is not part of the page's minimum: its room is counted here.
    need.rheight() += std::max(0.0, _menu->content_height() - _body->minimum_size().height());
    const qreal scale = LayoutMath::fit_scale(need, window);
    _page->set_scale(scale);
    // The page is laid out larger by the inverse of the scale, so that it fills the window once
    // shrunk: at 0.8 a window of 1280 by 720 gives a page of 1600 by 900.
    _page->set_rect(QRectF(QPointF(0, 0), window / scale));
}

void MainMenu::_build_top_bar(BoxContainer* page) {
    auto* bar = BoxContainer::row(page, 14);
    auto* title_block = BoxContainer::column(bar, 2);
    title_block->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* title = new Label(QStringLiteral("VARANDEL & TORVIM"), _fs(36));
    title->set_font_size(_fs(36), true);
    title->set_colour(GOLD);
    title->set_outline(4, QColor(0, 0, 0, 200));
    title_block->add_child(title);
    _subtitle_lbl = new Label(_catalog_line(_catalogue), _fs(14));
    _subtitle_lbl->set_colour(MUTED);
    title_block->add_child(_subtitle_lbl);

    _apk_update_btn = new Button(QStringLiteral("⬇ Atualizar APK"));
    _apk_update_btn->set_font_size(15, true);
    _make_button(_apk_update_btn, QColor(0x2A, 0x4A, 0x3A), GREEN);
    _apk_update_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    // Hidden until the updater's show_apk_button callback gives it a caption and a handler.
    _apk_update_btn->hide();
    bar->add_child(_apk_update_btn);

    const bool online = _session->is_ws_connected();
    // The chip starts from the socket's present state, because connection_changed is not yet
    // connected while the tree is being built.
    _status_chip = new LobbyStatusChip(
        online, online ? GameSocket::STATUS_ONLINE : GameSocket::STATUS_CONNECTING, _mobile);
    _status_chip->set_v_size_flags(SIZE_SHRINK_CENTER);
    bar->add_child(_status_chip);

    _account_chip = new Button();
    _account_chip->set_font_size(_fs(15), true);
    StyleBoxFlat pill = _pill_sb(QColor(0x16, 0x1E, 0x24, 230), QColor(0x5E, 0x7A, 0x6E));
    pill.content_margin_left = pill.content_margin_right = 20;
    _account_chip->set_style_box(Button::State::Normal, pill);
    StyleBoxFlat pill_hover = pill;
    pill_hover.bg_color = pill.bg_color.lighter(140);
    _account_chip->set_style_box(Button::State::Hover, pill_hover);
    _account_chip->set_custom_minimum_size(QSizeF(0, _mobile ? 64 : 48));
    _account_chip->set_v_size_flags(SIZE_SHRINK_CENTER);
    bar->add_child(_account_chip);
    connect(_account_chip, &Button::pressed, this, &MainMenu::_toggle_account_popup);
}

void MainMenu::_build_body(BoxContainer* page) {
    // The gap is small enough for two whole carousel tiles beside the menu column at 1280 pixels.
    auto* body = BoxContainer::row(page, 12);
    body->set_v_size_flags(SIZE_EXPAND_FILL);
    _body = body;

    auto* left = BoxContainer::column(body, 6);
    left->set_h_size_flags(SIZE_EXPAND_FILL);
    // The empty expanding control takes up the spare height and so pushes the deck texts and the
    // carousel to the foot of the column.
    auto* spacer = new Control(left);
    spacer->set_v_size_flags(SIZE_EXPAND_FILL);
    _showcase->build_texts(left);
    auto* gap = new Control(left);
    gap->set_custom_minimum_size(QSizeF(0, 10));
    _deck_gallery = new SavedDeckGallery();
    _deck_gallery->strip = true;
    left->add_child(_deck_gallery);
    connect(_deck_gallery, &SavedDeckGallery::deck_chosen, this, [this](const QJsonObject& deck) {
        // The flag is set first, because _apply_deck_meta refreshes the showcase, which would
        // otherwise still say that no deck is equipped.
        _has_saved_selection = true;
        _apply_deck_meta(deck);
    });
    connect(_deck_gallery, &SavedDeckGallery::edit_requested, this,
            [this] { _leave_to(ScreenNames::DECK_STUDIO); });
    connect(_deck_gallery, &SavedDeckGallery::delete_requested, this, &MainMenu::_delete_saved_deck);

    _menu = new LobbyMenuColumn(_session, _catalogue, _mobile, body);
    connect(_menu, &LobbyMenuColumn::play_pve_pressed, this, &MainMenu::_on_play_pve);
    connect(_menu, &LobbyMenuColumn::find_match_pressed, this, &MainMenu::_on_find_match);
    connect(_menu, &LobbyMenuColumn::create_pvp_pressed, this, &MainMenu::_on_create_pvp);
    connect(_menu, &LobbyMenuColumn::join_pvp_pressed, this, &MainMenu::_on_join_pvp);
    connect(_menu, &LobbyMenuColumn::story_pressed, this, [this] { _leave_to(ScreenNames::STORY); });
    connect(_menu, &LobbyMenuColumn::collection_pressed, this,
            [this] { _leave_to(ScreenNames::DECK_STUDIO); });
}

void MainMenu::_refresh_account_bar() {
    _account_popup->refresh();
    _account_chip->set_text(AccountPopup::texts_for(*_session).chip);
}

// Controls.

void MainMenu::_toggle_account_popup() {
    // The chip on the lobby's own coordinates (the page may be shown shrunk; the popup is not).
    const QRectF chip = _account_chip->rect();
    // Both corners are converted, so the page's scale is taken into the rectangle's size as well
    // as its position.
    _account_popup->toggle_below(QRectF(to_local(_account_chip->to_global(chip.topLeft())),
                                        to_local(_account_chip->to_global(chip.bottomRight()))));
}

void MainMenu::_on_account_btn_pressed() {
    // The search is withdrawn while the session is still logged in, before logout ends it.
    if (is_searching()) {
        _session->cancel_matchmaking();
    }
    _session->logout();
    _change_screen(ScreenNames::ACCOUNT);
}

void MainMenu::_set_play_open(bool open, bool animate) {
    _menu->set_play_open(open, animate);
}

void MainMenu::_select_mode(int index) {
    _menu->select_mode(index);
}

void MainMenu::_leave_to(const QString& screen) {
    // The overlay with its cancel button belongs to this screen, so a running search is not left
    // behind without them.
    if (is_searching()) {
        _session->cancel_matchmaking();
    }
    _change_screen(screen);
}

// Saved decks.

void MainMenu::_fetch_decks_from_server() {
    if (_deck_list) {
        _deck_list->fetch();
    }
}

void MainMenu::_on_list_arrived() {
    // The refresh decides _has_saved_selection, which the gate reads next. In the other order a
    // waiting action would be judged by the old flag and could be refused although the equipped
    // deck is in the new list.
    _refresh_deck_dropdown();
    _play_gate->on_list_arrived();
}

void MainMenu::_refresh_deck_dropdown() {
    _deck_gallery->set_decks(_deck_list->decks(), _session->selected_deck_id);
    // The flag is worked out anew from the list: an equipped deck that is no longer in it counts
    // as not saved. A match is equipped again, so the session takes over the list's version of the
    // deck.
    _has_saved_selection = false;
    for (const QJsonObject& deck : _deck_gallery->decks) {
        if (SavedDeckGallery::deck_id(deck) == _session->selected_deck_id) {
            _has_saved_selection = true;
            _apply_deck_meta(deck);
            break;
        }
    }
    _update_patron_summary();
}

void MainMenu::_apply_deck_meta(const QJsonObject& deck) {
    const QString deck_class = Json::get_string(deck, u"hero_class");
    // Read before the selection is changed, since afterwards it would already be the new deck's
    // class.
    const QString previous_class = _selected_hero_class();
    _session->update_deck_selection(
        [&](DeckSelection& selection) { selection.equip_deck(deck, _catalogue); });
    _update_patron_summary();
    if (!deck_class.isEmpty() && deck_class != previous_class) {
        // Deferred because this method is also called from the loop in _refresh_deck_dropdown,
        // which would otherwise be entered again before it had ended. The repeat settles: once the
        // selected hero has the deck's class, the comparison above is false and nothing more is
        // queued.
        FrameClock::instance().defer(this, [this] { _refresh_deck_dropdown(); });
    }
}

void MainMenu::_delete_saved_deck(const QJsonObject& deck) {
    _deck_list->delete_deck(deck);
}

void MainMenu::_on_deck_deleted(const QString& deck_id) {
    _deck_gallery->close_details();
    if (deck_id == _session->selected_deck_id) {
        // Just the id is cleared; the lambda leaves the deck's cards in the session. Play is still
        // refused, because the gate asks for a saved deck.
        _session->update_deck_selection([](DeckSelection& selection) { selection.selected_deck_id.clear(); });
        _has_saved_selection = false;
    }
    _show_toast(LobbyDeckList::TEXT_DELETED);
    // The list is fetched again, and its arrival rebuilds the gallery without the deleted deck.
    _fetch_decks_from_server();
}

void MainMenu::_update_patron_summary() {
    // Reached both from the session's signal and from direct calls here; a repeat costs little, as
    // the showcase leaves an unchanged picture alone.
    _showcase->refresh(_has_saved_selection);
}

// Play gating.

void MainMenu::_on_play_pve() {
    _ensure_connected_and_run(PVE);
}

void MainMenu::_on_find_match() {
    _ensure_connected_and_run(FIND_MATCH);
}

void MainMenu::_on_create_pvp() {
    _ensure_connected_and_run(CREATE_PVP);
}

void MainMenu::_on_join_pvp() {
    // A blank code ends here, with the gate having already shown its text. A good one is stored in
    // the gate, which uses it when the join is finally run, perhaps after a wait for the list or
    // the socket.
    if (_play_gate->take_room_code(_menu->room_code_field()->text())) {
        _ensure_connected_and_run(JOIN_PVP);
    }
}

void MainMenu::_ensure_connected_and_run(const QString& action) {
    _play_gate->ensure_connected_and_run(action);
}

void MainMenu::_execute_pending(const QString& action) {
    _play_gate->execute(action);
}

// Matchmaking.

void MainMenu::_show_matchmaking_searching(int queue_size, const QString& message) {
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_session->selected_hero_id) : QJsonObject();
    const QString hero_name = Json::get_string(hero, u"name");
    const QString deck_name = _session->selected_deck_name;
    _matchmaking_overlay->show_search(MatchmakingOverlay::detail_text(
        _session->player_name(), hero_name.isEmpty() ? QStringLiteral("Herói") : hero_name,
        deck_name.isEmpty() ? QStringLiteral("Inicial") : deck_name, message, queue_size));
}

void MainMenu::_end_search_display() {
    if (_matchmaking_overlay) {
        _matchmaking_overlay->end_search();
    }
}

void MainMenu::_on_cancel_matchmaking_pressed() {
    // The overlay closes at once, without waiting for the session's matchmaking_cancelled, whose
    // handler merely ends the display again.
    _end_search_display();
    _session->cancel_matchmaking();
    _show_toast(QStringLiteral("Busca de partida cancelada."));
}

// Notifications of the session.

void MainMenu::_on_connection_changed(bool connected, const QString& status) {
    _status_chip->set_status(connected, status);
    if (!connected) {
        return;
    }
    // Only the connection's own waiting text is cleared, which is why feedback carries that mark
    // along with each text.
    _menu->clear_connection_text();
    if (!_deck_list->is_loaded()) {
        _fetch_decks_from_server();
    }
    // Comes last, since it may run the waiting action at once. If the list is still missing, the
    // gate queues the action again and _on_list_arrived resumes it.
    _play_gate->on_connected();
}

void MainMenu::_on_room_created(const QString& code, const QString& message) {
    _show_toast(QStringLiteral("%1 (Compartilhe o código: %2)").arg(message, code));
}

void MainMenu::_on_match_started(const QJsonObject&) {
    // The search display is ended before the screen changes, so the overlay is not left running on
    // a lobby that has been left.
    _end_search_display();
    _change_screen(ScreenNames::MATCH);
}

void MainMenu::_on_server_error(const QString& message) {
    // Any server error closes the search display, including one that has nothing to do with
    // matchmaking; without a running search there is just the text to show.
    _end_search_display();
    _show_toast(QStringLiteral("Erro: ") + message);
}

void MainMenu::_on_matchmaking_searching(int queue_size, const QString& message) {
    _show_matchmaking_searching(queue_size, message);
}

void MainMenu::_on_matchmaking_cancelled() {
    _end_search_display();
}
