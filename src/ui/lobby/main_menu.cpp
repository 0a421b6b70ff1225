#include "ui/lobby/main_menu.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "core/mobile_patch_updater.h"
#include "core/updater_hookup.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/button_group.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/custom_draw_element.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/lobby/account_popup.h"
#include "ui/lobby/lobby_style.h"
#include "ui/lobby/saved_deck_gallery.h"

#include <QLinearGradient>
#include <algorithm>
#include <cmath>

namespace {
const QColor& NEAR_BLACK = LobbyStyle::NEAR_BLACK;
const QColor& GREEN = LobbyStyle::GREEN;
const QColor& AMBER = LobbyStyle::AMBER;
const QColor& GOLD = LobbyStyle::GOLD;
const QColor& TEXT = LobbyStyle::TEXT;
const QColor& MUTED = LobbyStyle::MUTED;
const QString SEPARATOR = QStringLiteral("  ·  ");
const QString IROKO = QStringLiteral("orixa_iroko");
const QString DEFAULT_CLASS = QStringLiteral("CHUPACABRA");

QString cut_before_comma(const QString& name) {
    const qsizetype comma = name.indexOf(u',');
    return (comma < 0 ? name : name.left(comma)).trimmed();
}

StyleBoxFlat _panel_sb(const QColor& fill, const QColor& border, int radius = 12) {
    return LobbyStyle::panel(fill, border, radius);
}
StyleBoxFlat _pill_sb(const QColor& fill, const QColor& border) {
    return LobbyStyle::pill(fill, border);
}
StyleBoxFlat _flat_sb(const QColor& fill) {
    return LobbyStyle::flat(fill);
}
void _make_button(Button* button, const QColor& fill, const QColor& border) {
    LobbyStyle::make_button(button, fill, border);
}
void _gold_button(Button* button) {
    LobbyStyle::gold_button(button);
}

// A veil that eases from clear to the background's near black; the stops are fractions of its own
// extent along the gradient.
CustomDrawElement* _fade_rect(bool horizontal, QList<QPair<qreal, qreal>> stops) {
    return new CustomDrawElement(
        [horizontal, stops](QPainter& painter, const DrawState&, const CustomDrawElement& e) {
            const QRectF r = e.rect();
            QLinearGradient gradient(horizontal ? QPointF(r.left(), 0) : QPointF(0, r.bottom()),
                                     horizontal ? QPointF(r.right(), 0) : QPointF(0, r.top()));
            for (const auto& [at, alpha] : stops) {
                QColor colour = NEAR_BLACK;
                colour.setAlphaF(float(alpha));
                gradient.setColorAt(at, colour);
            }
            painter.fillRect(r, gradient);
        });
}
} // namespace

MainMenu::MainMenu(ScreenHost* host, Element* parent) : Control(parent), _host(host) {
    setObjectName(SCREEN_NAME);
    set_pointer_mode(PointerMode::Ignore);
}

MainMenu::~MainMenu() = default;

