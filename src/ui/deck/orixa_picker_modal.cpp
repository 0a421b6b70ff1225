/*
 * Shows a grid of patron tiles over the screen and reports which one was pressed. The widgets are
 * built on the first entry to the screen, from the card catalogue, and kept from then on. Each
 * tile is registered under its card id, with the empty id standing for no patron, and _selected_id
 * decides which tile is highlighted. A press goes through choose, which stores the id, hides the
 * picker and emits the signal; closing by the button or by a press outside only hides it.
 */
#include "ui/deck/orixa_picker_modal.h"

#include "core/card_database.h"
#include "models/orixa_meta.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/center_container.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/layout_math.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/pointer_event.h"
#include "platform/services.h"

#include <algorithm>

namespace {
const QString IROKO = QStringLiteral("orixa_iroko");
const QString OXUMARE = QStringLiteral("orixa_oxumare");
const QSizeF TILE_MINIMUM(276, 224);
constexpr qreal SCREEN_MARGIN = 12.0;

// Shared by the tiles, the outer panel and the portrait frame; the last two replace its margins
// after the call.
StyleBoxFlat tile_box(const QColor& fill, const QColor& border, int border_width) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = border;
    box.set_border_width_all(border_width);
    box.set_corner_radius_all(12);
    box.content_margin_left = box.content_margin_right = 10;
    box.content_margin_top = box.content_margin_bottom = 8;
    return box;
}

Label* wrapped(const QString& text, qreal size, const QColor& colour, Element* parent) {
    auto* label = new Label(text, size, parent);
    label->set_colour(colour);
    label->set_autowrap(true);
    return label;
}
} // namespace

OrixaPickerModal::OrixaPickerModal(Element* parent) : ModalLayer(parent) {
    set_shade(QColor::fromRgbF(0.03f, 0.04f, 0.06f, 0.88f));
    hide();
    // Dismissing the picker emits no orixa_chosen, so the deck's patron stays as it was.
    connect(this, &ModalLayer::outside_pressed, this, [this] { hide(); });
}

// Sorts a copy. Cost is compared only between cards of rank 2; two cards of equal rank 0 or 1
// count as equal, which keeps the comparison a valid strict ordering. Oxumaré, A at cost 5, B at
// cost 3 and Irokô come out as Irokô, Oxumaré, B, A.
QList<QJsonObject> OrixaPickerModal::ordered_patrons(const QList<QJsonObject>& patrons) {
    QList<QJsonObject> out = patrons;
    auto rank = [](const QJsonObject& card) {
        const QString id = Json::get_string(card, u"id");
        return id == IROKO ? 0 : id == OXUMARE ? 1 : 2;
    };
    std::stable_sort(out.begin(), out.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        const int ra = rank(a);
        const int rb = rank(b);
        if (ra != rb) {
            return ra < rb;
        }
        return ra == 2 && Json::get_int(a, u"cost") < Json::get_int(b, u"cost");
    });
    return out;
}

QString OrixaPickerModal::ritual_line(const QString& orixa_id) {
    const OrixaMeta* meta = OrixaMeta::find(orixa_id);
    return QStringLiteral("Ritual: ") + (meta ? meta->short_obj : DEFAULT_SHORT_OBJ);
}

// The table's blessing takes precedence; the card itself is read only for an id the table does not
// hold.
QString OrixaPickerModal::blessing_text(const QString& orixa_id, const QJsonObject& card) {
    if (const OrixaMeta* meta = OrixaMeta::find(orixa_id)) {
        return meta->blessing;
    }
    return OrixaMeta::plain_description(card);
}

QColor OrixaPickerModal::tile_background(const QString& orixa_id, bool selected) {
    const OrixaMeta* meta = OrixaMeta::find(orixa_id);
    const QColor bg = meta ? meta->bg : DEFAULT_BG;
    if (!selected) {
        return bg;
    }
    // Moves each channel 8% of the way to 255, so the highlight keeps the patron's own hue: a
    // channel of 30 becomes 30 + 225 * 0.08 = 48. The result is opaque, since alpha is not passed
    // on.
    auto lift = [](int channel) { return qRound(channel + (255 - channel) * 0.08); };
    return QColor(lift(bg.red()), lift(bg.green()), lift(bg.blue()));
}

QColor OrixaPickerModal::tile_border(const QString& orixa_id, bool selected) {
    if (selected) {
        return SELECTED_BORDER;
    }
    const OrixaMeta* meta = OrixaMeta::find(orixa_id);
    return meta ? meta->border : DEFAULT_BORDER;
}

