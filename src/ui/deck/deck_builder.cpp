#include "ui/deck/deck_builder.h"

#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "core/game_session.h"
#include "core/saved_decks_api.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/center_container.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/controls/scroll_bar.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_area.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/screen_http_request.h"
#include "platform/services.h"
#include "ui/board/card/card_ui.h"
#include "ui/deck/deck_code_codec.h"
#include "ui/deck/deck_collection_grid.h"
#include "ui/deck/deck_mana_curve.h"
#include "ui/deck/orixa_picker_modal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSet>
#include <algorithm>

namespace {
const QColor TEXT(0xe3, 0xe9, 0xd8);
const QColor MUTED(0xA5, 0xB0, 0xA8);
const QColor GOLD(0xE6, 0xC8, 0x7A);
const QColor COMPLETE(0x7B, 0xFF, 0x95);
const QColor INCOMPLETE(0xFF, 0xD1, 0x66);
const QColor TEAL_FILL(0x19, 0x3c, 0x43);
const QColor TEAL_BORDER(0x3c, 0x7c, 0x83);
const QColor BROWN_FILL(0x76, 0x5c, 0x30);
const QColor BROWN_BORDER(0xd3, 0xb6, 0x79);
const QColor BUTTON_FILL(0x1f, 0x47, 0x44);
const QColor BUTTON_BORDER(0x6f, 0x9c, 0x86);
const QColor GOLD_FILL(0x8a, 0x64, 0x22);
const QColor GOLD_BORDER(0xe8, 0xc8, 0x7a);
const QColor RED_FILL(0x5a, 0x22, 0x22);
const QColor RED_BORDER(0xc0, 0x5a, 0x5a);
const QSizeF PHONE_SLOT(207, 290);
constexpr qreal PHONE_FACE_SCALE = 1.15;

QColor towards_white(const QColor& c, qreal amount) {
    auto lift = [amount](int v) { return qRound(v + (255 - v) * amount); };
    return QColor(lift(c.red()), lift(c.green()), lift(c.blue()), c.alpha());
}

QColor scaled(const QColor& c, qreal factor) {
    return QColor(qRound(c.red() * factor), qRound(c.green() * factor), qRound(c.blue() * factor), c.alpha());
}
} // namespace

DeckBuilder::DeckBuilder(ScreenHost* host, Element* parent) : Control(parent), _host(host) {
    setObjectName(SCREEN_NAME);
    set_pointer_mode(PointerMode::Ignore);
}

DeckBuilder::~DeckBuilder() = default;

void DeckBuilder::register_screen(ScreenHost& host) {
    QPointer<ScreenHost> guard(&host);
    host.register_screen(SCREEN_NAME, [guard]() -> Element* { return new DeckBuilder(guard.data()); });
}

QJsonObject DeckBuilder::_to_card_ui_data(const QJsonObject& card) {
    QJsonObject data = card;
    data[QStringLiteral("base_cost")] = Json::get_int(card, u"cost");
    data[QStringLiteral("base_attack")] = Json::get_int(card, u"attack");
    const int health = Json::get_int(card, u"health");
    data[QStringLiteral("base_health")] = health;
    data[QStringLiteral("max_health")] = health;
    const QString id = Json::get_string(card, u"id");
    data[QStringLiteral("art_key")] =
        card.contains(QLatin1String("art_key")) ? Json::get_string(card, u"art_key") : id;
    return data;
}

// Look.

StyleBoxFlat DeckBuilder::_sb(const QColor& fill, const QColor& border) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = border;
    box.set_border_width_all(2);
    box.set_corner_radius_all(10);
    box.content_margin_left = box.content_margin_right = 12;
    box.content_margin_top = box.content_margin_bottom = 10;
    return box;
}

Button* DeckBuilder::_btn(const QString& text, const QColor& fill, const QColor& border, int font_size,
                          int min_height) {
    auto* button = new Button(text);
    button->set_font_size(font_size, true);
    auto box = [](const QColor& f, const QColor& b) {
        StyleBoxFlat s;
        s.bg_color = f;
        s.border_color = b;
        s.set_border_width_all(2);
        s.set_corner_radius_all(8);
        s.content_margin_left = s.content_margin_right = 10;
        s.content_margin_top = s.content_margin_bottom = 4;
        return s;
    };
    button->set_style_box(Button::State::Normal, box(fill, border));
    button->set_style_box(Button::State::Hover, box(towards_white(fill, 0.15), border));
    button->set_style_box(Button::State::Pressed, box(scaled(fill, 0.8), border));
    button->set_style_box(Button::State::Disabled, box(scaled(fill, 0.75), scaled(border, 0.6)));
    button->set_style_box(Button::State::Focused, box(fill, border));
    for (auto state :
         {Button::State::Normal, Button::State::Hover, Button::State::Pressed, Button::State::Focused}) {
        button->set_font_colour(state, QColor(0xFF, 0xF6, 0xE5));
    }
    button->set_font_colour(Button::State::Disabled, QColor(0x7f, 0x98, 0x8c));
    button->set_custom_minimum_size(QSizeF(0, min_height));
    return button;
}

Label* DeckBuilder::_studio_label(const QString& text, int size, const QColor& colour) {
    auto* label = new Label(text, size);
    label->set_colour(colour);
    return label;
}

// Entering.

void DeckBuilder::on_enter_screen() {
    Control::on_enter_screen();
    if (!_entered) {
        _entered = true;
        _enter();
    }
}

void DeckBuilder::_enter() {
    _session = Services::get_as<GameSession>(GameSession::SERVICE_NAME);
    _catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    if (!_session) {
        return; // no deck to edit without the session's selection
    }
    _active_hero_id = _session->selected_hero_id;
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_active_hero_id) : QJsonObject();
    _active_hero_class = Json::get_string(hero, u"hero_class", DEFAULT_CLASS);
    if (_active_hero_class.isEmpty()) {
        _active_hero_class = DEFAULT_CLASS;
    }
    _active_orixa_id = _session->selected_orixa_id;
    _has_conde_quest = _session->selected_has_conde_quest;
    _deck_dirty = _session->selected_deck_dirty;
    const QString deck_id = _session->selected_deck_id;
    if (!deck_id.isEmpty() && !deck_id.startsWith(STARTER_PREFIX)) {
        _editing_deck_id = deck_id;
    }
    if (!_session->selected_deck_cards.isEmpty()) {
        _deck_cards = _session->selected_deck_cards;
    } else {
        _load_class_starter();
    }

    _mobile = Control::is_phone_layout();
    _build_ui();
    _deck_name_edit->set_text(_session->selected_deck_name.isEmpty()
                                  ? QStringLiteral("Meu Baralho ") + _hero_name()
                                  : _session->selected_deck_name);

    _sync_patron_controls();
    _update_edit_buttons();
    _refresh_collection();
    _refresh_deck_sidebar();
    _populate_saved_deck_dropdown();
    _fetch_saved_decks();

    connect(_session, &GameSession::campaign_progress_changed, this, [this] {
        _refresh_collection();
        _refresh_deck_sidebar();
    });
    _session->refresh_campaign_progress();
}

void DeckBuilder::_load_class_starter() {
    _deck_cards = _catalogue ? _catalogue->get_starter_deck_cards(_active_hero_class) : QStringList();
    _active_orixa_id = _catalogue ? _catalogue->get_starter_deck_orixa(_active_hero_class) : QString();
    _has_conde_quest = _catalogue && _catalogue->get_starter_deck_has_conde(_active_hero_class);
}

QString DeckBuilder::_hero_name() const {
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_active_hero_id) : QJsonObject();
    return Json::get_string(hero, u"name");
}

void DeckBuilder::_show_toast(const QString& text) {
    if (_toast_lbl) {
        _toast_lbl->set_text(text);
    }
}

void DeckBuilder::_leave() {
    if (_host) {
        _host->change_screen(LOBBY_SCREEN);
    }
}

// Element tree.

void DeckBuilder::_build_ui() {
    _background = new PictureRect(this);
    _background->set_picture(_catalogue ? _catalogue->get_board_texture() : QImage());
    _background->set_stretch(StretchMode::KeepAspectCovered);
    _background->set_modulate(0.2, 0.26, 0.25, 1.0);

    auto* margin = new MarginContainer(QMarginsF(20, 14, 20, 14), this);
    _page = margin;
    auto* page = BoxContainer::column(margin, 10);
    _build_header(page);
    auto* body = BoxContainer::row(page, 16);
    body->set_v_size_flags(SIZE_EXPAND_FILL);
    _build_collection_column(body);
    _build_side_panel(body);

    _orixa_picker = new OrixaPickerModal();
    add_child(_orixa_picker, QStringLiteral("OrixaPicker"));
    connect(_orixa_picker, &OrixaPickerModal::orixa_chosen, this, &DeckBuilder::_on_orixa_chosen);
    _build_paste_code_modal();
    _build_deck_hover_popup();
    _configure_android_scroll(_collection_scroll);
    _configure_android_scroll(_deck_scroll);
    _apply_studio_theme();

    connect(this, &Element::resized, this, &DeckBuilder::_layout);
    // What the page needs changes with its content (a longer message, the delete button shown).
    connect(_page, &Control::minimum_size_changed, this, &DeckBuilder::_queue_layout);
    _layout();
}

void DeckBuilder::_queue_layout() {
    if (_layout_queued) {
        return;
    }
    _layout_queued = true;
    FrameClock::instance().defer(this, [this] { _layout(); });
}

void DeckBuilder::_layout() {
    _layout_queued = false;
    const QSizeF window = size();
    _background->set_rect(QRectF(QPointF(0, 0), window));
    // The page follows the window; a window smaller than the page's fixed sizes shows the whole
    // page shrunk evenly, so nothing of it is ever outside the window.
    const QSizeF need = _page->minimum_size();
    const qreal scale = std::clamp(std::min(window.width() / std::max(need.width(), 1.0),
                                            window.height() / std::max(need.height(), 1.0)),
                                   0.05, 1.0);
    _page->set_scale(scale);
    _page->set_rect(QRectF(QPointF(0, 0), window / scale));
}

