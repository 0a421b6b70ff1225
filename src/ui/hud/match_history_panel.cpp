/*
 * Keeps the latest history entries of a match and renders them as blocks, one per group, each a
 * heading over its event rows. update_snapshot stores the entries when their last sequence number
 * changes, then renders, shows the refresh button, or leaves the work to toggle_history if the
 * drawer is hidden. Opening, filtering and refreshing all go through _render, which reuses
 * unchanged blocks and ends at the top of the list. _shown ties each group to its block and must
 * stay in step with the children of _list.
 */
#include "ui/hud/match_history_panel.h"

#include "core/card_database.h"
#include "models/match_history_groups.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/scene_tree.h"
#include "platform/services.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/hud/match_history_row.h"

#include <QHash>

namespace {

using History = MatchHistoryGroups;

const QPointF PLACE{18, 100};
constexpr qreal WIDTH_PC = 600;
constexpr qreal WIDTH_PHONE = 660;
constexpr qreal MAX_HEIGHT = 650;
constexpr qreal SCREEN_MARGIN = 150;
constexpr qreal BUTTON_HEIGHT = 42;
constexpr qreal PANEL_MARGIN = 12;
const QSizeF CLOSE_SIZE{48, 44};
const QSizeF PORTRAIT_PC{46, 60};
const QSizeF PORTRAIT_PHONE{56, 72};
const QColor PANEL_BG{0x0B, 0x12, 0x10, 0xF2};
const QColor HEADING_TEXT{0xD9, 0xC9, 0x9E};
const QColor ACTIVE_FILTER{0x2F, 0x4A, 0x3C};
const QColor IDLE_FILTER{0x1A, 0x26, 0x22};

struct TextSizes {
    qreal headline;
    qreal names;
    qreal detail;
};
const TextSizes TEXT_PC{17, 14, 13};
const TextSizes TEXT_PHONE{19, 16, 15};

StyleBoxFlat rounded(const QColor& bg, const QColor& border, int border_width, int radius, qreal margin) {
    StyleBoxFlat box;
    box.bg_color = bg;
    box.border_color = border;
    box.set_border_width_all(border_width);
    box.set_corner_radius_all(radius);
    box.set_content_margin_all(margin);
    return box;
}

// The states differ from bg in brightness: hover is 30% brighter, and pressed divides the
// brightness by 1.3, so a value of 130 becomes 100. set_filter calls this again to recolour a
// filter button.
void style_button(Button* button, const QColor& bg) {
    button->set_style_box(Button::State::Normal, rounded(bg, ArenaLayout::CHIP_BORDER, 1, 8, 4));
    button->set_style_box(Button::State::Hover, rounded(bg.lighter(130), ArenaLayout::CHIP_BORDER, 1, 8, 4));
    button->set_style_box(Button::State::Pressed, rounded(bg.darker(130), ArenaLayout::CHIP_BORDER, 1, 8, 4));
}

Button* text_button(const QString& text, Element* parent) {
    auto* button = new Button(text, parent);
    button->set_font_size(16);
    button->set_custom_minimum_size(QSizeF(0, BUTTON_HEIGHT));
    style_button(button, IDLE_FILTER);
    return button;
}

Label* wrapped_label(const QString& text, qreal size, const QColor& colour, Element* parent) {
    auto* label = new Label(text, size, parent);
    label->set_colour(colour);
    label->set_autowrap(true);
    label->set_pointer_mode(PointerMode::Ignore);
    return label;
}

CardDatabase* catalogue() {
    return Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
}

} // namespace

MatchHistoryPanel::MatchHistoryPanel(Element* parent) : HistoryDrawerSatellite(parent) {
    set_name(TEMPLATE_NAME);
    set_z_relative(false);
    set_z_index(Z_ORDER);
    set_pointer_mode(PointerMode::Consume);
    _phone = Control::is_phone_layout();
    _build();
    // _place needs _phone and the _panel made by _build. Passing 650 + 150 makes the height come
    // out at the full 650 until a screen height is known.
    _place(MAX_HEIGHT + SCREEN_MARGIN);
    hide();
}