void OrixaPickerModal::on_enter_screen() {
    ModalLayer::on_enter_screen();
    // The screen can be entered more than once; building again would add a second panel and a
    // second set of tiles.
    if (!_built) {
        _built = true;
        _build();
    }
}

void OrixaPickerModal::_build() {
    auto* centre = new CenterContainer(this);
    StyleBoxFlat panel = tile_box(QColor(0x14, 0x12, 0x0E), QColor(0xC8, 0x9B, 0x48), 2);
    panel.set_content_margin_all(18);
    _panel_box = new PanelContainer(panel, centre);
    _panel_box->set_custom_minimum_size(QSizeF(1520, 820));
    // A window smaller than the panel shows it shrunk evenly about its centre, all of it visible.
    auto fit = [this, centre] {
        centre->set_rect(QRectF(QPointF(0, 0), size()));
        // The margin is taken off both sides, so a window of 1280 x 720 leaves 1256 x 696 for the
        // panel. The pivot is the middle of the panel's minimum size, which makes the scaling even
        // about its centre.
        const QSizeF need = _panel_box->minimum_size();
        const QSizeF room = size() - QSizeF(2 * SCREEN_MARGIN, 2 * SCREEN_MARGIN);
        const qreal scale = LayoutMath::fit_scale(need, room);
        _panel_box->set_pivot(QPointF(need.width() / 2.0, need.height() / 2.0));
        _panel_box->set_scale(scale);
    };
    // The fit depends on the window's size and on the panel's minimum size, which grows as content
    // is added below, so both changes run it again. The direct call covers the time before either
    // signal arrives.
    connect(this, &Element::resized, centre, fit);
    connect(_panel_box, &Control::minimum_size_changed, centre, fit);
    fit();

    _panel_box->set_pointer_mode(PointerMode::Consume);
    set_panel(_panel_box);
    auto* column = BoxContainer::column(_panel_box, 14);

    auto* header = BoxContainer::row(column, 12);
    auto* title = new Label(TITLE, 24, header);
    title->set_font_size(24, true);
    title->set_colour(QColor(0xFF, 0xE0, 0x82));
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    _close_btn = new Button(QStringLiteral("✕ Fechar"), header);
    _close_btn->set_font_size(16, true);
    _close_btn->set_custom_minimum_size(QSizeF(140, 44));
    connect(_close_btn, &Button::pressed, this, [this] { hide(); });

    _grid = new GridContainer(COLUMNS, column);
    _grid->set_separation(12, 12);
    _grid->set_v_size_flags(SIZE_EXPAND_FILL);

    const auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    // Without a catalogue the picker still opens, offering only the no-patron tile.
    if (catalogue) {
        for (const QJsonObject& card : ordered_patrons(catalogue->get_all_orixas())) {
            _add_patron_tile(card);
        }
    }
    // Added after the patrons, so it is last both in the grid and in _tile_order.
    _add_no_patron_tile();
    // open_with_selected may have run before the tiles existed, when its own highlight pass had
    // nothing to paint. This applies the id it stored.
    _refresh_highlights();
}

// Creates an empty tile in its unselected look and registers it; the caller fills in the content.
// _grid must exist already. The press handler holds its own copy of the id.
PanelContainer* OrixaPickerModal::_make_tile(const QString& id) {
    auto* tile = new PanelContainer(tile_box(tile_background(id, false), tile_border(id, false), 2), _grid);
    tile->set_custom_minimum_size(TILE_MINIMUM);
    tile->set_h_size_flags(SIZE_EXPAND_FILL);
    tile->set_v_size_flags(SIZE_EXPAND_FILL);
    tile->set_pointer_mode(PointerMode::Consume);
    tile->set_cursor_shape(CursorShape::PointingHand);
    connect(tile, &Element::pointer_input, this, [this, id](PointerEvent* event) {
        // Other pointer events are left unaccepted.
        if (event->is_primary_press()) {
            event->accepted = true;
            choose(id);
        }
    });
    _tiles.insert(id, tile);
    // The hash has no order of its own, so this list keeps the order of the grid.
    _tile_order << id;
    return tile;
}