void DeckBuilder::_build_header(BoxContainer* page) {
    auto* header = BoxContainer::row(page, 14);
    _back_btn = _btn(QStringLiteral("← Voltar"), BUTTON_FILL, BUTTON_BORDER, 15, 44);
    _back_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    header->add_child(_back_btn);
    connect(_back_btn, &Button::pressed, this, &DeckBuilder::_on_back_pressed);

    auto* titles = BoxContainer::column(header, 2);
    titles->set_h_size_flags(SIZE_EXPAND_FILL);
    Label* title = _studio_label(QStringLiteral("OFICINA DE BARALHOS"), 30, GOLD);
    title->set_font_size(30, true);
    titles->add_child(title);
    titles->add_child(
        _studio_label(QStringLiteral("Encontre suas combinações. Dê forma à sua estratégia."), 14, MUTED));

    _paste_site_btn = _btn(QStringLiteral("COLAR CÓDIGO DO SITE"), GOLD_FILL, GOLD_BORDER, _mobile ? 20 : 18,
                           _mobile ? 64 : 52);
    _paste_site_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    header->add_child(_paste_site_btn);
    connect(_paste_site_btn, &Button::pressed, this, &DeckBuilder::_on_paste_deck_pressed);

    _hero_option = new DropDown(header);
    _hero_option->set_custom_minimum_size(QSizeF(260, 44));
    _hero_option->set_v_size_flags(SIZE_SHRINK_CENTER);
    if (_catalogue) {
        for (const QJsonObject& hero : _catalogue->all_heroes()) {
            const QString id = Json::get_string(hero, u"id");
            const int index = _hero_option->add_item(Json::get_string(hero, u"name"), -1, id);
            if (id == _active_hero_id) {
                _hero_option->select(index);
            }
        }
    }
    connect(_hero_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_hero_changed(index); });
}

void DeckBuilder::_build_collection_column(BoxContainer* body) {
    auto* column = BoxContainer::column(body, 8);
    column->set_h_size_flags(SIZE_EXPAND_FILL);

    _search_edit = new TextField(column);
    _search_edit->set_placeholder(QStringLiteral("Buscar nome, efeito ou tribo…"));
    _search_edit->set_custom_minimum_size(QSizeF(0, 40));
    connect(_search_edit, &TextField::text_changed, this, &DeckBuilder::_on_search_changed);

    auto* filters = BoxContainer::row(column, 8);
    _collection_option = new DropDown(filters);
    _collection_option->set_h_size_flags(SIZE_EXPAND_FILL);
    _collection_option->set_custom_minimum_size(QSizeF(0, 40));
    for (const auto& [label, key] : DeckCollectionQuery::collections()) {
        _collection_option->add_item(label, -1, key);
    }
    _collection_option->select(0);
    connect(_collection_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_collection_filter_picked(index); });
    _type_option = new DropDown(filters);
    _type_option->set_h_size_flags(SIZE_EXPAND_FILL);
    _type_option->set_custom_minimum_size(QSizeF(0, 40));
    for (const auto& [label, key] : DeckCollectionQuery::types()) {
        _type_option->add_item(label, -1, key);
    }
    _type_option->select(0);
    connect(_type_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_type_filter_picked(index); });

    auto* mana_row = BoxContainer::row(column, 6);
    Label* mana = _studio_label(QStringLiteral("MANA"), 14, GOLD);
    mana->set_font_size(14, true);
    mana->set_v_size_flags(SIZE_SHRINK_CENTER);
    mana_row->add_child(mana);
    const QStringList captions = {QStringLiteral("Todas"), QStringLiteral("0"), QStringLiteral("1"),
                                  QStringLiteral("2"),     QStringLiteral("3"), QStringLiteral("4"),
                                  QStringLiteral("5"),     QStringLiteral("6+")};
    for (int i = 0; i < captions.size(); ++i) {
        Button* button = _btn(captions[i], TEAL_FILL, TEAL_BORDER, 14, 36);
        button->set_custom_minimum_size(QSizeF(52, 36));
        mana_row->add_child(button);
        _mana_buttons << button;
        const int value = i - 1;
        connect(button, &Button::pressed, this, [this, value] { _choose_mana(value); });
    }
    auto* gap = new Control(mana_row);
    gap->set_h_size_flags(SIZE_EXPAND_FILL);
    _clear_filters_btn = _btn(QStringLiteral("Limpar filtros"), BUTTON_FILL, BUTTON_BORDER, 13, 36);
    mana_row->add_child(_clear_filters_btn);
    connect(_clear_filters_btn, &Button::pressed, this, &DeckBuilder::_clear_filters);

    auto* page_row = BoxContainer::row(column, 8);
    _page_summary_lbl = _studio_label(QStringLiteral("Coleção"), 15, TEXT);
    _page_summary_lbl->set_h_size_flags(SIZE_EXPAND_FILL);
    _page_summary_lbl->set_v_size_flags(SIZE_SHRINK_CENTER);
    page_row->add_child(_page_summary_lbl);
    _prev_page_btn = _btn(QStringLiteral("‹ Anterior"), BUTTON_FILL, BUTTON_BORDER);
    page_row->add_child(_prev_page_btn);
    connect(_prev_page_btn, &Button::pressed, this, [this] { _turn_page(-1); });
    _next_page_btn = _btn(QStringLiteral("Próxima ›"), BUTTON_FILL, BUTTON_BORDER);
    page_row->add_child(_next_page_btn);
    connect(_next_page_btn, &Button::pressed, this, [this] { _turn_page(1); });

    _collection_scroll = new ScrollBox(column);
    _collection_scroll->set_horizontal(false);
    _collection_scroll->set_vertical(true);
    _collection_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _collection_grid = new DeckCollectionGrid(_mobile ? 5 : 6, _collection_scroll);
    _collection_grid->set_separation(12, 14);
    connect(_collection_scroll, &Element::resized, this,
            [this] { _collection_grid->set_columns(_grid_columns_for(_collection_scroll->size().width())); });

    column->add_child(_studio_label(
        QStringLiteral("Toque para adicionar · Segure uma carta para ler os detalhes"), 13, MUTED));
}

void DeckBuilder::_build_side_panel(BoxContainer* body) {
    _side_panel = new PanelContainer(_sb(QColor(0x10, 0x24, 0x25), QColor(0x9d, 0x84, 0x55)), body);
    _side_panel->set_custom_minimum_size(QSizeF(_mobile ? 570 : 510, 0));
    auto* column = BoxContainer::column(_side_panel, 6);

    Label* heading = _studio_label(QStringLiteral("SEU BARALHO"), 18, GOLD);
    heading->set_font_size(18, true);
    column->add_child(heading);

    auto* name_row = BoxContainer::row(column, 8);
    _deck_name_edit = new TextField(name_row);
    _deck_name_edit->set_placeholder(QStringLiteral("Dê um nome ao baralho"));
    _deck_name_edit->set_h_size_flags(SIZE_EXPAND_FILL);
    _deck_name_edit->set_custom_minimum_size(QSizeF(0, 38));
    _saved_deck_option = new DropDown(name_row);
    _saved_deck_option->set_h_size_flags(SIZE_EXPAND_FILL);
    _saved_deck_option->set_custom_minimum_size(QSizeF(0, 38));
    connect(_saved_deck_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_saved_deck_picked(index); });

    _count_lbl = _studio_label(QStringLiteral("0 / 30 cartas"), 16, TEXT);
    _count_lbl->set_font_size(16, true);
    column->add_child(_count_lbl);
    _count_bar = new ProgressBar(column);
    _count_bar->set_range(0, DECK_SIZE);
    _count_bar->set_custom_minimum_size(QSizeF(0, 6));

    _mana_curve = new DeckManaCurve(column);
    connect(_mana_curve, &DeckManaCurve::mana_selected, this, &DeckBuilder::_choose_mana);

    _composition_lbl = _studio_label(QString(), 13, MUTED);
    column->add_child(_composition_lbl);

    auto* patron_row = BoxContainer::row(column, 8);
    _orixa_option = new DropDown(patron_row);
    _orixa_option->set_h_size_flags(SIZE_EXPAND_FILL);
    _orixa_option->set_custom_minimum_size(QSizeF(0, 38));
    _orixa_option->add_item(NO_PATRON_ENTRY, -1, QString());
    if (_catalogue) {
        for (const QJsonObject& patron : _catalogue->get_all_orixas()) {
            _orixa_option->add_item(Json::get_string(patron, u"name"), -1, Json::get_string(patron, u"id"));
        }
    }
    connect(_orixa_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_orixa_option_picked(index); });
    _view_patrons_btn = _btn(VIEW_PATRONS, GOLD_FILL, GOLD_BORDER, 13, 38);
    patron_row->add_child(_view_patrons_btn);
    connect(_view_patrons_btn, &Button::pressed, this, &DeckBuilder::_on_view_patrons_pressed);

    _extras_lbl = _studio_label(QString(), 13, MUTED);
    _extras_lbl->set_autowrap(true);
    column->add_child(_extras_lbl);

    _deck_scroll = new ScrollBox(column);
    _deck_scroll->set_horizontal(false);
    _deck_scroll->set_vertical(true);
    _deck_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _deck_scroll->set_custom_minimum_size(QSizeF(0, 120));
    _deck_list = BoxContainer::column(_deck_scroll, 4);

    auto* tools = BoxContainer::row(column, 6);
    _starter_btn = _btn(QStringLiteral("Inicial"), BUTTON_FILL, BUTTON_BORDER);
    _iroko_btn = _btn(QStringLiteral("Irokô"), BUTTON_FILL, BUTTON_BORDER);
    _import_btn = _btn(QStringLiteral("Importar"), BUTTON_FILL, BUTTON_BORDER);
    _copy_btn = _btn(QStringLiteral("Copiar"), BUTTON_FILL, BUTTON_BORDER);
    for (Button* button : {_starter_btn, _iroko_btn, _import_btn, _copy_btn}) {
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        tools->add_child(button);
    }
    connect(_starter_btn, &Button::pressed, this, &DeckBuilder::_load_starter_studio);
    connect(_iroko_btn, &Button::pressed, this, &DeckBuilder::_load_iroko_studio);
    connect(_import_btn, &Button::pressed, this, &DeckBuilder::_on_paste_deck_pressed);
    connect(_copy_btn, &Button::pressed, this, &DeckBuilder::_on_copy_deck_code_pressed);

    auto* edits = BoxContainer::row(column, 6);
    _undo_btn = _btn(QStringLiteral("↶ Desfazer"), BUTTON_FILL, BUTTON_BORDER);
    _clear_deck_btn = _btn(QStringLiteral("Limpar baralho"), BUTTON_FILL, BUTTON_BORDER);
    for (Button* button : {_undo_btn, _clear_deck_btn}) {
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        edits->add_child(button);
    }
    connect(_undo_btn, &Button::pressed, this, &DeckBuilder::_undo_deck_edit);
    connect(_clear_deck_btn, &Button::pressed, this, &DeckBuilder::_clear_deck);

    auto* saves = BoxContainer::row(column, 6);
    _save_btn = _btn(QStringLiteral("SALVAR BARALHO"), GOLD_FILL, GOLD_BORDER, 15, 42);
    _save_btn->set_h_size_flags(SIZE_EXPAND_FILL);
    _save_btn->set_stretch_ratio(2.0);
    saves->add_child(_save_btn);
    _save_copy_btn = _btn(QStringLiteral("Salvar cópia"), BUTTON_FILL, BUTTON_BORDER, 13, 42);
    _save_copy_btn->set_h_size_flags(SIZE_EXPAND_FILL);
    saves->add_child(_save_copy_btn);
    connect(_save_btn, &Button::pressed, this, [this] { _on_save_deck_pressed(false); });
    connect(_save_copy_btn, &Button::pressed, this, [this] { _on_save_deck_pressed(true); });

    _delete_btn = _btn(QStringLiteral("Excluir"), RED_FILL, RED_BORDER);
    column->add_child(_delete_btn);
    connect(_delete_btn, &Button::pressed, this, &DeckBuilder::_on_delete_deck_pressed);
    _select_btn = _btn(QStringLiteral("VOLTAR À SELEÇÃO  →"), GOLD_FILL, GOLD_BORDER, 15, 44);
    _select_btn->set_tooltip_text(
        QStringLiteral("Salve o baralho antes de jogar. Somente os baralhos salvos aparecem na seleção."));
    column->add_child(_select_btn);
    connect(_select_btn, &Button::pressed, this, &DeckBuilder::_on_back_pressed);

    _toast_lbl = _studio_label(QString(), 14, QColor(0xFF, 0xE8, 0xB0));
    _toast_lbl->set_autowrap(true);
    column->add_child(_toast_lbl);
}