void MainMenu::register_screen(ScreenHost& host) {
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

QString MainMenu::summary_text(const CardDatabase* catalogue, const QString& hero_id,
                               const QStringList& cards, const QString& orixa_id, bool has_conde) {
    const int n = int(cards.size());
    QStringList pieces{QStringLiteral("%1 cartas no baralho").arg(n)};
    int match_count = n == 0 ? SavedDeckGallery::DECK_SIZE : n;
    if (!orixa_id.isEmpty()) {
        const QJsonObject patron = catalogue ? catalogue->get_card(orixa_id) : QJsonObject();
        const QJsonObject hero = catalogue ? catalogue->get_hero(hero_id) : QJsonObject();
        const QString hero_class = Json::get_string(hero, u"hero_class", DEFAULT_CLASS);
        const int devotions =
            catalogue ? int(catalogue
                                ->get_devotion_cards_for(hero_class.isEmpty() ? DEFAULT_CLASS : hero_class,
                                                         orixa_id)
                                .size())
                      : 0;
        const QString name = Json::get_string(patron, u"name");
        if (orixa_id == IROKO) {
            pieces << QStringLiteral("✦ %1 (Ritual 6x -> Mão)").arg(name);
        } else {
            match_count += 1;
            pieces << (devotions == 0
                           ? QStringLiteral("✦ %1").arg(name)
                           : QStringLiteral("✦ %1 (+%2 Devoções)").arg(name, QString::number(devotions)));
        }
        match_count += devotions;
    }
    if (has_conde) {
        match_count += 10;
        pieces << QStringLiteral("👑 O Conde (+10)");
    }
    return QStringLiteral("%1  ·  %2 na partida").arg(pieces.join(SEPARATOR), QString::number(match_count));
}

QList<QPair<QString, int>> MainMenu::opponent_deck_items(const CardDatabase* catalogue,
                                                         const QString& hero_id) {
    QList<QPair<QString, int>> items;
    if (hero_id.isEmpty()) {
        items << qMakePair(QStringLiteral("Sinergia Aleatória (6 Decks/Herói)"), -1);
        for (int i = 1; i <= 6; ++i) {
            items << qMakePair(QStringLiteral("Deck %1 da IA").arg(i), i - 1);
        }
        return items;
    }
    const QJsonArray decks = catalogue ? catalogue->get_bot_decks_for_hero(hero_id) : QJsonArray();
    items << qMakePair(QStringLiteral("Sinergia Aleatória (%1 Decks)").arg(decks.size()), -1);
    for (int i = 0; i < decks.size(); ++i) {
        const QJsonObject deck = Json::to_object(decks[i]);
        QString name = Json::get_string(deck, u"name");
        if (name.isEmpty()) {
            name = QStringLiteral("Deck %1").arg(i + 1);
        }
        QString text = QStringLiteral("%1 · %2").arg(QString::number(i + 1), name);
        const QString orixa = Json::get_string(deck, u"orixa_id");
        if (!orixa.isEmpty() && catalogue) {
            const QString patron = cut_before_comma(Json::get_string(catalogue->get_card(orixa), u"name"));
            if (!patron.isEmpty()) {
                text += QStringLiteral(" (%1)").arg(patron);
            }
        }
        items << qMakePair(text, i);
    }
    return items;
}

int MainMenu::_fs(int size) const {
    return _mobile ? int(std::lround(size * 1.3)) : size;
}

QString MainMenu::_selected_hero_class() const {
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_session->selected_hero_id) : QJsonObject();
    const QString hero_class = Json::get_string(hero, u"hero_class");
    return hero_class.isEmpty() ? DEFAULT_CLASS : hero_class;
}

void MainMenu::_show_toast(const QString& text, bool is_connection_text) {
    _toast_is_connection_text = is_connection_text;
    if (_toast_label) {
        _toast_label->set_text(text);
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
    connect(_deck_list, &LobbyDeckList::session_expired, this, [this] { _show_toast(TEXT_SESSION_EXPIRED); });
    connect(_deck_list, &LobbyDeckList::deleted, this, &MainMenu::_on_deck_deleted);
    connect(_deck_list, &LobbyDeckList::delete_failed, this, [this](const QString& text) {
        _deck_gallery->close_details();
        _show_toast(text);
    });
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

    connect(_session, &GameSession::connection_changed, this, &MainMenu::_on_connection_changed);
    connect(_session, &GameSession::room_created, this, &MainMenu::_on_room_created);
    connect(_session, &GameSession::match_started, this, &MainMenu::_on_match_started);
    connect(_session, &GameSession::matchmaking_searching, this, &MainMenu::_on_matchmaking_searching);
    connect(_session, &GameSession::matchmaking_cancelled, this, &MainMenu::_on_matchmaking_cancelled);
    connect(_session, &GameSession::server_error, this, &MainMenu::_on_server_error);
    // Whoever writes the selection, the showcase and the summary line follow it.
    connect(_session, &GameSession::deck_selection_changed, this, &MainMenu::_update_patron_summary);

    _apply_starter_fallback();
    _refresh_deck_dropdown();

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
        _session->auto_find_match = false;
        FrameClock::instance().defer(this, [this] { _on_find_match(); });
    }
}

void MainMenu::_apply_starter_fallback() {
    if (_session->selected_deck_cards.size() == SavedDeckGallery::DECK_SIZE) {
        return;
    }
    _session->use_starter_deck(_catalogue, _selected_hero_class());
}