void MatchHistoryPanel::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new MatchHistoryPanel(); });
}

void MatchHistoryPanel::_build() {
    _panel = new PanelContainer(rounded(PANEL_BG, ArenaLayout::PANEL_BORDER, 1, 14, PANEL_MARGIN), this);
    auto* column = BoxContainer::column(_panel, 8);

    auto* header = BoxContainer::row(column, 8);
    auto* title = new Label(TITLE, 18, header);
    title->set_font_size(18, true);
    title->set_colour(ArenaLayout::GOLD_TEXT);
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    title->set_v_size_flags(SIZE_SHRINK_CENTER);
    _close_btn = new Button(QStringLiteral("×"), header);
    _close_btn->set_name(QStringLiteral("CloseButton"));
    _close_btn->set_font_size(16);
    _close_btn->set_custom_minimum_size(CLOSE_SIZE);
    style_button(_close_btn, IDLE_FILTER);
    connect(_close_btn, &Button::pressed, this, &MatchHistoryPanel::_close);

    auto* filters = BoxContainer::row(column, 8);
    // The order is a rule: filter_button looks up index filter + 1, so the filters -1, 0 and 1
    // must sit at 0, 1 and 2.
    const QList<std::pair<QString, int>> filter_texts{
        {QStringLiteral("Todas"), History::FILTER_ALL},
        {QStringLiteral("Suas jogadas"), History::FILTER_VIEWER},
        {QStringLiteral("Adversário"), History::FILTER_OPPONENT}};
    for (const auto& [text, value] : filter_texts) {
        Button* button = text_button(text, filters);
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        const int filter = value;
        connect(button, &Button::pressed, this, [this, filter] { set_filter(filter); });
        _filter_btns.append(button);
    }
    style_button(filter_button(_filter), ACTIVE_FILTER);

    _scroll = new ScrollBox(column);
    _scroll->set_horizontal(false);
    _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _list = BoxContainer::column(_scroll, 10);
    _list->set_h_size_flags(SIZE_EXPAND_FILL);

    _refresh_btn = text_button(REFRESH_TEXT, column);
    _refresh_btn->set_name(QStringLiteral("RefreshButton"));
    _refresh_btn->hide();
    connect(_refresh_btn, &Button::pressed, this, &MatchHistoryPanel::_render);

    auto* hint = wrapped_label(HINT_TEXT, 13, ArenaLayout::MUTED_TEXT, column);
    hint->set_alignment(Qt::AlignCenter);
}

// An entry without a tree, or with a screen of height 0, leaves _placed false, so the next entry
// tries again.
void MatchHistoryPanel::on_enter_screen() {
    // Placed once, for the screen the drawer first enters.
    if (!_placed && tree() && tree()->size().height() > 0) {
        _placed = true;
        _place(tree()->size().height());
    }
}

void MatchHistoryPanel::_place(qreal screen_height) {
    // The margin of 150 covers the 100 above the drawer and 50 below it. A screen 720 high gives
    // 570, one 900 high is capped at 650, and one under 150 gives 0 instead of a negative height.
    const QSizeF size(_phone ? WIDTH_PHONE : WIDTH_PC,
                      std::max(0.0, std::min(MAX_HEIGHT, screen_height - SCREEN_MARGIN)));
    set_rect(QRectF(PLACE, size));
    _panel->set_rect(QRectF(QPointF(0, 0), size));
}

// Opening has to render, because update_snapshot stores new entries without rendering while the
// drawer is hidden. Hiding emits closed, as _close does.
void MatchHistoryPanel::toggle_history() {
    set_visible(!is_visible());
    if (is_visible()) {
        _render();
    } else {
        emit closed();
    }
}

void MatchHistoryPanel::_close() {
    hide();
    emit closed();
}

void MatchHistoryPanel::set_filter(int filter) {
    // filter_button gives null outside -1 to 1 and style_button would dereference it, so such a
    // filter is dropped before anything changes.
    if (filter < History::FILTER_ALL || filter > History::FILTER_OPPONENT) {
        return;
    }
    // Has to come before _filter changes, or the old button would keep the active colour.
    style_button(filter_button(_filter), IDLE_FILTER);
    _filter = filter;
    style_button(filter_button(_filter), ACTIVE_FILTER);
    _render();
}