// Collection.

DeckCollectionQuery DeckBuilder::_query() const {
    DeckCollectionQuery query;
    query.hero_class = _active_hero_class;
    query.class_filter = _class_filter;
    query.type_filter = _type_filter;
    query.mana_filter = _mana_filter;
    query.search_query = _search_query;
    return query;
}

int DeckBuilder::_grid_columns_for(qreal width) const {
    const int per = _mobile ? 220 : 192;
    const int most = _mobile ? 5 : 6;
    return std::clamp(int((width + 12) / per), 1, most);
}

void DeckBuilder::_restyle_mana_buttons() {
    for (int i = 0; i < _mana_buttons.size(); ++i) {
        const bool active = i - 1 == _mana_filter;
        Button* b = _mana_buttons[i];
        Button* styled =
            _btn(QString(), active ? BROWN_FILL : TEAL_FILL, active ? BROWN_BORDER : TEAL_BORDER);
        for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed,
                           Button::State::Disabled, Button::State::Focused}) {
            b->set_style_box(state, styled->style_box(state));
        }
        delete styled;
    }
}

void DeckBuilder::_refresh_collection() {
    if (!_collection_grid) {
        return;
    }
    for (const Tile& tile : std::as_const(_tiles)) {
        Element* box = tile.slot->parent_element();
        _collection_grid->remove_child(box);
        box->hide();
        box->deleteLater();
    }
    _tiles.clear();
    if (_empty_lbl) {
        _collection_grid->remove_child(_empty_lbl);
        _empty_lbl->deleteLater();
        _empty_lbl = nullptr;
    }
    _restyle_mana_buttons();
    _mana_curve->update_cards(_deck_cards, _mana_filter);

    const QList<QJsonObject> listed = _catalogue ? _query().list(*_catalogue) : QList<QJsonObject>();
    const DeckCollectionQuery::Page page = DeckCollectionQuery::page(int(listed.size()), _page_index);
    _page_index = page.index;
    _page_summary_lbl->set_text(page.summary);
    _prev_page_btn->set_disabled(!page.has_previous);
    _next_page_btn->set_disabled(!page.has_next);

    if (listed.isEmpty()) {
        _empty_lbl = _studio_label(
            QStringLiteral("Nenhuma carta encontrada.\nTente outro nome ou limpe os filtros."), 16, MUTED);
        _collection_grid->add_child(_empty_lbl);
        return;
    }
    const QHash<QString, int> counts = _count_deck();
    for (int i = page.start; i < page.end; ++i) {
        _add_tile(listed[i], counts);
    }
}

int DeckBuilder::_copies_limit(const QJsonObject& card) const {
    return CardDatabase::copy_limit(card);
}

void DeckBuilder::_add_tile(const QJsonObject& card, const QHash<QString, int>& counts) {
    Tile tile;
    tile.id = Json::get_string(card, u"id");
    tile.card = card;
    auto* box = BoxContainer::column(_collection_grid, 4);
    box->set_h_size_flags(SIZE_EXPAND_FILL);
    tile.slot = new Control(box);
    const QSizeF slot_size = _mobile ? PHONE_SLOT : QSizeF(CardUI::WIDTH, CardUI::HEIGHT);
    tile.slot->set_custom_minimum_size(slot_size);
    // Every tile is as wide as its card: longer texts wrap, so the grid's columns stay even.
    box->set_custom_minimum_size(QSizeF(slot_size.width(), 0));
    tile.face = new CardUI(tile.slot);
    tile.face->setup(_to_card_ui_data(card), false);
    if (_mobile) {
        tile.face->set_scale(PHONE_FACE_SCALE);
        tile.slot->set_h_size_flags(SIZE_SHRINK_CENTER); // the slot keeps its size in a wider tile
    }
    CardUI* face = tile.face;
    Control* slot = tile.slot;
    const bool mobile = _mobile;
    connect(slot, &Element::resized, face, [face, slot, mobile] {
        if (!mobile) {
            face->set_position((slot->size().width() - CardUI::WIDTH) / 2.0,
                               (slot->size().height() - CardUI::HEIGHT) / 2.0);
        }
    });
    connect(face, &CardUI::card_clicked, this, [this, card] { _add_card_to_deck(card); });
    const QString card_id = tile.id;
    connect(face, &CardUI::card_long_pressed, this, [this, card_id](CardUI* pressed_face, bool active) {
        if (active) {
            _show_deck_card_tooltip(card_id, pressed_face, 1, HINT_FACE_HOLD, true);
        } else {
            _hide_deck_card_tooltip(card_id);
        }
    });

    // Button and status line by kind, then the campaign lock over them.
    const int copies = counts.value(tile.id);
    const int limit = _copies_limit(card);
    QString button_text = QStringLiteral("+ Adicionar");
    bool enabled = true;
    QString tip;
    QString status;
    QColor status_colour;
    if (Json::get_bool(card, u"is_patron")) {
        button_text = QStringLiteral("Equipar Patrono");
        if (_deck_forbids_orixa()) {
            enabled = false;
            button_text = PATRONS_LOCKED;
            tip = _sem_orixa_block_text();
        }
        const bool active = tile.id == _active_orixa_id;
        status = active ? QStringLiteral("✦ PATRONO ATIVO") : QStringLiteral("Clique p/ Equipar Patrono");
        status_colour = active ? QColor(0xFF, 0xE0, 0x82) : QColor(0xBF, 0xA8, 0x78);
    } else if (Json::get_bool(card, u"is_devotion")) {
        button_text = QStringLiteral("Ver vínculo");
        const bool bound =
            !_active_orixa_id.isEmpty() && Json::get_string(card, u"devotion_orixa") == _active_orixa_id;
        status = bound ? QStringLiteral("✦ ACOPLADA AO BARALHO") : QStringLiteral("Vinculada ao Orixá");
        status_colour = bound ? QColor(0x7B, 0xFF, 0x95) : QColor(0x9E, 0xB0, 0xA4);
    } else if (tile.id == CONDE_ID) {
        button_text = _has_conde_quest ? QStringLiteral("Adicionado") : QStringLiteral("+ Adicionar");
        enabled = !_has_conde_quest;
        status =
            _has_conde_quest ? QStringLiteral("ADICIONADO · EXTRA") : QStringLiteral("Fora das 30 cartas");
        status_colour = _has_conde_quest ? QColor(0xFF, 0x7C, 0x94) : QColor(0xBF, 0xA0, 0xA6);
    } else {
        if (copies >= limit) {
            button_text = QStringLiteral("No deck · limite atingido");
        }
        enabled = copies < limit && _deck_cards.size() < DECK_SIZE;
        status = QStringLiteral("No Baralho: %1 / %2").arg(copies).arg(limit);
        status_colour = copies > 0 ? QColor(0x7B, 0xFF, 0x95) : QColor(0xA5, 0xB0, 0xA8);
    }
    if (!_session->is_campaign_card_unlocked(card)) {
        enabled = false;
        button_text = Json::get_string(card, u"required_campaign_class").isEmpty()
                          ? QStringLiteral("Season 2 · Conclua 300 fases")
                          : QStringLiteral("Season 2 · Conclua 20 fases da classe");
        status = QStringLiteral("RECOMPENSA BLOQUEADA");
    }
    tile.button = _btn(button_text, BUTTON_FILL, BUTTON_BORDER, 13, _mobile ? 48 : 34);
    tile.button->set_autowrap(true);
    tile.button->set_disabled(!enabled);
    tile.button->set_tooltip_text(tip);
    tile.button->set_pass_drags(_mobile);
    box->add_child(tile.button);
    connect(tile.button, &Button::pressed, this, [this, card] { _add_card_to_deck(card); });
    tile.status = _studio_label(status, 12, status_colour);
    tile.status->set_alignment(Qt::AlignCenter);
    tile.status->set_autowrap(true);
    box->add_child(tile.status);
    _tiles << tile;
}

