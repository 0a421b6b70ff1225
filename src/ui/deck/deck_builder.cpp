#include "ui/deck/deck_builder.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "ui/board/card/card_ui.h"
#include "ui/deck/deck_code_codec.h"
#include "ui/deck/deck_mana_curve.h"
#include "ui/deck/orixa_picker_modal.h"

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

    connect(this, &Element::resized, this, &DeckBuilder::_layout);
    _layout();
}

void DeckBuilder::_layout() {
    const QRectF full(QPointF(0, 0), size());
    _background->set_rect(full);
    static_cast<Control*>(_page)->set_rect(full);
}

void DeckBuilder::_build_header(BoxContainer* page) {
    auto* header = BoxContainer::row(page, 14);
    _back_btn = _btn(QStringLiteral("← Voltar"), BUTTON_FILL, BUTTON_BORDER, 15, 44);
    _back_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    header->add_child(_back_btn);
    connect(_back_btn, &Button::pressed, this, &DeckBuilder::_leave);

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
    _collection_grid = new GridContainer(_mobile ? 5 : 6, _collection_scroll);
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

    _delete_btn = _btn(QStringLiteral("Excluir"), RED_FILL, RED_BORDER);
    column->add_child(_delete_btn);
    _select_btn = _btn(QStringLiteral("VOLTAR À SELEÇÃO  →"), GOLD_FILL, GOLD_BORDER, 15, 44);
    _select_btn->set_tooltip_text(
        QStringLiteral("Salve o baralho antes de jogar. Somente os baralhos salvos aparecem na seleção."));
    column->add_child(_select_btn);
    connect(_select_btn, &Button::pressed, this, &DeckBuilder::_leave);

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
    tile.face = new CardUI(tile.slot);
    tile.face->setup(_to_card_ui_data(card), false);
    if (_mobile) {
        tile.face->set_scale(PHONE_FACE_SCALE);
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
    tile.button->set_disabled(!enabled);
    tile.button->set_tooltip_text(tip);
    box->add_child(tile.button);
    connect(tile.button, &Button::pressed, this, [this, card] { _add_card_to_deck(card); });
    tile.status = _studio_label(status, 12, status_colour);
    tile.status->set_alignment(Qt::AlignCenter);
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
    _after_load();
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
    return !_editing_deck_id.isEmpty() && !_editing_deck_id.startsWith(STARTER_PREFIX) &&
           !_editing_deck_id.startsWith(PRESET_PREFIX);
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
    for (const Row& row : std::as_const(_rows)) {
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
    const bool conde = id == CONDE_ID;
    row.plus->set_disabled(conde || quantity >= _copies_limit(card) || _deck_cards.size() >= DECK_SIZE);
    connect(row.minus, &Button::pressed, this, [this, id] { _remove_card_from_deck(id); });
    const QJsonObject record = card.isEmpty() ? QJsonObject{{QStringLiteral("id"), id}} : card;
    connect(row.plus, &Button::pressed, this, [this, record] { _add_card_to_deck(record); });
    _rows << row;
}