void MatchHistoryPanel::update_snapshot(const QJsonObject& snapshot) {
    const QString match_id = MatchRecords::match_id(snapshot);
    if (match_id != _match_id) {
        _match_id = match_id;
        _last_sequence = -1; // the first snapshot of every match counts as a change
    }
    _viewer = MatchRecords::viewer_index(snapshot);
    const QJsonArray entries = Json::get_array(snapshot, u"match_history");
    const int sequence = History::last_sequence(entries);
    if (sequence == _last_sequence) {
        return;
    }
    _last_sequence = sequence;
    _entries = entries;
    if (!is_visible()) {
        return; // rendered when opened
    }
    // _render ends at scroll 0, which would pull a reader back to the top. A list scrolled by 14
    // pixels is rendered at once; at 15 the refresh button appears instead.
    if (_scroll->scroll().y() < SCROLL_HOLD_PX) {
        _render();
    } else {
        _refresh_btn->show(); // a reader who has scrolled down stays where they are
    }
}

void MatchHistoryPanel::_render() {
    _refresh_btn->hide();
    const TextSizes& text = _phone ? TEXT_PHONE : TEXT_PC;
    const QList<History::Group> groups = History::group(_entries, _filter, _viewer);
    if (_rendered_viewer != _viewer || _rendered_phone != _phone) {
        _drop_blocks(0); // every heading and name reads the viewer
        _rendered_viewer = _viewer;
        _rendered_phone = _phone;
    }
    // A snapshot mostly adds entries: the groups already shown as they are keep their blocks, and
    // only new or grown groups are built.
    QHash<int, size_t> shown_by_action;
    for (size_t i = 0; i < _shown.size(); ++i) {
        shown_by_action.insert(_shown[i].group.action, i);
    }
    std::vector<Shown> kept;
    kept.reserve(size_t(groups.size()));
    for (const History::Group& group : groups) {
        const auto found = shown_by_action.constFind(group.action);
        if (found != shown_by_action.cend()) {
            Shown& same = _shown[*found];
            // A group is reused if its entries are equal in full. One that grew from 2 entries to
            // 3 fails the test and gets a new block, and _drop_blocks below frees the old one. The
            // null check stops a block from being taken twice.
            if (same.block && same.group.entries == group.entries) {
                kept.push_back(std::move(same));
                // Moving a Shown merely copies the raw pointer, so it is cleared by hand;
                // otherwise _drop_blocks would free a block that kept now holds.
                same.block = nullptr;
                continue;
            }
        }
        auto* block = BoxContainer::column(_list, 4);
        auto* heading = new Label(History::heading(group, _viewer), text.names, block);
        heading->set_font_size(text.names, true);
        heading->set_colour(HEADING_TEXT);
        heading->set_pointer_mode(PointerMode::Ignore);
        for (const QJsonObject& entry : group.entries) {
            block->add_child(_event_row(entry));
        }
        kept.push_back({group, block});
    }
    // Frees the blocks that were not carried over. It must run before _shown is replaced, since
    // _shown is the record of them.
    _drop_blocks(0);
    _shown = std::move(kept);
    // New blocks were appended at the end of the list, so they are moved into group order from the
    // front. With an old block A and a new block B the list holds A, B; if the groups run B, A,
    // then B moves to 0 and A is already at 1.
    for (int i = 0; i < int(_shown.size()); ++i) {
        if (_shown[size_t(i)].block->index_in_parent() != i) {
            _list->move_child(_shown[size_t(i)].block, i);
        }
    }
    // The empty label shares _list with the blocks. It is made when no group passes the filter and
    // removed when one does, and the pointer check keeps repeated empty renders from adding a
    // second one.
    if (groups.isEmpty() && !_empty_label) {
        _empty_label = wrapped_label(EMPTY_TEXT, text.names, ArenaLayout::MUTED_TEXT, _list);
    } else if (!groups.isEmpty() && _empty_label) {
        _list->remove_child(_empty_label);
        _empty_label->queue_free();
        _empty_label = nullptr;
    }
    _scroll->set_scroll_y(0);
}