void DeckBuilder::_reset_collection_page() {
    _page_index = 0;
    if (_collection_scroll) {
        _collection_scroll->set_scroll(QPointF(0, 0));
    }
    _refresh_collection();
}

void DeckBuilder::_choose_mana(int value) {
    _mana_filter = _mana_filter == value ? -1 : value;
    _reset_collection_page();
}

void DeckBuilder::_on_search_changed(const QString& text) {
    _search_query = text.trimmed().toLower();
    _reset_collection_page();
}

void DeckBuilder::_on_collection_filter_picked(int index) {
    _class_filter = _collection_option->item_data(index).toString();
    _reset_collection_page();
}

void DeckBuilder::_on_type_filter_picked(int index) {
    _type_filter = _type_option->item_data(index).toString();
    _reset_collection_page();
}

void DeckBuilder::_clear_filters() {
    _class_filter = DeckCollectionQuery::ALL;
    _type_filter = DeckCollectionQuery::ALL;
    _mana_filter = -1;
    _search_query.clear();
    _search_edit->set_text(QString());
    _collection_option->select(0);
    _type_option->select(0);
    _reset_collection_page();
}

void DeckBuilder::_turn_page(int delta) {
    _page_index += delta;
    _collection_scroll->set_scroll(QPointF(0, 0));
    _refresh_collection();
}

// Deck rules and editing.

QHash<QString, int> DeckBuilder::_count_deck() const {
    QHash<QString, int> counts;
    for (const QString& id : _deck_cards) {
        counts[id] += 1;
    }
    return counts;
}

bool DeckBuilder::_deck_forbids_orixa() const {
    if (!_catalogue) {
        return false;
    }
    return std::any_of(_deck_cards.begin(), _deck_cards.end(), [this](const QString& id) {
        return Json::get_bool(_catalogue->get_card(id), u"forbids_orixa");
    });
}

QString DeckBuilder::_forbidding_card_name() const {
    for (const QString& id : _deck_cards) {
        const QJsonObject card = _catalogue ? _catalogue->get_card(id) : QJsonObject();
        if (Json::get_bool(card, u"forbids_orixa")) {
            const QString name = Json::get_string(card, u"name");
            return name.isEmpty() ? QStringLiteral("Esta carta") : name;
        }
    }
    return QStringLiteral("Esta carta");
}

QString DeckBuilder::_sem_orixa_block_text() const {
    return QStringLiteral(
               "🔒 Sem Orixá: %1 não permite Patrono Orixá. Remova-o do baralho para equipar um Orixá.")
        .arg(_forbidding_card_name());
}

bool DeckBuilder::_enforce_sem_orixa(bool show_message) {
    if (_active_orixa_id.isEmpty() || !_deck_forbids_orixa()) {
        return false;
    }
    _active_orixa_id.clear();
    if (show_message) {
        _show_toast(SEM_ORIXA_MSG);
    }
    return true;
}

void DeckBuilder::_sync_patron_controls() {
    _enforce_sem_orixa(false);
    const bool locked = _deck_forbids_orixa();
    const QString tip = locked ? _sem_orixa_block_text() : QString();
    _orixa_option->set_disabled(locked);
    _orixa_option->set_tooltip_text(tip);
    _view_patrons_btn->set_disabled(locked);
    _view_patrons_btn->set_text(locked ? PATRONS_LOCKED : VIEW_PATRONS);
    _view_patrons_btn->set_tooltip_text(tip);
    int index = 0;
    for (int i = 0; i < _orixa_option->item_count(); ++i) {
        if (_orixa_option->item_data(i).toString() == _active_orixa_id) {
            index = i;
            break;
        }
    }
    _orixa_option->select(index);
}

void DeckBuilder::_remember_deck_edit() {
    _undo_stack.append({_deck_cards, _active_orixa_id, _has_conde_quest, _editing_deck_id,
                        _deck_name_edit ? _deck_name_edit->text() : QString(), _deck_dirty});
    while (_undo_stack.size() > UNDO_LIMIT) {
        _undo_stack.removeFirst();
    }
}

void DeckBuilder::_after_edit() {
    _deck_dirty = true;
    _sync_patron_controls();
    _refresh_collection();
    _refresh_deck_sidebar();
}

void DeckBuilder::_after_load() {
    _sync_patron_controls();
    _update_edit_buttons();
    _refresh_collection();
    _refresh_deck_sidebar();
}

void DeckBuilder::_set_patron(const QString& orixa_id) {
    _active_orixa_id = orixa_id;
}

void DeckBuilder::_add_card_to_deck(const QJsonObject& card) {
    const QString id = Json::get_string(card, u"id");
    const QString name = Json::get_string(card, u"name");
    if (DeckCodeCodec::has_rosa_navio_conflict(_deck_cards, id)) {
        _show_toast(DeckCodeCodec::ROSA_NAVIO_ERROR);
        return;
    }
    if (!_session->is_campaign_card_unlocked(card)) {
        _show_toast(_session->campaign_card_lock_message(card));
        return;
    }
    if (Json::get_bool(card, u"is_patron")) {
        const bool is_active = id == _active_orixa_id;
        if (!is_active && _deck_forbids_orixa()) {
            _show_toast(_sem_orixa_block_text());
            return;
        }
        _remember_deck_edit();
        _set_patron(is_active ? QString() : id);
        _show_toast(QStringLiteral("Patrono Único: %1").arg(is_active ? QStringLiteral("Removido") : name));
        _after_edit();
        return;
    }
    if (Json::get_bool(card, u"is_devotion")) {
        const QJsonObject patron =
            _catalogue ? _catalogue->get_card(Json::get_string(card, u"devotion_orixa")) : QJsonObject();
        const QString patron_name = Json::get_string(patron, u"name");
        _show_toast(QStringLiteral("Devoção vinculada automaticamente ao equipar o Patrono %1!")
                        .arg(patron_name.isEmpty() ? QStringLiteral("Orixá") : patron_name));
        return;
    }
    if (id == CONDE_ID) {
        _remember_deck_edit();
        _has_conde_quest = true;
        _show_toast(QStringLiteral("O Conde adicionado com seus 9 Devotos, fora das 30 cartas."));
        _after_edit();
        return;
    }
    if (_deck_cards.size() >= DECK_SIZE) {
        _show_toast(QStringLiteral("Baralho já possui 30 cartas regulares."));
        return;
    }
    const int limit = _copies_limit(card);
    if (_deck_cards.count(id) >= limit) {
        _show_toast(QStringLiteral("Limite de %1 cópia(s) atingido para %2.").arg(limit).arg(name));
        return;
    }
    _remember_deck_edit();
    _deck_cards.append(id);
    if (_enforce_sem_orixa(false)) {
        _show_toast(QStringLiteral("Adicionada: %1 · %2").arg(name, SEM_ORIXA_MSG));
    } else {
        _show_toast(QStringLiteral("Adicionada: %1").arg(name));
    }
    _after_edit();
}

void DeckBuilder::_remove_card_from_deck(const QString& card_id) {
    if (card_id == CONDE_ID) {
        _remember_deck_edit();
        _has_conde_quest = false;
        _after_edit();
        return;
    }
    const qsizetype at = _deck_cards.indexOf(card_id);
    if (at < 0) {
        return;
    }
    _remember_deck_edit();
    _deck_cards.removeAt(at);
    _after_edit();
}

void DeckBuilder::_undo_deck_edit() {
    if (_undo_stack.isEmpty()) {
        return;
    }
    const UndoSnapshot snapshot = _undo_stack.takeLast();
    _deck_cards = snapshot.cards;
    _active_orixa_id = snapshot.orixa;
    _has_conde_quest = snapshot.conde;
    _editing_deck_id = snapshot.id;
    _deck_name_edit->set_text(snapshot.name);
    _deck_dirty = snapshot.dirty;
    _after_load();
}

void DeckBuilder::_load_starter_studio() {
    _remember_deck_edit();
    _load_class_starter();
    _editing_deck_id = STARTER_PREFIX + _active_hero_class.toLower();
    _deck_name_edit->set_text(QStringLiteral("Baralho inicial · ") + _hero_name());
    _deck_dirty = false;
    _after_load();
}

void DeckBuilder::_load_iroko_studio() {
    _remember_deck_edit();
    _deck_cards = _catalogue ? _catalogue->get_iroko_tempo_deck_cards(_active_hero_class) : QStringList();
    _active_orixa_id = IROKO;
    _has_conde_quest = false;
    _editing_deck_id = QStringLiteral("preset_iroko_") + _active_hero_class.toLower();
    _deck_name_edit->set_text(QStringLiteral("Senhores do Tempo · Irokô"));
    _deck_dirty = false;
    _after_load();
}