void OrixaPickerModal::_add_patron_tile(const QJsonObject& card) {
    const QString id = Json::get_string(card, u"id");
    // A repeated id would replace the first tile's entry in the hash, and that tile would stay in
    // the grid without ever being highlighted again.
    if (_tiles.contains(id)) {
        return;
    }
    PanelContainer* tile = _make_tile(id);
    auto* body = BoxContainer::column(tile, 6);
    auto* top = BoxContainer::row(body, 10);

    const bool featured = id == IROKO || id == OXUMARE;
    StyleBoxFlat frame_box =
        tile_box(QColor(0, 0, 0, 0), featured ? QColor(0xFF, 0xE0, 0x82) : QColor(0xC8, 0x9B, 0x48), 2);
    frame_box.set_corner_radius_all(4);
    frame_box.set_content_margin_all(2);
    auto* frame = new PanelContainer(frame_box, top);
    frame->set_custom_minimum_size(QSizeF(74, 74));
    frame->set_v_size_flags(SIZE_SHRINK_BEGIN);
    frame->set_clip(ClipShape::Rect);
    auto* portrait = new PictureRect(frame);
    portrait->set_stretch(StretchMode::KeepAspectCovered);
    auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    if (catalogue) {
        // A card without an art_key uses its own id to look up the picture.
        const QString art = card.contains(QLatin1String("art_key")) ? Json::get_string(card, u"art_key") : id;
        portrait->set_picture(catalogue->get_card_texture(art));
    }

    auto* side = BoxContainer::column(top, 2);
    side->set_h_size_flags(SIZE_EXPAND_FILL);
    if (featured) {
        auto* badge = new Label(
            id == IROKO ? QStringLiteral("★ 13º ORIXÁ NOVO") : QStringLiteral("★ 12º ORIXÁ"), 12, side);
        badge->set_font_size(12, true);
        badge->set_colour(QColor(0x7B, 0xFF, 0x95));
    }
    const QString name = Json::get_string(card, u"name", id);
    // The default above covers a missing name; this check also covers one that is present but
    // empty.
    auto* name_lbl = wrapped(name.isEmpty() ? id : name, 17, QColor(0xFF, 0xF1, 0xD6), side);
    name_lbl->set_font_size(17, true);
    wrapped(QStringLiteral("%1 Mana · %2/%3")
                .arg(Json::get_int(card, u"cost"))
                .arg(Json::get_int(card, u"attack"))
                .arg(Json::get_int(card, u"health")),
            13, QColor(0xC9, 0xB8, 0x8E), side);

    wrapped(ritual_line(id), 13, QColor(0xFF, 0xE0, 0x82), body);
    auto* blessing = wrapped(blessing_text(id, card), 13, QColor(0xE6, 0xE0, 0xD2), body);
    blessing->set_v_size_flags(SIZE_EXPAND_FILL);
    // Cuts off a blessing too long for the tile instead of letting it run over the neighbouring
    // ones.
    blessing->set_clip(ClipShape::Rect);
}

void OrixaPickerModal::_add_no_patron_tile() {
    // The empty id equals the initial _selected_id, so this tile is the highlighted one until a
    // patron is set. Pressing it reports an empty id.
    PanelContainer* tile = _make_tile(QString());
    // Centred in the tile's height, across its whole width so the line wraps inside the tile.
    auto* column = BoxContainer::column(tile, 8);
    column->set_v_size_flags(SIZE_SHRINK_CENTER);
    Label* title = wrapped(NO_PATRON_TITLE, 20, QColor(0xFF, 0xF1, 0xD6), column);
    title->set_font_size(20, true);
    title->set_alignment(Qt::AlignCenter);
    wrapped(NO_PATRON_TEXT, 13, QColor(0xC9, 0xB8, 0x8E), column)->set_alignment(Qt::AlignCenter);
}

// Repaints every tile, so the previously selected one loses its highlight without having to be
// remembered. An id that has no tile leaves all of them plain.
void OrixaPickerModal::_refresh_highlights() {
    for (auto it = _tiles.cbegin(); it != _tiles.cend(); ++it) {
        const bool selected = it.key() == _selected_id;
        it.value()->set_style_box(
            tile_box(tile_background(it.key(), selected), tile_border(it.key(), selected), selected ? 4 : 2));
    }
}

void OrixaPickerModal::open_with_selected(const QString& current_orixa_id) {
    _selected_id = current_orixa_id;
    _refresh_highlights();
    open();
}

// The id is stored and the picker hidden before the signal goes out, so a receiver already sees
// the final state. Highlights are not repainted here; open_with_selected does that before the next
// showing.
void OrixaPickerModal::choose(const QString& orixa_id) {
    _selected_id = orixa_id;
    hide();
    emit orixa_chosen(orixa_id);
}