void MatchHistoryPanel::_drop_blocks(size_t from) {
    // A null block is one that _render has already moved to its kept list. The others leave _list
    // before they are queued for freeing, so they no longer count in index_in_parent.
    for (size_t i = from; i < _shown.size(); ++i) {
        if (BoxContainer* block = _shown[i].block) {
            _list->remove_child(block);
            block->queue_free();
        }
    }
    _shown.resize(std::min(from, _shown.size()));
}

Control* MatchHistoryPanel::_event_row(const QJsonObject& entry) {
    const TextSizes& text = _phone ? TEXT_PHONE : TEXT_PC;
    const QString type = Json::get_string(entry, u"type");
    QColor border = History::type_colour(type);
    border.setAlphaF(0.3f);
    const QJsonObject source = History::entity(entry, u"source");
    // Without a target the row gets a null second portrait, and its names line has no arrow.
    const bool has_target = History::has_entity(entry, u"target");
    const QJsonObject target = History::entity(entry, u"target");
    auto* row = new MatchHistoryRow(border, _portrait(source), has_target ? _portrait(target) : nullptr);
    // About the row's final width, so that its lines are measured once before the layout pass.
    const qreal list_width =
        _list->size().width() > 0 ? _list->size().width() : size().width() - 2 * PANEL_MARGIN;
    // While the list still has width 0, the panel's width less both margins is used: 600 - 24 =
    // 576, or 636 on a phone. The hint is never below 1.
    row->set_width_hint(std::max(1.0, list_width));
    row->add_line(History::headline(entry), text.headline, true, History::type_colour(type));
    QString names = History::entity_name(source, _viewer);
    if (has_target) {
        names += QStringLiteral("  →  ") + History::entity_name(target, _viewer);
    }
    row->add_line(names, text.names, false, ArenaLayout::TEXT);
    if (History::shows_detail(type)) {
        row->add_line(Json::get_string(entry, u"detail"), text.detail, false, ArenaLayout::MUTED_TEXT);
    }
    return row;
}

Button* MatchHistoryPanel::_portrait(const QJsonObject& entity) {
    auto* portrait = new Button();
    portrait->set_custom_minimum_size(_phone ? PORTRAIT_PHONE : PORTRAIT_PC);
    portrait->set_pass_drags(true);
    const QColor frame = History::frame_colour(entity, _viewer);
    for (int s = 0; s < Button::STATE_COUNT; ++s) {
        portrait->set_style_box(Button::State(s), rounded(QColor(0x0E, 0x16, 0x14), frame, 2, 6, 0));
    }
    const QString art_key = Json::get_string(entity, u"art_key");
    QImage art;
    if (!art_key.isEmpty()) {
        if (CardDatabase* cards = catalogue()) {
            art = Json::get_bool(entity, u"is_hero") ? cards->get_hero_texture(art_key)
                                                     : cards->get_card_texture(art_key);
        }
    }
    // The image is null when there is no art key, no catalogue or no texture for the key; the
    // glyph then fills the frame.
    if (art.isNull()) {
        portrait->set_text(NO_ART_GLYPH);
        portrait->set_font_size(24);
    } else {
        auto* picture = new PictureRect(portrait);
        picture->set_picture(art);
        picture->set_stretch(StretchMode::KeepAspectCovered);
        picture->set_pointer_mode(PointerMode::Ignore);
        // Uses the minimum size set at the top of this method, since the new button has not been
        // laid out yet.
        picture->set_rect(QRectF(QPointF(0, 0), portrait->custom_minimum_size()));
    }
    portrait->set_tooltip_text(Json::get_string(entity, u"name", PORTRAIT_TIP_DEFAULT));
    const QString card_id = Json::get_string(entity, u"card_id");
    // An entity without a card id keeps its portrait and tooltip, but a press on it emits no
    // request.
    if (!card_id.isEmpty()) {
        connect(portrait, &Button::pressed, this, [this, card_id] { emit card_requested(card_id); });
    }
    return portrait;
}