void DeckBuilder::_clear_deck() {
    _remember_deck_edit();
    _deck_cards.clear();
    _after_edit();
}

void DeckBuilder::_on_hero_changed(int index) {
    _undo_stack.clear();
    _page_index = 0;
    _active_hero_id = _hero_option->item_data(index).toString();
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_active_hero_id) : QJsonObject();
    _active_hero_class = Json::get_string(hero, u"hero_class", DEFAULT_CLASS);
    if (_active_hero_class.isEmpty()) {
        _active_hero_class = DEFAULT_CLASS;
    }
    _editing_deck_id = STARTER_PREFIX + _active_hero_class.toLower();
    _deck_dirty = false;
    _load_class_starter();
    _deck_name_edit->set_text(QStringLiteral("Meu Baralho ") + _hero_name());
    _sync_patron_controls();
    _populate_saved_deck_dropdown(); // the new class's decks; updates the edit buttons too
    _refresh_collection();
    _refresh_deck_sidebar();
}

void DeckBuilder::_on_orixa_option_picked(int index) {
    const QString id = _orixa_option->item_data(index).toString();
    if (!id.isEmpty() && _deck_forbids_orixa()) {
        _sync_patron_controls();
        _show_toast(_sem_orixa_block_text());
        return;
    }
    _remember_deck_edit();
    _set_patron(id);
    _after_edit();
}

void DeckBuilder::_on_view_patrons_pressed() {
    if (_deck_forbids_orixa()) {
        _show_toast(_sem_orixa_block_text());
        return;
    }
    _orixa_picker->open_with_selected(_active_orixa_id);
}

void DeckBuilder::_on_orixa_chosen(const QString& orixa_id) {
    if (!orixa_id.isEmpty() && _deck_forbids_orixa()) {
        _show_toast(_sem_orixa_block_text());
        return;
    }
    _remember_deck_edit();
    _set_patron(orixa_id);
    _after_edit();
}

bool DeckBuilder::_is_editing_saved_deck() const {
    // A story deck's id was never issued by the server: it is saved as a new deck.
    return !_editing_deck_id.isEmpty() && !_editing_deck_id.startsWith(STARTER_PREFIX) &&
           !_editing_deck_id.startsWith(PRESET_PREFIX) && !_editing_deck_id.startsWith(STORY_PREFIX);
}

void DeckBuilder::_update_edit_buttons() {
    const bool saved = _is_editing_saved_deck();
    _save_btn->set_text(saved ? QStringLiteral("ATUALIZAR BARALHO") : QStringLiteral("SALVAR BARALHO"));
    _delete_btn->set_visible(saved);
}

int DeckBuilder::_extras_count() const {
    int extras = 0;
    if (!_active_orixa_id.isEmpty()) {
        extras += _active_orixa_id == IROKO ? 0 : 1;
        extras += _catalogue
                      ? int(_catalogue->get_devotion_cards_for(_active_hero_class, _active_orixa_id).size())
                      : 0;
    }
    return extras + (_has_conde_quest ? 10 : 0);
}

QString DeckBuilder::_extras_tip() const {
    QStringList lines;
    if (!_active_orixa_id.isEmpty()) {
        const QString name =
            Json::get_string(_catalogue ? _catalogue->get_card(_active_orixa_id) : QJsonObject(), u"name");
        const QList<QJsonObject> devotions =
            _catalogue ? _catalogue->get_devotion_cards_for(_active_hero_class, _active_orixa_id)
                       : QList<QJsonObject>();
        if (devotions.isEmpty()) {
            lines << QStringLiteral("✦ Patrono: %1 (Ritual Temporal -> vai à mão)").arg(name);
        } else {
            QStringList names;
            for (const QJsonObject& card : devotions) {
                names << Json::get_string(card, u"name");
            }
            lines
                << QStringLiteral("✦ Patrono: %1 + Devoções: %2").arg(name, names.join(QStringLiteral(", ")));
        }
    }
    if (_has_conde_quest) {
        lines << QStringLiteral("👑 O Conde (+10): O Conde (10M 5/15) + 9 Devotos (1..9M) no baralho");
    }
    return lines.join(u'\n');
}

QString DeckBuilder::_count_line() const {
    const int n = int(_deck_cards.size());
    QString state;
    if (n == DECK_SIZE) {
        state = QStringLiteral("Pronto para jogar");
    } else if (n > DECK_SIZE) {
        state = QStringLiteral("Sobram %1").arg(n - DECK_SIZE);
    } else {
        state = QStringLiteral("Faltam %1").arg(DECK_SIZE - n);
    }
    return QStringLiteral("%1 / 30 cartas  ·  %2").arg(n).arg(state);
}

void DeckBuilder::_refresh_deck_sidebar() {
    if (!_deck_list) {
        return;
    }
    _hide_deck_card_tooltip();
    for (const Row& row : std::as_const(_rows)) {
        FrameClock::instance().cancel_timer(row.hold_timer);
        _deck_list->remove_child(row.row);
        row.row->hide();
        row.row->deleteLater();
    }
    _rows.clear();

    const int n = int(_deck_cards.size());
    const bool complete = n == DECK_SIZE;
    _count_lbl->set_text(_count_line());
    _count_lbl->set_colour(complete ? COMPLETE : INCOMPLETE);
    _count_bar->set_value(std::min(n, DECK_SIZE));
    _mana_curve->update_cards(_deck_cards, _mana_filter);
    _undo_btn->set_disabled(_undo_stack.isEmpty());

    int minions = 0;
    int spells = 0;
    int cost_sum = 0;
    for (const QString& id : std::as_const(_deck_cards)) {
        const QJsonObject card = _catalogue ? _catalogue->get_card(id) : QJsonObject();
        const QString type = Json::get_string(card, u"card_type");
        minions += type == QLatin1String("MINION");
        spells += type == QLatin1String("SPELL");
        cost_sum += Json::get_int(card, u"cost");
    }
    _composition_lbl->set_text(QStringLiteral("%1 lacaios  ·  %2 magias  ·  Mana média %3")
                                   .arg(minions)
                                   .arg(spells)
                                   .arg(QString::number(double(cost_sum) / std::max(n, 1), 'f', 1)));
    _save_btn->set_disabled(!complete);

    const int extras = _extras_count();
    _extras_lbl->set_text(
        extras > 0 ? QStringLiteral("%1 extras vinculadas · %2 cartas ao iniciar a partida")
                         .arg(extras)
                         .arg(n + extras)
                   : QStringLiteral("Patrono e pacote são opcionais. As 30 cartas regulares vêm primeiro."));
    _extras_lbl->set_tooltip_text(_extras_tip());

    if (_has_conde_quest) {
        _add_deck_row(CONDE_ID, _catalogue ? _catalogue->get_card(CONDE_ID) : QJsonObject(), 1,
                      QStringLiteral("Carta extra · acompanha 9 Devotos · não ocupa as 30 vagas"));
    }
    struct Entry {
        QString id;
        QJsonObject card;
        int cost;
        QString name;
    };
    QList<Entry> entries;
    const QHash<QString, int> counts = _count_deck();
    QSet<QString> seen;
    for (const QString& id : std::as_const(_deck_cards)) {
        if (seen.contains(id)) {
            continue;
        }
        seen.insert(id);
        const QJsonObject card = _catalogue ? _catalogue->get_card(id) : QJsonObject();
        entries.append({id, card, Json::get_int(card, u"cost"), Json::get_string(card, u"name")});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.name < b.name;
    });
    for (const Entry& entry : std::as_const(entries)) {
        _add_deck_row(entry.id, entry.card, counts.value(entry.id), QString());
    }
}