void MainMenu::_setup_mobile_updater() {
    UpdaterHookup::Host host;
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
        disconnect(button, &Button::pressed, nullptr, nullptr);
        button->set_text(caption);
        button->show();
        connect(button, &Button::pressed, self, [self, decision] {
            if (self && self->_updater) {
                self->_updater->open_apk_download(decision, self->_apk_update_btn);
            }
        });
    };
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
    const QImage board = _catalogue ? _catalogue->get_board_texture() : QImage();
    auto* fill = new Panel(_flat_sb(NEAR_BLACK), this);
    fill->setObjectName(QStringLiteral("backdrop"));
    StyleBoxFlat square = _flat_sb(NEAR_BLACK);
    square.set_corner_radius_all(0);
    fill->set_style_box(square);
    _background = new PictureRect(this);
    _background->set_picture(board);
    _background->set_stretch(StretchMode::KeepAspectCovered);
    _background->set_modulate(0.25, 0.25, 0.25, 1.0);
    _background->set_visible(!board.isNull());

    _hero_stage = new Control(this);
    _hero_stage->set_clip(ClipShape::Rect);
    _hero_art = new PictureRect(_hero_stage);
    _hero_art->set_stretch(StretchMode::KeepAspectCovered);

    _veil_side = _fade_rect(true, {{0.0, 0.0}, {0.30, 0.0}, {0.64, 1.0}, {1.0, 0.5}});
    add_child(_veil_side);
    _veil_bottom = nullptr;
    auto* bottom = _fade_rect(false, {{0.0, 1.0}, {0.25, 0.0}, {1.0, 0.0}});
    add_child(bottom);
    _veil_bottom = bottom;

    auto* margin = new MarginContainer(QMarginsF(28, 20, 28, 20), this);
    _page = margin;
    auto* page = BoxContainer::column(margin, 16);
    _build_top_bar(page);
    _build_body(page);

    _account_popup = new AccountPopup(_session, _mobile, this);
    connect(_account_popup, &AccountPopup::account_button_pressed, this, &MainMenu::_on_account_btn_pressed);
    _matchmaking_overlay = new MatchmakingOverlay(this);
    connect(_matchmaking_overlay, &MatchmakingOverlay::cancel_pressed, this,
            &MainMenu::_on_cancel_matchmaking_pressed);

    connect(this, &Element::resized, this, &MainMenu::_layout);
    _layout();

    _select_mode(0);
    _set_play_open(true, false);
    _refresh_account_bar();
    _start_breathing();

    // The gold button's tint pulses for the screen's lifetime, in steps of at most two colour
    // levels: a frame whose tint would look the same changes nothing and paints nothing.
    const auto get = [](Button* b) { return b->modulate(); };
    const auto set = [](Button* b, const QVector4D& tint) {
        constexpr float LEVELS = 128.0f;
        b->set_modulate(QVector4D(std::round(tint.x() * LEVELS) / LEVELS,
                                  std::round(tint.y() * LEVELS) / LEVELS,
                                  std::round(tint.z() * LEVELS) / LEVELS, tint.w()));
    };
    Tween::create(_play_btn, "pulse")
        ->set_loops()
        .value(_play_btn, get, set, QVector4D(1.12f, 1.08f, 0.98f, 1.0f), 1.4)
        .ease(Easing::SineInOut)
        .value(_play_btn, get, set, QVector4D(1, 1, 1, 1), 1.4)
        .ease(Easing::SineInOut);
}