void DeckBuilder::_add_deck_row(const QString& id, const QJsonObject& card, int quantity,
                                const QString& tip) {
    Row row;
    row.id = id;
    row.quantity = quantity;
    const int height = _mobile ? 60 : 52;
    row.row = new Button();
    StyleBoxFlat box = _sb(QColor(0x16, 0x30, 0x30), QColor(0x3a, 0x5c, 0x52));
    box.set_border_width_all(1);
    box.set_corner_radius_all(8);
    row.row->set_style_box(Button::State::Normal, box);
    StyleBoxFlat hover = box;
    hover.bg_color = towards_white(box.bg_color, 0.1);
    row.row->set_style_box(Button::State::Hover, hover);
    row.row->set_custom_minimum_size(QSizeF(0, height));
    row.row->setObjectName(id);
    row.row->set_tooltip_text(tip);
    _deck_list->add_child(row.row);

    auto* line = BoxContainer::row(row.row, 8);
    Button* holder = row.row;
    connect(holder, &Element::resized, line,
            [line, holder] { line->set_rect(QRectF(QPointF(8, 4), holder->size() - QSizeF(16, 8))); });

    Label* cost = _studio_label(QString::number(Json::get_int(card, u"cost")), 16, QColor(0x8f, 0xd8, 0xff));
    cost->set_font_size(16, true);
    cost->set_custom_minimum_size(QSizeF(24, 0));
    cost->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(cost);
    auto* thumb = new PictureRect(line);
    thumb->set_custom_minimum_size(QSizeF(44, 40));
    thumb->set_v_size_flags(SIZE_SHRINK_CENTER);
    thumb->set_stretch(StretchMode::KeepAspectCovered);
    thumb->set_clip(ClipShape::Rect);
    if (_catalogue) {
        const QString art = card.contains(QLatin1String("art_key")) ? Json::get_string(card, u"art_key") : id;
        thumb->set_picture(_catalogue->get_card_texture(art));
    }
    const QString name = Json::get_string(card, u"name");
    row.name = _studio_label(name.isEmpty() ? id : name, _mobile ? 17 : 15,
                             Json::get_string(card, u"rarity") == QLatin1String("LENDARIA")
                                 ? QColor(0xe0, 0xc2, 0x7f)
                                 : QColor(0xe2, 0xe9, 0xdd));
    row.name->set_ellipsis(true);
    row.name->set_h_size_flags(SIZE_EXPAND_FILL);
    row.name->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(row.name);
    Label* qty = _studio_label(QStringLiteral("×%1").arg(quantity), 15, TEXT);
    qty->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(qty);
    row.minus = _btn(QStringLiteral("−"), RED_FILL, RED_BORDER, 16, height - 14);
    row.minus->set_custom_minimum_size(QSizeF(40, height - 14));
    row.minus->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(row.minus);
    row.plus = _btn(QStringLiteral("+"), BUTTON_FILL, BUTTON_BORDER, 16, height - 14);
    row.plus->set_custom_minimum_size(QSizeF(40, height - 14));
    row.plus->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(row.plus);
    row.row->set_pass_drags(_mobile);
    row.minus->set_pass_drags(_mobile);
    row.plus->set_pass_drags(_mobile);
    Button* row_button = row.row;
    connect(row_button, &Button::button_down, this, [this, row_button] { _on_row_down(row_button); });
    connect(row_button, &Button::button_up, this, [this, row_button] { _on_row_up(row_button); });
    if (!_mobile) {
        connect(row_button, &Element::pointer_entered, this,
                [this, row_button, id, quantity] { _show_deck_card_tooltip(id, row_button, quantity); });
        connect(row_button, &Element::pointer_exited, this, [this, id] { _hide_deck_card_tooltip(id); });
    }
    const bool conde = id == CONDE_ID;
    row.plus->set_disabled(conde || quantity >= _copies_limit(card) || _deck_cards.size() >= DECK_SIZE);
    connect(row.minus, &Button::pressed, this, [this, id] { _remove_card_from_deck(id); });
    const QJsonObject record = card.isEmpty() ? QJsonObject{{QStringLiteral("id"), id}} : card;
    connect(row.plus, &Button::pressed, this, [this, record] { _add_card_to_deck(record); });
    _rows << row;
}

// Saved decks.

int DeckBuilder::_custom_deck_count() const {
    int count = 0;
    for (const QJsonValue& value : _saved_decks) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject deck = value.toObject();
        count +=
            !Json::get_bool(deck, u"is_starter") && !Json::get_string(deck, u"id").startsWith(STARTER_PREFIX);
    }
    return count;
}

bool DeckBuilder::_is_list_pending() const {
    return _list_request != nullptr;
}

void DeckBuilder::_fetch_saved_decks() {
    if (_list_request) {
        return; // the answer under way rebuilds the list
    }
    QPointer<DeckBuilder> self(this);
    _list_request = ScreenHttpRequest::send(
        this, "GET", _session->get_http_base_url() + SavedDecksApi::DECKS_PATH, _session->get_auth_headers(),
        {}, LIST_TIMEOUT_SEC, [self](const ScreenHttpRequest::Reply& reply) {
            if (self) {
                self->_on_saved_decks_answer(reply.status, reply.body);
            }
        });
    if (!_list_request) {
        _populate_saved_deck_dropdown();
    }
}

void DeckBuilder::_on_saved_decks_answer(int status, const QByteArray& body) {
    if (status == 200) {
        if (const auto list = Json::parse_array(body)) {
            _saved_decks = *list;
            _populate_saved_deck_dropdown();
        }
    } else if (status == 401) {
        _show_toast(TEXT_UNAUTHENTICATED);
    }
}

void DeckBuilder::_populate_saved_deck_dropdown() {
    _saved_deck_option->clear();
    _saved_deck_option->add_item(QStringLiteral("Novo Baralho · %1/%2 na conta")
                                     .arg(_custom_deck_count())
                                     .arg(SavedDecksApi::MAX_CUSTOM_DECKS),
                                 -1, -1);
    int selected = 0;
    for (int i = 0; i < _saved_decks.size(); ++i) {
        if (!_saved_decks[i].isObject()) {
            continue;
        }
        const QJsonObject deck = _saved_decks[i].toObject();
        const QString id = Json::get_string(deck, u"id");
        if (Json::get_string(deck, u"hero_class") != _active_hero_class || id.startsWith(STARTER_PREFIX)) {
            continue;
        }
        const int index =
            _saved_deck_option->add_item(QStringLiteral("✎ %1 (%2)")
                                             .arg(Json::get_string(deck, u"name", QStringLiteral("Baralho")))
                                             .arg(Json::get_array(deck, u"cards").size()),
                                         -1, i);
        if (!id.isEmpty() && id == _editing_deck_id) {
            selected = index;
        }
    }
    _saved_deck_option->select(selected);
    _update_edit_buttons();
}

void DeckBuilder::_on_saved_deck_picked(int index) {
    _undo_stack.clear();
    const int at = _saved_deck_option->item_data(index).toInt();
    if (at < 0 || at >= _saved_decks.size()) {
        _editing_deck_id.clear();
        _deck_name_edit->set_text(QStringLiteral("Meu Baralho ") + _hero_name());
        _update_edit_buttons();
        _refresh_deck_sidebar();
        _show_toast(QStringLiteral("Modo Novo Baralho ativado (você pode ajustar as cartas e salvar)."));
        return;
    }
    const QJsonObject deck = _saved_decks[at].toObject();
    const QString name = Json::get_string(deck, u"name");
    _editing_deck_id = Json::get_string(deck, u"id");
    _deck_dirty = false;
    _deck_name_edit->set_text(name);
    _deck_cards = Json::get_string_list(deck, u"cards");
    _active_orixa_id = Json::get_string(deck, u"orixa_id");
    _has_conde_quest = Json::get_bool(deck, u"has_conde_quest");
    const bool dropped = _enforce_sem_orixa(false);
    if (dropped) {
        _deck_dirty = true;
    }
    _after_load();
    _show_toast(QStringLiteral("Carregado para edição: %1").arg(name) +
                (dropped ? QStringLiteral(" · ") + SEM_ORIXA_MSG : QString()));
}

QString DeckBuilder::_save_target_id(bool as_copy) const {
    return as_copy || !_is_editing_saved_deck() ? QString() : _editing_deck_id;
}

QJsonObject DeckBuilder::_deck_record(const QString& target_id) const {
    return {{QStringLiteral("id"), target_id},
            {QStringLiteral("name"), _deck_name_edit->text()},
            {QStringLiteral("hero_class"), _active_hero_class},
            {QStringLiteral("orixa_id"), _active_orixa_id},
            {QStringLiteral("has_conde_quest"), _has_conde_quest},
            {QStringLiteral("cards"), QJsonArray::fromStringList(_deck_cards)}};
}

void DeckBuilder::_on_save_deck_pressed(bool as_copy) {
    if (_save_pending) {
        return; // one save at a time: a second press would create a second deck
    }
    if (DeckCodeCodec::has_rosa_navio_conflict(_deck_cards)) {
        _show_toast(DeckCodeCodec::ROSA_NAVIO_ERROR);
        return;
    }
    for (const QString& id : std::as_const(_deck_cards)) {
        if (!_session->is_campaign_card_unlocked(_catalogue ? _catalogue->get_card(id) : QJsonObject())) {
            _show_toast(QStringLiteral("Este baralho contém uma recompensa da Season 2 ainda bloqueada."));
            return;
        }
    }
    if (_deck_cards.size() != DECK_SIZE) {
        _show_toast(QStringLiteral("O baralho precisa ter exatamente 30 cartas para salvar."));
        return;
    }
    const QString target = _save_target_id(as_copy);
    if (target.isEmpty() && _custom_deck_count() >= SavedDecksApi::MAX_CUSTOM_DECKS) {
        _show_toast(QStringLiteral("Limite de 10 decks na conta. Exclua um baralho para salvar outro."));
        return;
    }
    const QJsonObject sent = _deck_record(target);
    QPointer<DeckBuilder> self(this);
    _save_request = ScreenHttpRequest::send(
        this, "POST", _session->get_http_base_url() + SavedDecksApi::DECKS_PATH,
        _session->get_auth_headers({QStringLiteral("Content-Type: application/json")}), Json::compact(sent),
        SAVE_TIMEOUT_SEC, [self, target, sent](const ScreenHttpRequest::Reply& reply) {
            if (!self) {
                return;
            }
            DeckBuilder& studio = *self;
            studio._save_pending = false;
            const auto answer = reply.status == 200 ? Json::parse_object(reply.body) : std::nullopt;
            const QString id = answer ? Json::get_string(*answer, u"id") : QString();
            if (id.isEmpty()) {
                // Only a saved record counts as saved: anything else is an error, the deck unchanged.
                studio._show_toast(QStringLiteral("Erro ao salvar baralho (%1): %2")
                                       .arg(reply.status)
                                       .arg(QString::fromUtf8(reply.body)));
                if (reply.status == 200) {
                    studio._fetch_saved_decks();
                }
                return;
            }
            studio._editing_deck_id = id;
            studio._deck_dirty = false;
            GameSession& s = *studio._session;
            s.selected_hero_id = studio._active_hero_id;
            s.selected_deck_id = id;
            s.selected_deck_name = Json::get_string(*answer, u"name", Json::get_string(sent, u"name"));
            s.selected_deck_cards = Json::get_string_list(sent, u"cards");
            s.selected_orixa_id = Json::get_string(sent, u"orixa_id");
            s.selected_has_conde_quest = Json::get_bool(sent, u"has_conde_quest");
            s.selected_deck_dirty = false;
            studio._show_toast(target.isEmpty() ? QStringLiteral("Novo baralho salvo e equipado!")
                                                : QStringLiteral("Baralho atualizado e equipado!"));
            studio._update_edit_buttons();
            studio._fetch_saved_decks();
        });
    if (!_save_request) {
        _show_toast(TEXT_NO_CONNECTION);
        return;
    }
    _save_pending = true;
}

void DeckBuilder::_on_delete_deck_pressed() {
    if (!_is_editing_saved_deck() || _delete_request) {
        return;
    }
    const QString id = _editing_deck_id;
    const QString path = SavedDecksApi::deck_delete_path(id);
    QPointer<DeckBuilder> self(this);
    _delete_request =
        path.isEmpty()
            ? nullptr
            : ScreenHttpRequest::send(
                  this, "DELETE", _session->get_http_base_url() + path, _session->get_auth_headers(), {},
                  DELETE_TIMEOUT_SEC, [self, id](const ScreenHttpRequest::Reply& reply) {
                      if (!self) {
                          return;
                      }
                      DeckBuilder& studio = *self;
                      if (reply.status != 200) {
                          studio._show_toast(
                              QStringLiteral("Não foi possível excluir (%1).").arg(reply.status));
                          return;
                      }
                      if (studio._editing_deck_id == id) {
                          studio._editing_deck_id.clear();
                          studio._deck_dirty = true;
                      }
                      if (studio._session->selected_deck_id == id) {
                          studio._session->selected_deck_id.clear();
                      }
                      studio._show_toast(QStringLiteral("Baralho excluído."));
                      studio._update_edit_buttons();
                      studio._fetch_saved_decks();
                  });
    if (!_delete_request) {
        _show_toast(QStringLiteral("Não foi possível excluir (0)."));
    }
}

void DeckBuilder::_on_back_pressed() {
    if (_deck_cards.size() == DECK_SIZE) {
        GameSession& s = *_session;
        s.selected_hero_id = _active_hero_id;
        s.selected_orixa_id = _active_orixa_id;
        s.selected_has_conde_quest = _has_conde_quest;
        s.selected_deck_id = _editing_deck_id;
        s.selected_deck_name = _deck_name_edit->text();
        s.selected_deck_cards = _deck_cards;
        s.selected_deck_dirty = _deck_dirty;
    }
    _leave();
}

// Card preview and touch.

QString DeckBuilder::_format_tribe(const QString& tribe) {
    QStringList words = QString(tribe).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words) {
        word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(u' ');
}

QString DeckBuilder::_format_rarity_pt(const QString& rarity) {
    static const QHash<QString, QString> WORDS = {{QStringLiteral("COMUM"), QStringLiteral("Comum")},
                                                  {QStringLiteral("RARA"), QStringLiteral("Rara")},
                                                  {QStringLiteral("EPICA"), QStringLiteral("Épica")},
                                                  {QStringLiteral("LENDARIA"), QStringLiteral("Lendária")}};
    return WORDS.value(rarity, _format_tribe(rarity));
}

void DeckBuilder::_build_deck_hover_popup() {
    StyleBoxFlat box = _sb(QColor(0x12, 0x10, 0x0C), QColor(0xE6, 0xB8, 0x5C));
    box.shadow_color = QColor(0, 0, 0, qRound(255 * 0.78));
    box.shadow_size = 14;
    box.shadow_offset = QPointF(0, 4);
    _deck_hover_popup = new PanelContainer(box);
    add_child(_deck_hover_popup, QStringLiteral("DeckHoverPopup"));
    _deck_hover_popup->set_top_level(true);
    _deck_hover_popup->set_z_relative(false);
    _deck_hover_popup->set_z_index(OrixaPickerModal::Z_MODAL - 4); // above the paste window, below the picker
    _deck_hover_popup->set_pointer_mode(PointerMode::Ignore);
    _deck_hover_popup->set_custom_minimum_size(QSizeF(226, 0));
    _deck_hover_popup->hide();
    auto* column = BoxContainer::column(_deck_hover_popup, 6);
    auto* slot = new Control(column);
    slot->set_custom_minimum_size(QSizeF(CardUI::WIDTH, CardUI::HEIGHT));
    _preview_face = new CardUI(slot);
    connect(slot, &Element::resized, _preview_face,
            [this, slot] { _preview_face->set_position((slot->size().width() - CardUI::WIDTH) / 2.0, 0); });
    _preview_text = _studio_label(QString(), 12, QColor(0xF5, 0xE9, 0xD3));
    _preview_text->set_markup(true);
    _preview_text->set_autowrap(true);
    _preview_text->set_custom_minimum_size(QSizeF(210, 0));
    column->add_child(_preview_text);
    _preview_meta = _studio_label(QString(), 11, QColor(0xB9, 0xC4, 0xBA));
    _preview_meta->set_autowrap(true);
    _preview_meta->set_alignment(Qt::AlignCenter);
    column->add_child(_preview_meta);
}

void DeckBuilder::_show_deck_card_tooltip(const QString& card_id, Element* anchor, int quantity,
                                          const QString& hint, bool enlarged) {
    const QJsonObject card = _catalogue && !card_id.isEmpty() ? _catalogue->get_card(card_id) : QJsonObject();
    if (card.isEmpty() || !_deck_hover_popup) {
        return;
    }
    _hovered_deck_cid = card_id;
    _deck_tooltip_enlarged = enlarged;
    _deck_hover_popup->set_scale(enlarged ? ENLARGED_SCALE : 1.0);
    _preview_face->setup(_to_card_ui_data(card), false);
    _preview_text->set_text(CardVisualTheme::format_description_bbcode(
        Json::get_string(card, u"description"),
        Json::get_string(card, u"hero_class", QStringLiteral("NEUTRO"))));
    _preview_meta->set_text(
        QStringLiteral("%1 · %2\n%3")
            .arg(_format_tribe(Json::get_string(card, u"tribe")),
                 _format_rarity_pt(Json::get_string(card, u"rarity", QStringLiteral("COMUM"))),
                 hint.isEmpty() ? QStringLiteral("No baralho: %1x · Use + e − para editar").arg(quantity)
                                : hint));
    _deck_hover_popup->show();
    _deck_hover_popup->set_size(_deck_hover_popup->minimum_size());
    QPointer<Element> target(anchor);
    FrameClock::instance().defer(this, [this, target] {
        if (target) {
            _position_deck_hover_popup(target);
        }
    });
}

void DeckBuilder::_hide_deck_card_tooltip(const QString& card_id) {
    if (!_deck_hover_popup || (!card_id.isEmpty() && card_id != _hovered_deck_cid)) {
        return;
    }
    _deck_hover_popup->hide();
    _hovered_deck_cid.clear();
    _deck_tooltip_enlarged = false;
    _deck_hover_popup->set_scale(1.0);
}

void DeckBuilder::_position_deck_hover_popup(Element* anchor) {
    if (!anchor || !_deck_hover_popup->is_visible() || _hovered_deck_cid.isEmpty()) {
        return;
    }
    _deck_hover_popup->set_size(_deck_hover_popup->minimum_size());
    const qreal scale = _deck_hover_popup->scale().x();
    const qreal w = _deck_hover_popup->size().width() * scale;
    const qreal h = _deck_hover_popup->size().height() * scale;
    const QSizeF screen = tree() ? tree()->size() : size();
    const QRectF a = anchor->global_transform().mapRect(anchor->rect());
    qreal x = 0;
    if (_deck_tooltip_enlarged) {
        x = a.center().x() < screen.width() / 2.0 ? a.right() + 24 : a.left() - w - 24;
        x = std::clamp(x, 16.0, std::max(16.0, screen.width() - w - 16));
    } else {
        const qreal panel_left = _side_panel->global_transform().map(QPointF(0, 0)).x();
        x = std::max(8.0, panel_left - w - 14);
    }
    const qreal y =
        std::clamp(a.top() + (a.height() - h) / 2.0, 12.0, std::max(12.0, screen.height() - h - 12));
    _deck_hover_popup->set_position(x, y);
}

DeckBuilder::Row* DeckBuilder::_row_of(Button* row_button) {
    for (Row& row : _rows) {
        if (row.row == row_button) {
            return &row;
        }
    }
    return nullptr;
}

void DeckBuilder::_on_row_down(Button* row_button) {
    Row* row = _row_of(row_button);
    if (!row) {
        return;
    }
    row->long_press_fired = false;
    FrameClock::instance().cancel_timer(row->hold_timer);
    QPointer<Button> target(row_button);
    row->hold_timer = FrameClock::instance().start_timer(CardUI::LONG_PRESS_DURATION, this, [this, target] {
        Row* held = target ? _row_of(target) : nullptr;
        if (!held) {
            return;
        }
        held->long_press_fired = true;
        held->hold_timer = 0;
        _show_deck_card_tooltip(held->id, target, held->quantity, HINT_ROW_HOLD, true);
    });
}

void DeckBuilder::_on_row_up(Button* row_button) {
    Row* row = _row_of(row_button);
    if (!row) {
        return;
    }
    FrameClock::instance().cancel_timer(row->hold_timer);
    row->hold_timer = 0;
    _hide_deck_card_tooltip(row->id);
}

void DeckBuilder::_configure_android_scroll(ScrollBox* scroll) {
    if (!_mobile || !scroll) {
        return;
    }
    scroll->set_dead_zone(TOUCH_DEAD_ZONE);
    connect(scroll, &ScrollBox::scroll_started, this, [this, scroll] { _on_scroll_started(scroll); });
}

void DeckBuilder::_on_scroll_started(ScrollBox* scroll) {
    _hide_deck_card_tooltip();
    if (scroll == _collection_scroll) {
        for (const Tile& tile : std::as_const(_tiles)) {
            tile.face->_reset_press_state(true);
        }
    } else {
        for (Row& row : _rows) {
            FrameClock::instance().cancel_timer(row.hold_timer);
            row.hold_timer = 0;
        }
    }
}