void MainMenu::_start_breathing() {
    PictureRect* art = _hero_art;
    const auto get = [](PictureRect* e) { return e->scale().x(); };
    // The picture's edge moves by whole device pixels: a frame between two such steps would show
    // nothing new, so it changes nothing and paints nothing (about 8 repaints a second, not 60).
    const auto set = [](PictureRect* e, qreal scale) {
        const SceneTree* tree = e->tree();
        const qreal pixels = std::max(e->size().width(), e->size().height()) *
                             (tree ? tree->content_scale() * tree->device_pixel_ratio() : 1.0);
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
}

void MainMenu::_layout() {
    const QSizeF s = size();
    for (Element* child : children()) {
        if (child->objectName() == QLatin1String("backdrop")) {
            static_cast<Control*>(child)->set_rect(QRectF(QPointF(0, 0), s));
        }
    }
    _background->set_rect(QRectF(QPointF(0, 0), s));
    _hero_stage->set_rect(QRectF(0, 0, s.width() * 0.64, s.height()));
    const QSizeF stage = _hero_stage->size();
    _hero_art->set_size(stage);
    _hero_art->set_pivot(QPointF(stage.width() / 2.0, stage.height() * 0.35));
    _veil_side->set_size(s);
    _veil_bottom->set_size(s);
    static_cast<Control*>(_page)->set_rect(QRectF(QPointF(0, 0), s));
    if (_matchmaking_overlay) {
        const QSizeF o(MatchmakingOverlay::WIDTH, MatchmakingOverlay::HEIGHT);
        _matchmaking_overlay->set_rect(
            QRectF(QPointF((s.width() - o.width()) / 2.0, (s.height() - o.height()) / 2.0), o));
    }
    if (_account_popup && _account_popup->is_visible()) {
        _account_popup->set_visible(false);
        _toggle_account_popup();
    }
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
    _apk_update_btn->hide();
    bar->add_child(_apk_update_btn);

    auto* chip = new PanelContainer(_pill_sb(QColor(0x10, 0x16, 0x1A, 220), QColor(0x3A, 0x4A, 0x44)));
    chip->set_v_size_flags(SIZE_SHRINK_CENTER);
    bar->add_child(chip);
    auto* chip_row = BoxContainer::row(chip, 8);
    const bool online = _session->is_ws_connected();
    _status_dot = new Panel(_flat_sb(online ? GREEN : AMBER));
    StyleBoxFlat dot = _flat_sb(online ? GREEN : AMBER);
    dot.set_corner_radius_all(2);
    _status_dot->set_style_box(dot);
    const int dot_size = _px(10, 13);
    _status_dot->set_custom_minimum_size(QSizeF(dot_size, dot_size));
    _status_dot->set_v_size_flags(SIZE_SHRINK_CENTER);
    chip_row->add_child(_status_dot);
    _status_label = new Label(online ? GameSocket::STATUS_ONLINE : GameSocket::STATUS_CONNECTING, _fs(15));
    _status_label->set_colour(TEXT);
    _status_label->set_v_size_flags(SIZE_SHRINK_CENTER);
    chip_row->add_child(_status_label);

    _account_chip = new Button();
    _account_chip->set_font_size(_fs(15), true);
    StyleBoxFlat pill = _pill_sb(QColor(0x16, 0x1E, 0x24, 230), QColor(0x5E, 0x7A, 0x6E));
    pill.content_margin_left = pill.content_margin_right = 20;
    _account_chip->set_style_box(Button::State::Normal, pill);
    StyleBoxFlat pill_hover = pill;
    pill_hover.bg_color = pill.bg_color.lighter(140);
    _account_chip->set_style_box(Button::State::Hover, pill_hover);
    _account_chip->set_custom_minimum_size(QSizeF(0, _px(48, 64)));
    _account_chip->set_v_size_flags(SIZE_SHRINK_CENTER);
    bar->add_child(_account_chip);
    connect(_account_chip, &Button::pressed, this, &MainMenu::_toggle_account_popup);
}

void MainMenu::_build_body(BoxContainer* page) {
    auto* body = BoxContainer::row(page, 24);
    body->set_v_size_flags(SIZE_EXPAND_FILL);

    auto* left = BoxContainer::column(body, 6);
    left->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* spacer = new Control(left);
    spacer->set_v_size_flags(SIZE_EXPAND_FILL);
    _deck_kicker = new Label(QString(), _fs(15));
    _deck_kicker->set_font_size(_fs(15), true);
    _deck_kicker->set_colour(GOLD);
    left->add_child(_deck_kicker);
    _deck_name_lbl = new Label(QString(), _fs(56));
    _deck_name_lbl->set_font_size(_fs(56), true);
    _deck_name_lbl->set_colour(TEXT);
    _deck_name_lbl->set_outline(3, QColor(0, 0, 0, 180));
    _deck_name_lbl->set_autowrap(true);
    left->add_child(_deck_name_lbl);
    _deck_sub_lbl = new Label(QString(), _fs(20));
    _deck_sub_lbl->set_colour(TEXT);
    // A long hero line wraps rather than widening the page past the window.
    _deck_sub_lbl->set_autowrap(true);
    left->add_child(_deck_sub_lbl);
    _patron_summary_lbl = new Label(QString(), _fs(14));
    _patron_summary_lbl->set_colour(MUTED);
    _patron_summary_lbl->set_autowrap(true);
    left->add_child(_patron_summary_lbl);
    auto* gap = new Control(left);
    gap->set_custom_minimum_size(QSizeF(0, 10));
    _deck_gallery = new SavedDeckGallery();
    _deck_gallery->strip = true;
    left->add_child(_deck_gallery);
    connect(_deck_gallery, &SavedDeckGallery::deck_chosen, this, [this](const QJsonObject& deck) {
        _has_saved_selection = true;
        _apply_deck_meta(deck);
    });
    connect(_deck_gallery, &SavedDeckGallery::edit_requested, this,
            [this] { _leave_to(ScreenNames::DECK_STUDIO); });
    connect(_deck_gallery, &SavedDeckGallery::delete_requested, this, &MainMenu::_delete_saved_deck);

    _build_menu_column(body);
}

void MainMenu::_build_menu_column(BoxContainer* body) {
    _menu_column = new ScrollBox(body);
    _menu_column->set_horizontal(false);
    _menu_column->set_vertical(true);
    _menu_column->set_bar_mode(Qt::Vertical, ScrollBox::BarMode::Never);
    _menu_column->set_bar_mode(Qt::Horizontal, ScrollBox::BarMode::Never);
    _menu_column->set_dead_zone(ScrollBox::DEFAULT_DEAD_ZONE);
    _menu_column->set_custom_minimum_size(QSizeF(_px(460, 560), 0));
    auto* column = BoxContainer::column(_menu_column, 12);

    _play_btn = new Button(QStringLiteral("JOGAR"));
    _play_btn->set_font_size(_fs(40), true);
    _play_btn->set_custom_minimum_size(QSizeF(0, _px(92, 104)));
    _play_btn->set_pass_drags(true);
    _gold_button(_play_btn);
    column->add_child(_play_btn);
    connect(_play_btn, &Button::pressed, this, [this] { _set_play_open(!_play_panel->is_visible(), true); });

    _build_play_panel(column);

    auto menu_button = [this, column](const QString& caption, const QString& hint) {
        auto* button = new Button(caption);
        button->set_font_size(_fs(20), true);
        button->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->set_custom_minimum_size(QSizeF(0, _px(68, 88)));
        button->set_pass_drags(true);
        _make_button(button, QColor(0x14, 0x1C, 0x22, 235), QColor(0x3E, 0x52, 0x4A));
        auto* hint_lbl = new Label(hint, _fs(13), button);
        hint_lbl->set_colour(MUTED);
        hint_lbl->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(button, &Element::resized, hint_lbl,
                [button, hint_lbl] { hint_lbl->set_rect(button->rect().adjusted(0, 0, -18, 0)); });
        column->add_child(button);
        return button;
    };
    _story_btn = menu_button(QStringLiteral("Modo História"), QStringLiteral("Seasons 1 e 2"));
    connect(_story_btn, &Button::pressed, this, [this] { _leave_to(ScreenNames::STORY); });
    _collection_btn =
        menu_button(QStringLiteral("Coleção & Baralhos"), QStringLiteral("Montar, editar e importar"));
    connect(_collection_btn, &Button::pressed, this, [this] { _leave_to(ScreenNames::DECK_STUDIO); });

    _toast_label = new Label(QString(), _fs(15));
    _toast_label->set_colour(TEXT);
    _toast_label->set_autowrap(true);
    _toast_label->set_custom_minimum_size(QSizeF(0, 36));
    column->add_child(_toast_label);
}

void MainMenu::_build_play_panel(BoxContainer* column) {
    _play_panel = BoxContainer::column(column, 10);
    auto* tabs = BoxContainer::row(_play_panel, 6);
    _tab_group = new ButtonGroup(this);
    for (int i = 0; i < MODE_NAMES.size(); ++i) {
        auto* tab = new Button(MODE_NAMES[i]);
        tab->set_font_size(_fs(15), true);
        tab->set_toggle_mode(true);
        tab->set_group(_tab_group);
        tab->set_h_size_flags(SIZE_EXPAND_FILL);
        tab->set_custom_minimum_size(QSizeF(0, _px(46, 62)));
        tab->set_pass_drags(true);
        tab->set_style_box(Button::State::Normal, _flat_sb(QColor(0x18, 0x20, 0x26, 230)));
        tab->set_style_box(Button::State::Hover, _flat_sb(QColor(0x22, 0x2E, 0x36, 240)));
        tab->set_style_box(Button::State::Pressed, _flat_sb(QColor(0x2E, 0x6A, 0x52)));
        tabs->add_child(tab);
        _mode_tabs << tab;
        connect(tab, &Button::pressed, this, [this, i] { _select_mode(i); });
    }

    auto mode_box = [this]() {
        auto* box = new PanelContainer(_panel_sb(QColor(0x10, 0x16, 0x1A, 230), QColor(0x2E, 0x3C, 0x36)));
        _play_panel->add_child(box);
        auto* inner = BoxContainer::column(box, 10);
        _mode_boxes << box;
        return inner;
    };
    auto action_button = [this](const QString& caption, int font, int height) {
        auto* button = new Button(caption);
        button->set_font_size(_fs(font), true);
        button->set_custom_minimum_size(QSizeF(0, height));
        button->set_pass_drags(true);
        _make_button(button, QColor(0x1E, 0x5A, 0x44), QColor(0x4C, 0xE0, 0x9E));
        return button;
    };

    BoxContainer* pve = mode_box();
    auto* caption = new Label(QStringLiteral("Oponente da IA e sinergia do deck:"), _fs(15));
    caption->set_colour(MUTED);
    pve->add_child(caption);
    _opp_option = new DropDown();
    _opp_deck_option = new DropDown();
    for (DropDown* drop : {_opp_option, _opp_deck_option}) {
        drop->set_font_size(_fs(15));
        drop->set_custom_minimum_size(QSizeF(0, _px(44, 58)));
        drop->set_clip(ClipShape::Rect);
        pve->add_child(drop);
    }
    _build_opponent_dropdown();
    _pve_btn = action_button(QStringLiteral("BATALHAR CONTRA A IA"), 19, _px(58, 76));
    pve->add_child(_pve_btn);
    connect(_pve_btn, &Button::pressed, this, &MainMenu::_on_play_pve);

    BoxContainer* online = mode_box();
    auto* online_text = new Label(
        QStringLiteral("Partida em tempo real contra outro jogador, com o baralho equipado."), _fs(15));
    online_text->set_colour(MUTED);
    online_text->set_autowrap(true);
    online->add_child(online_text);
    _find_btn = action_button(QStringLiteral("BUSCAR PARTIDA ONLINE"), 19, _px(58, 76));
    online->add_child(_find_btn);
    connect(_find_btn, &Button::pressed, this, &MainMenu::_on_find_match);

    BoxContainer* room = mode_box();
    _create_room_btn = action_button(QStringLiteral("CRIAR SALA PRIVADA"), 17, _px(54, 72));
    room->add_child(_create_room_btn);
    connect(_create_room_btn, &Button::pressed, this, &MainMenu::_on_create_pvp);
    auto* room_row = BoxContainer::row(room, 10);
    _room_code_edit = new TextField();
    _room_code_edit->set_placeholder(QStringLiteral("CÓDIGO DA SALA"));
    _room_code_edit->set_max_length(ROOM_CODE_LENGTH);
    _room_code_edit->set_font_size(_fs(17));
    _room_code_edit->set_custom_minimum_size(QSizeF(0, _px(50, 66)));
    _room_code_edit->set_h_size_flags(SIZE_EXPAND_FILL);
    room_row->add_child(_room_code_edit);
    _join_room_btn = action_button(QStringLiteral("Entrar"), 16, _px(50, 66));
    _join_room_btn->set_custom_minimum_size(QSizeF(_px(120, 150), _px(50, 66)));
    room_row->add_child(_join_room_btn);
    connect(_join_room_btn, &Button::pressed, this, &MainMenu::_on_join_pvp);
    connect(_room_code_edit, &TextField::text_submitted, this, [this](const QString&) { _on_join_pvp(); });
}

void MainMenu::_build_opponent_dropdown() {
    _opp_option->clear();
    _opp_option->add_item(QStringLiteral("Herói Aleatório"), -1, QString());
    int selected = 0;
    if (_catalogue) {
        for (const QJsonObject& hero : _catalogue->all_heroes()) {
            const QString id = Json::get_string(hero, u"id");
            const int index = _opp_option->add_item(Json::get_string(hero, u"name"), -1, id);
            if (!id.isEmpty() && id == _session->selected_opponent_hero_id) {
                selected = index;
            }
        }
    }
    _opp_option->select(selected);
    connect(_opp_option, &DropDown::item_selected, this, [this](int, const QVariant& data) {
        _session->update_deck_selection(
            [&data](DeckSelection& selection) { selection.selected_opponent_hero_id = data.toString(); });
        _refresh_opponent_deck_dropdown();
    });
    connect(_opp_deck_option, &DropDown::item_selected, this, [this](int, const QVariant& data) {
        _session->update_deck_selection(
            [&data](DeckSelection& selection) { selection.selected_opponent_deck_index = data.toInt(); });
    });
    _refresh_opponent_deck_dropdown();
}

void MainMenu::_refresh_opponent_deck_dropdown() {
    const int remembered = _session->selected_opponent_deck_index;
    _opp_deck_option->clear();
    const auto items = opponent_deck_items(_catalogue, _session->selected_opponent_hero_id);
    int selected = 0;
    for (int i = 0; i < items.size(); ++i) {
        _opp_deck_option->add_item(items[i].first, -1, items[i].second);
        if (items[i].second == remembered) {
            selected = i;
        }
    }
    _opp_deck_option->select(selected);
    const int index = items.isEmpty() ? -1 : items[selected].second;
    _session->update_deck_selection(
        [index](DeckSelection& selection) { selection.selected_opponent_deck_index = index; });
}

void MainMenu::_refresh_account_bar() {
    _account_popup->refresh();
    _account_chip->set_text(AccountPopup::texts_for(*_session).chip);
}

// Controls.

void MainMenu::_toggle_account_popup() {
    _account_popup->toggle_below(
        QRectF(to_local(_account_chip->to_global(_account_chip->rect().topLeft())), _account_chip->size()));
}

void MainMenu::_on_account_btn_pressed() {
    if (is_searching()) {
        _session->cancel_matchmaking();
    }
    _session->logout();
    _change_screen(ScreenNames::ACCOUNT);
}

void MainMenu::_set_play_open(bool open, bool animate) {
    _play_panel->set_visible(open);
    if (Tween* running = Tween::find(_play_panel, "open")) {
        running->kill();
    }
    _play_panel->set_opacity(1.0);
    _play_panel->set_scale(QPointF(1, 1));
    if (!open || !animate) {
        return;
    }
    _play_panel->set_pivot(QPointF(_play_panel->size().width() / 2.0, 0));
    _play_panel->set_opacity(0.0);
    _play_panel->set_scale(QPointF(1.0, 0.92));
    Tween* tween = Tween::create(_play_panel, "open");
    tween->property(_play_panel, "opacity", 1.0, 0.22).ease(Easing::CubicOut);
    tween->parallel().property(_play_panel, "scale", QPointF(1, 1), 0.22).ease(Easing::CubicOut);
}

void MainMenu::_select_mode(int index) {
    if (index < 0 || index >= _mode_boxes.size()) {
        return;
    }
    _play_mode = index;
    for (int i = 0; i < _mode_boxes.size(); ++i) {
        _mode_boxes[i]->set_visible(i == index);
    }
    _mode_tabs[index]->set_on(true);
}

void MainMenu::_leave_to(const QString& screen) {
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
    _refresh_deck_dropdown();
    _play_gate->on_list_arrived();
}

void MainMenu::_refresh_deck_dropdown() {
    _deck_gallery->set_decks(_deck_list->decks(), _session->selected_deck_id);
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
    const QString previous_class = _selected_hero_class();
    _session->update_deck_selection(
        [&](DeckSelection& selection) { selection.equip_deck(deck, _catalogue); });
    _update_patron_summary();
    if (!deck_class.isEmpty() && deck_class != previous_class) {
        FrameClock::instance().defer(this, [this] { _refresh_deck_dropdown(); });
    }
}

void MainMenu::_delete_saved_deck(const QJsonObject& deck) {
    _deck_list->delete_deck(deck);
}

void MainMenu::_on_deck_deleted(const QString& deck_id) {
    _deck_gallery->close_details();
    if (deck_id == _session->selected_deck_id) {
        _session->update_deck_selection([](DeckSelection& selection) { selection.selected_deck_id.clear(); });
        _has_saved_selection = false;
    }
    _show_toast(LobbyDeckList::TEXT_DELETED);
    _fetch_decks_from_server();
}

void MainMenu::_update_patron_summary() {
    _refresh_showcase();
    if (!_has_saved_selection) {
        _patron_summary_lbl->set_text(QString());
        return;
    }
    _patron_summary_lbl->set_text(summary_text(_catalogue, _session->selected_hero_id,
                                               _session->selected_deck_cards, _session->selected_orixa_id,
                                               _session->selected_has_conde_quest));
}

void MainMenu::_refresh_showcase() {
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_session->selected_hero_id) : QJsonObject();
    const QString art_key = Json::get_string(hero, u"art_key");
    if (!_has_shown_art || art_key != _shown_art_key) {
        _has_shown_art = true;
        _shown_art_key = art_key;
        _hero_art->set_picture(_catalogue ? _catalogue->get_hero_texture(art_key) : QImage());
        if (is_in_scene()) {
            _hero_art->set_opacity(0.0);
            _hero_art->set_x(-40);
            Tween* tween = Tween::create(this, "hero_swap");
            tween->property(_hero_art, "opacity", 1.0, 0.45).ease(Easing::CubicOut);
            tween->parallel().property(_hero_art, "x", 0.0, 0.55).ease(Easing::CubicOut);
        }
    }
    if (!_has_saved_selection) {
        _deck_kicker->set_text(QStringLiteral("NENHUM BARALHO EQUIPADO"));
        _deck_name_lbl->set_text(QStringLiteral("Escolha um baralho"));
        _deck_sub_lbl->set_text(QStringLiteral("Toque num dos seus baralhos abaixo para equipar."));
        _patron_summary_lbl->set_text(QString());
        return;
    }
    _deck_kicker->set_text(QStringLiteral("BARALHO EQUIPADO"));
    const QString name = _session->selected_deck_name;
    _deck_name_lbl->set_text(name.isEmpty() ? QStringLiteral("Baralho") : name);
    _deck_sub_lbl->set_text(hero_line(_catalogue, _session->selected_hero_id, _session->selected_orixa_id,
                                      _session->selected_has_conde_quest));
}