void DeckBuilder::_apply_studio_theme() {
    auto box = [](const QColor& fill, const QColor& border, bool draw_fill = true) {
        StyleBoxFlat s;
        s.bg_color = fill;
        s.draw_center = draw_fill;
        s.border_color = border;
        s.set_border_width_all(2);
        s.set_corner_radius_all(8);
        s.content_margin_left = s.content_margin_right = 10;
        s.content_margin_top = s.content_margin_bottom = 4;
        return s;
    };
    const QColor text(0xe3, 0xe9, 0xd8);
    for (DropDown* drop :
         {_hero_option, _collection_option, _type_option, _saved_deck_option, _orixa_option}) {
        drop->set_style_box(Button::State::Normal, box(QColor(0x18, 0x33, 0x32), QColor(0x49, 0x6b, 0x5b)));
        drop->set_style_box(Button::State::Disabled, box(QColor(0x18, 0x33, 0x32), QColor(0x49, 0x6b, 0x5b)));
        drop->set_style_box(Button::State::Hover, box(QColor(0x25, 0x46, 0x40), QColor(0x94, 0xb1, 0x98)));
        drop->set_style_box(Button::State::Pressed, box(QColor(0x25, 0x46, 0x40), QColor(0x94, 0xb1, 0x98)));
        drop->set_style_box(Button::State::Focused,
                            box(QColor(0x18, 0x33, 0x32), QColor(0xd6, 0xb8, 0x75), false));
        for (auto state :
             {Button::State::Normal, Button::State::Hover, Button::State::Pressed, Button::State::Focused}) {
            drop->set_font_colour(state, text);
        }
    }
    const QString sheet = QStringLiteral(
        "QLineEdit { background: #183332; color: #e3e9d8; border: 2px solid #496b5b; border-radius: 8px;"
        " padding: 4px 8px; } QLineEdit:hover { background: #254640; border-color: #94b198; }"
        " QLineEdit:focus { background: transparent; border-color: #d6b875; }"
        " QLineEdit:read-only, QLineEdit:disabled { background: #183332; border-color: #496b5b; }");
    for (TextField* field : {_search_edit, _deck_name_edit}) {
        field->line_edit()->setStyleSheet(sheet);
    }
    StyleBoxFlat grabber;
    grabber.bg_color = QColor(0x5e, 0x8b, 0x77);
    grabber.set_corner_radius_all(5);
    grabber.set_content_margin_all(3.5);
    for (ScrollBox* scroll : {_collection_scroll, _deck_scroll}) {
        if (ScrollBar* bar = scroll->bar(Qt::Vertical)) {
            bar->set_grabber_style(grabber, grabber);
            bar->set_custom_minimum_size(QSizeF(7, 0));
        }
    }
}

// Share codes.

void DeckBuilder::_build_paste_code_modal() {
    _paste_modal = new ModalLayer();
    add_child(_paste_modal, QStringLiteral("PasteCodeModal"));
    _paste_modal->set_z_index(ModalLayer::Z_MODAL - 8); // below the card preview and the picker
    _paste_modal->hide();
    auto* centre = new CenterContainer(_paste_modal);
    _paste_panel = new PanelContainer(_sb(QColor(0x12, 0x2b, 0x26), QColor(0xd7, 0xbc, 0x77)), centre);
    _paste_modal->set_panel(_paste_panel);
    _paste_panel->set_pointer_mode(PointerMode::Consume);
    auto fit = [this, centre] {
        const QSizeF screen = _paste_modal->size();
        centre->set_rect(QRectF(QPointF(0, 0), screen));
        _paste_panel->set_custom_minimum_size(QSizeF(std::min(960.0, screen.width() - 80), 520));
    };
    connect(_paste_modal, &Element::resized, centre, fit);
    fit();

    auto* column = BoxContainer::column(_paste_panel, 10);
    Label* title = _studio_label(QStringLiteral("IMPORTAR DECK DO SITE"), 24, GOLD);
    title->set_font_size(24, true);
    column->add_child(title);
    Label* help =
        _studio_label(QStringLiteral("Cole o código abaixo, importe e revise as cartas. Depois salve o "
                                     "baralho para ele aparecer na seleção."),
                      15, TEXT);
    help->set_autowrap(true);
    column->add_child(help);
    _paste_text = new TextArea(column);
    _paste_text->set_placeholder(QStringLiteral("Cole aqui o código VTDECK1:... copiado no site"));
    _paste_text->set_font_size(_mobile ? 21 : 18);
    _paste_text->set_max_length(DeckCodeCodec::MAX_TEXT_LENGTH);
    _paste_text->set_custom_minimum_size(QSizeF(0, _mobile ? 190 : 150));
    _paste_text->set_v_size_flags(SIZE_EXPAND_FILL);
    _paste_error_lbl = _studio_label(QString(), 15, QColor(0xFF, 0x8A, 0x7A));
    _paste_error_lbl->set_autowrap(true);
    column->add_child(_paste_error_lbl);
    auto* buttons = BoxContainer::row(column, 10);
    const int height = _mobile ? 64 : 50;
    _paste_cancel_btn = _btn(QStringLiteral("Cancelar"), BUTTON_FILL, BUTTON_BORDER, 15, height);
    _paste_clipboard_btn = _btn(QStringLiteral("COLAR"), BUTTON_FILL, BUTTON_BORDER, 15, height);
    _paste_import_btn = _btn(QStringLiteral("IMPORTAR BARALHO"), GOLD_FILL, GOLD_BORDER, 15, height);
    for (Button* button : {_paste_cancel_btn, _paste_clipboard_btn, _paste_import_btn}) {
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        buttons->add_child(button);
    }
    connect(_paste_cancel_btn, &Button::pressed, _paste_modal, &ModalLayer::close);
    connect(_paste_clipboard_btn, &Button::pressed, this, &DeckBuilder::_on_paste_button_pressed);
    connect(_paste_import_btn, &Button::pressed, this, &DeckBuilder::_import_pasted_code);
}

QString DeckBuilder::_read_deck_code_clipboard() const {
    if (PlatformIdentity::instance().is_headless()) {
        return {};
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void DeckBuilder::_on_paste_deck_pressed() {
    _paste_error_lbl->set_text(QString());
    _paste_text->set_text(_read_deck_code_clipboard());
    _paste_modal->open();
    _paste_text->grab_focus();
}

void DeckBuilder::_on_paste_button_pressed() {
    const QString text = _read_deck_code_clipboard();
    if (text.trimmed().isEmpty()) {
        _paste_error_lbl->set_text(TEXT_PASTE_EMPTY);
    } else {
        _paste_text->set_text(text);
        _paste_error_lbl->set_text(QString());
    }
    _paste_text->grab_focus();
}

void DeckBuilder::_import_pasted_code() {
    const DecodedDeck deck = DeckCodeCodec::decode_deck(_paste_text->text(), _catalogue);
    if (!deck.ok) {
        _paste_error_lbl->set_text(deck.error.isEmpty() ? TEXT_CODE_INVALID : deck.error);
        return;
    }
    if (_apply_imported_deck(deck)) {
        _paste_modal->close();
    } else {
        _paste_error_lbl->set_text(_toast_lbl->text());
    }
}

bool DeckBuilder::_apply_imported_deck(const DecodedDeck& deck) {
    for (const QString& id : deck.cards) {
        const QJsonObject card = _catalogue ? _catalogue->get_card(id) : QJsonObject();
        if (!_session->is_campaign_card_unlocked(card)) {
            _show_toast(_session->campaign_card_lock_message(card));
            return false;
        }
    }
    _undo_stack.clear();
    if (!deck.hero_id.isEmpty()) {
        _active_hero_id = deck.hero_id;
    }
    if (!deck.hero_class.isEmpty()) {
        _active_hero_class = deck.hero_class;
    }
    for (int i = 0; i < _hero_option->item_count(); ++i) {
        if (_hero_option->item_data(i).toString() == _active_hero_id) {
            _hero_option->select(i);
            break;
        }
    }
    const QString name = deck.name.isEmpty() ? DeckCodeCodec::DEFAULT_NAME : deck.name;
    _editing_deck_id.clear();
    _deck_dirty = true;
    _deck_name_edit->set_text(name);
    _deck_cards = deck.cards;
    _active_orixa_id = deck.orixa_id;
    _has_conde_quest = deck.has_conde_quest;
    const bool dropped = _enforce_sem_orixa(false);

    GameSession& s = *_session;
    s.selected_hero_id = _active_hero_id;
    s.selected_deck_id.clear();
    s.selected_deck_name = name;
    s.selected_deck_cards = _deck_cards;
    s.selected_orixa_id = _active_orixa_id;
    s.selected_has_conde_quest = _has_conde_quest;
    s.selected_deck_dirty = true;

    _sync_patron_controls();
    _populate_saved_deck_dropdown();
    _update_edit_buttons();
    _refresh_collection();
    _refresh_deck_sidebar();
    _show_toast(QStringLiteral("✓ Deck '%1' (%2 · %3/30) colado! Clique em SALVAR BARALHO para guardar.")
                    .arg(name, deck.hero_name.isEmpty() ? _active_hero_class : deck.hero_name)
                    .arg(_deck_cards.size()) +
                (dropped ? QStringLiteral(" ") + SEM_ORIXA_MSG : QString()));
    return true;
}

void DeckBuilder::_on_copy_deck_code_pressed() {
    if (_deck_cards.isEmpty()) {
        _show_toast(QStringLiteral("Adicione cartas ao baralho antes de copiar o código."));
        return;
    }
    const QString code = DeckCodeCodec::encode_deck(_deck_name_edit->text(), _active_hero_class,
                                                    _active_orixa_id, _has_conde_quest, _deck_cards);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(code);
    }
    _show_toast(QStringLiteral("✓ Código VTDECK1 copiado para a área de transferência!"));
}