QString MainMenu::hero_line(const CardDatabase* catalogue, const QString& hero_id, const QString& orixa_id,
                            bool has_conde) {
    const QJsonObject hero = catalogue ? catalogue->get_hero(hero_id) : QJsonObject();
    const QString hero_name = Json::get_string(hero, u"name");
    QStringList pieces{hero_name.isEmpty() ? QStringLiteral("Herói") : hero_name};
    if (!orixa_id.isEmpty()) {
        const QJsonObject patron = catalogue ? catalogue->get_card(orixa_id) : QJsonObject();
        pieces << QStringLiteral("Patrono: ") + cut_before_comma(Json::get_string(patron, u"name"));
    }
    if (has_conde) {
        pieces << QStringLiteral("com O Conde");
    }
    return pieces.join(SEPARATOR);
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
    if (_play_gate->take_room_code(_room_code_edit->text())) {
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
    _end_search_display();
    _session->cancel_matchmaking();
    _show_toast(QStringLiteral("Busca de partida cancelada."));
}

// Notifications of the session.

void MainMenu::_on_connection_changed(bool connected, const QString& status) {
    _status_label->set_text(status);
    StyleBoxFlat dot = _status_dot->style_box();
    dot.bg_color = connected ? GREEN : AMBER;
    _status_dot->set_style_box(dot);
    if (!connected) {
        return;
    }
    // Only the lobby's own waiting text goes: a refusal, a room code or an update line stays.
    if (_toast_is_connection_text) {
        _show_toast(QString());
    }
    if (!_deck_list->is_loaded()) {
        _fetch_decks_from_server();
    }
    _play_gate->on_connected();
}

void MainMenu::_on_room_created(const QString& code, const QString& message) {
    _show_toast(QStringLiteral("%1 (Compartilhe o código: %2)").arg(message, code));
}

void MainMenu::_on_match_started(const QJsonObject&) {
    _end_search_display();
    _change_screen(ScreenNames::MATCH);
}

void MainMenu::_on_server_error(const QString& message) {
    _end_search_display();
    _show_toast(QStringLiteral("Erro: ") + message);
}

void MainMenu::_on_matchmaking_searching(int queue_size, const QString& message) {
    _show_matchmaking_searching(queue_size, message);
}

void MainMenu::_on_matchmaking_cancelled() {
    _end_search_display();
}
