/*
 * Shows the player's saved decks as tiles, in a sideways strip or a vertical grid, with a drawer
 * over the screen for one deck's details. set_decks filters and stores the list, and
 * _rebuild_tiles turns it into tiles once the gallery has entered the screen. A tap on a tile
 * equips its deck through _choose or opens the drawer, whose use button takes the same path.
 * Choosing, editing and deleting leave the gallery as signals, and a changed list has to come back
 * through set_decks. The strip flag must be set before entering, because _build reads it once to
 * decide which controls exist.
 */
#include "ui/lobby/saved_deck_gallery.h"

#include "core/deck_selection.h"

#include "core/card_database.h"
#include "platform/json.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_tree.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/lobby/deck_tile.h"

#include <algorithm>
#include <cmath>

namespace {
const QColor GOLD(0xF2, 0xC0, 0x4A);
const QColor TEXT(0xEE, 0xF2, 0xEE);
const QColor MUTED(0xA8, 0xB4, 0xAE);
constexpr qreal ARROW_W = 36.0;
constexpr qreal ARROW_H = 48.0;
constexpr qreal ARROW_GAP = 4.0;
constexpr qreal BOND_PICTURE_W = 84.0;
constexpr qreal BOND_PICTURE_H = 72.0;
const QString CONDE_CARD_ID = QStringLiteral("conde_o_conde");

// The database is looked up anew on each rebuild and each opening of the drawer. Both callers
// accept null and then show empty pictures and fallback texts.
CardDatabase* catalogue() {
    return Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
}

StyleBoxFlat box(const QColor& fill, const QColor& border, int border_width, int radius) {
    StyleBoxFlat b;
    b.bg_color = fill;
    b.border_color = border;
    b.set_border_width_all(border_width);
    b.set_corner_radius_all(radius);
    b.content_margin_left = b.content_margin_right = 14;
    b.content_margin_top = b.content_margin_bottom = 10;
    return b;
}

// The top element of the screen that holds `element`: the child of the tree's root.
Element* screen_top(Element* element) {
    Element* top = element;
    // The climb ends at the element directly below the root. For an element that is in no tree
    // yet, it ends at the ancestor without a parent.
    while (top && top->parent_element() && (!top->tree() || top->parent_element() != top->tree()->root())) {
        top = top->parent_element();
    }
    return top;
}
} // namespace

SavedDeckGallery::SavedDeckGallery(Element* parent) : BoxContainer(Orientation::Vertical, parent) {
    set_separation(8);
}

SavedDeckGallery::~SavedDeckGallery() {
    // The veil lives under the screen's top element, which may outlast the gallery.
    if (_veil) {
        _veil->queue_free();
    }
}

// Keeps the order of the input and drops entries that are not objects. A starter deck is
// recognised by its flag or by its id prefix; either one alone is enough to leave it out.
QList<QJsonObject> SavedDeckGallery::kept_decks(const QJsonArray& items) {
    QList<QJsonObject> kept;
    for (const QJsonValue& item : items) {
        if (!item.isObject()) {
            continue;
        }
        const QJsonObject deck = item.toObject();
        if (Json::get_bool(deck, u"is_starter") ||
            SavedDeckGallery::deck_id(deck).startsWith(QLatin1String("starter_"))) {
            continue;
        }
        kept << deck;
    }
    return kept;
}

// The count must match exactly, so a deck with too many cards is as incomplete as one with too
// few.
bool SavedDeckGallery::is_complete(const QJsonObject& deck) {
    return Json::get_array(deck, u"cards").size() == DECK_SIZE;
}

QString SavedDeckGallery::deck_id(const QJsonObject& deck) {
    return DeckSelection::deck_id(deck);
}

QSizeF SavedDeckGallery::tile_size(bool mobile) {
    return mobile ? QSizeF(300, 176) : QSizeF(240, 140);
}

// As many columns as fit, but at least one, even before the layout has given a width. On the
// desktop 700 pixels give floor(700 / 280) = 2 columns, and 1400 pixels give 5, cut to 3.
int SavedDeckGallery::grid_columns(qreal width, bool mobile) {
    const qreal column = mobile ? 380.0 : 280.0;
    const int most = mobile ? 2 : 3;
    return std::clamp(int(std::floor(width / column)), 1, most);
}

// Takes the number of all kept decks, not of the tiles shown. From one deck up to MAX_DECKS the
// text is empty, which _rebuild_tiles takes as the sign to hide the label.
QString SavedDeckGallery::notice_text(int kept, bool strip) {
    if (kept == 0) {
        return strip ? QStringLiteral(
                           "Nenhum baralho salvo ainda. Toque em \"+ Novo baralho\" para montar o primeiro.")
                     : QStringLiteral("Sua coleção começa aqui. Crie e salve um baralho para jogar.");
    }
    if (kept > MAX_DECKS) {
        return QStringLiteral(
            "Você tem decks anteriores ao limite. Exclua os que não usa na Coleção para liberar espaço.");
    }
    return {};
}

// In the strip the hint announces what _on_tile_pressed will do: only a complete deck that is not
// equipped is equipped by a tap, the others open their details. Change the two together.
QString SavedDeckGallery::tile_hint(const QJsonObject& deck, bool equipped, bool strip) {
    if (!strip) {
        return equipped ? QStringLiteral("SELECIONADO") : QStringLiteral("VER BARALHO  →");
    }
    if (equipped) {
        return QStringLiteral("EQUIPADO · DETALHES");
    }
    return is_complete(deck) ? QStringLiteral("TOQUE PARA EQUIPAR") : QStringLiteral("INCOMPLETO · VER");
}

// One step is a tile plus its gap, so from a tile's edge the strip moves to the next tile's edge
// unless an end cuts the step short. The inner max is needed because std::clamp requires an upper
// limit that is not below the lower one.
qreal SavedDeckGallery::arrow_target(qreal position, bool forward, qreal max_position, bool mobile) {
    const qreal step = tile_size(mobile).width() + SPACING;
    return std::clamp(position + (forward ? step : -step), 0.0, std::max(0.0, max_position));
}

// A row of n tiles has only n - 1 gaps, so one gap is added before dividing and taken off the
// result. With 240-pixel tiles and a gap g, a width of 480 + g gives exactly two tiles and comes
// back unchanged. If not even one tile fits, the whole width is used and the tile is cut.
qreal SavedDeckGallery::whole_tiles_width(qreal available, bool mobile) {
    const qreal step = tile_size(mobile).width() + SPACING;
    const int tiles = int(std::floor((available + SPACING) / step));
    return tiles < 1 ? available : tiles * step - SPACING;
}

// Centred across the screen with 24 pixels free above and below and at least 20 at each side: a
// 1280 x 720 screen gives a height of 672 and a width of at most 1240. On tiny screens the size
// stops at 0 instead of turning negative.
QRectF SavedDeckGallery::drawer_rest_rect(const QSizeF& screen) {
    const qreal w = std::max(0.0, std::min(DRAWER_MAX_WIDTH, screen.width() - 40));
    const qreal h = std::max(0.0, screen.height() - 48);
    return QRectF((screen.width() - w) / 2.0, 24, w, h);
}

// Just past the right edge and at the same height as the resting place, so the slide is purely
// horizontal.
QPointF SavedDeckGallery::drawer_start_position(const QSizeF& screen) {
    return QPointF(screen.width() + 20, 24);
}

// Phone sizes are rounded to whole numbers: 14 becomes 18.2 and then 18.
qreal SavedDeckGallery::_fs(qreal size) const {
    return _mobile ? qRound(size * 1.3) : size;
}

Label* SavedDeckGallery::_text(const QString& text, qreal size, bool bold) {
    auto* label = new Label(text, _fs(size));
    label->set_font_size(_fs(size), bold);
    label->set_colour(TEXT);
    return label;
}

Button* SavedDeckGallery::_button(const QString& text) {
    auto* button = new Button(text);
    button->set_font_size(_fs(15), true);
    button->set_custom_minimum_size(QSizeF(0, _mobile ? 68 : 48));
    button->set_style_box(Button::State::Normal,
                          box(QColor(0x1B, 0x24, 0x2A), QColor(0x4E, 0x6A, 0x60), 2, 10));
    button->set_style_box(Button::State::Hover,
                          box(QColor(0x26, 0x33, 0x3A), QColor(0x7B, 0xA5, 0x94), 2, 10));
    button->set_style_box(Button::State::Pressed,
                          box(QColor(0x12, 0x19, 0x1D), QColor(0x7B, 0xA5, 0x94), 2, 10));
    button->set_style_box(Button::State::Disabled,
                          box(QColor(0x16, 0x1A, 0x1D), QColor(0x33, 0x3B, 0x38), 2, 10));
    button->set_pass_drags(true);
    return button;
}

void SavedDeckGallery::on_enter_screen() {
    BoxContainer::on_enter_screen();
    // The screen can be entered more than once, but the controls and their connections must be
    // made only once.
    if (!_built) {
        _built = true;
        _build();
    }
}

void SavedDeckGallery::_build() {
    // Read once here. Tile sizes, fonts and the presence of the arrows all follow this value, so a
    // later change of layout does not reach a gallery that is already built.
    _mobile = Control::is_phone_layout();

    auto* heading = BoxContainer::row(this, 10);
    auto* title = _text(QStringLiteral("SEUS BARALHOS"), 16, true);
    title->set_colour(GOLD);
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    heading->add_child(title);
    _count_lbl = _text(QStringLiteral("0 / %1").arg(MAX_DECKS), 15, true);
    _count_lbl->set_colour(MUTED);
    heading->add_child(_count_lbl);

    if (!strip) {
        auto* line =
            _text(QStringLiteral("Escolha um deck para conhecer seus vínculos e preparar a batalha."), 14);
        line->set_colour(MUTED);
        line->set_autowrap(true);
        add_child(line);
    }

    auto* row = BoxContainer::row(this, SPACING);
    // The carousel's area takes the row's free width but shows whole tiles only: its scroll area is
    // as wide as the tiles that fit, and what is left stays empty after it.
    Control* slot = strip ? new Control(row) : nullptr;
    _scroll = new ScrollBox(strip ? static_cast<Element*>(slot) : row);
    _scroll->set_dead_zone(ScrollBox::DEFAULT_DEAD_ZONE);
    _scroll->set_h_size_flags(SIZE_EXPAND_FILL);
    _tiles = new GridContainer(1, _scroll);
    _tiles->set_separation(SPACING, SPACING);
    const QSizeF tile = tile_size(_mobile);
    if (strip) {
        _scroll->set_horizontal(true);
        _scroll->set_vertical(false);
        _scroll->set_bar_mode(Qt::Horizontal, ScrollBox::BarMode::Never);
        _scroll->set_bar_mode(Qt::Vertical, ScrollBox::BarMode::Never);
        _scroll->set_drag_with_mouse(true);
        slot->set_h_size_flags(SIZE_EXPAND_FILL);
        slot->set_custom_minimum_size(QSizeF(0, tile.height()));
        // The slot is only a measure for the scroll area; the empty rest beside the last whole
        // tile should not take presses.
        slot->set_pointer_mode(PointerMode::Ignore);
        // The slot is a plain Control, so the scroll area gets its rectangle by hand each time the
        // slot's size changes.
        connect(slot, &Element::resized, _scroll, [this, slot] {
            _scroll->set_rect(QRectF(QPointF(0, 0), QSizeF(whole_tiles_width(slot->size().width(), _mobile),
                                                           slot->size().height())));
        });
        // On a phone the strip is moved by dragging alone. The arrow pointers then stay null,
        // which is why _update_arrows checks them.
        if (!_mobile) {
            auto* arrows = BoxContainer::row(row, ARROW_GAP);
            arrows->set_v_size_flags(SIZE_SHRINK_CENTER);
            _prev_btn = _button(QStringLiteral("‹"));
            _next_btn = _button(QStringLiteral("›"));
            for (Button* arrow : {_prev_btn, _next_btn}) {
                arrow->set_custom_minimum_size(QSizeF(ARROW_W, ARROW_H));
                arrow->set_font_size(24, true);
                // The arrow sign is centred in its 36 pixels; the tiles' side margins would widen it.
                for (int state = 0; state < Button::STATE_COUNT; ++state) {
                    StyleBoxFlat look = arrow->style_box(Button::State(state));
                    look.content_margin_left = look.content_margin_right = 0;
                    arrow->set_style_box(Button::State(state), look);
                }
                arrows->add_child(arrow);
            }
            _prev_btn->set_tooltip_text(QStringLiteral("Baralhos anteriores"));
            _next_btn->set_tooltip_text(QStringLiteral("Próximos baralhos"));
            connect(_prev_btn, &Button::pressed, this, [this] { _scroll_by_arrow(false); });
            connect(_next_btn, &Button::pressed, this, [this] { _scroll_by_arrow(true); });
            // Both signals are needed: the position changes by dragging, while the range changes
            // when tiles come or go or the area gets another width.
            connect(_scroll, &ScrollBox::scrolled, this, &SavedDeckGallery::_update_arrows);
            connect(_scroll, &ScrollBox::range_changed, this, &SavedDeckGallery::_update_arrows);
        }
        _new_tile = _button(QStringLiteral("+ NOVO\nBARALHO"));
        // Narrower than a deck tile but equally high: 240 * 0.62 = 148.8 gives 149 pixels on the
        // desktop, 186 on a phone.
        _new_tile->set_custom_minimum_size(QSizeF(qRound(tile.width() * 0.62), tile.height()));
        _new_tile->set_v_size_flags(SIZE_SHRINK_CENTER);
        row->add_child(_new_tile);
        connect(_new_tile, &Button::pressed, this, [this] { emit edit_requested(); });
    } else {
        _scroll->set_horizontal(false);
        _scroll->set_vertical(true);
        _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
        row->set_v_size_flags(SIZE_EXPAND_FILL);
        // The number of columns depends on a width that is known only after the layout, so it is
        // worked out again at each resize.
        connect(_scroll, &Element::resized, this, &SavedDeckGallery::_update_grid_columns);
    }

    _notice_lbl = _text(QStringLiteral("Carregando seus baralhos…"), 14);
    _notice_lbl->set_colour(MUTED);
    _notice_lbl->set_autowrap(true);
    _notice_lbl->set_alignment(strip ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    add_child(_notice_lbl);

    if (!strip) {
        _collection_btn = _button(QStringLiteral("ABRIR COLEÇÃO · CRIAR OU EDITAR"));
        add_child(_collection_btn);
        connect(_collection_btn, &Button::pressed, this, [this] { emit edit_requested(); });
    }

    _build_veil();
    if (_has_list) {
        _rebuild_tiles(); // a list handed over before the gallery entered the screen
    }
}

// Builds the drawer once and leaves it hidden; open_details fills it. The veil hangs under the
// screen's top element instead of the gallery, so that it can cover the whole screen and not just
// the gallery's own area.
void SavedDeckGallery::_build_veil() {
    Element* top = screen_top(this);
    if (!top) {
        return;
    }
    _veil = new ModalLayer();
    _veil->set_shade(QColor(4, 6, 9, qRound(255 * 0.83)));
    _veil->set_close_on_outside_press(true);
    _veil->set_wants_keys(true);
    _veil->hide();
    top->add_child(_veil, QStringLiteral("SavedDeckVeil"));

    _drawer = new PanelContainer(box(QColor(0x11, 0x17, 0x1B), QColor(0x4E, 0x6A, 0x60), 2, 16), _veil);
    _veil->set_panel(_drawer);
    auto* list_scroll = new ScrollBox(_drawer);
    _drawer_scroll = list_scroll;
    list_scroll->set_horizontal(false);
    list_scroll->set_vertical(true);
    list_scroll->set_bar_mode(Qt::Vertical, ScrollBox::BarMode::Never);
    list_scroll->set_dead_zone(ScrollBox::DEFAULT_DEAD_ZONE);
    list_scroll->set_drag_with_mouse(true);
    _drawer_list = BoxContainer::column(list_scroll, 10);

    // The veil can also close by a press outside the drawer, without close_details, so a slide
    // still running is stopped here too.
    connect(_veil, &ModalLayer::closed, this, [this] {
        if (_drawer_tween) {
            _drawer_tween->kill();
        }
    });
    connect(_veil, &Element::key_input, this, [this](KeyEvent* event) {
        // The back key is accepted only while the drawer is open; otherwise the event stays
        // unaccepted for others to handle.
        if (event->pressed && event->is_back() && is_details_open()) {
            event->accepted = true;
            close_details();
        }
    });
    if (top->tree()) {
        // The resting place depends on the screen size, so an open drawer is put straight at its
        // new place, without a second slide.
        connect(top->tree(), &SceneTree::size_changed, this, [this] {
            if (is_details_open()) {
                _place_drawer(false);
            }
        });
    }
}

// Returns a new list without tiles that wait for deletion, so a caller may remove tiles from the
// grid while looping over it.
QList<DeckTile*> SavedDeckGallery::tiles() const {
    QList<DeckTile*> out;
    if (_tiles) {
        for (Element* child : _tiles->children()) {
            if (auto* tile = qobject_cast<DeckTile*>(child); tile && !tile->is_queued_for_deletion()) {
                out << tile;
            }
        }
    }
    return out;
}

bool SavedDeckGallery::is_details_open() const {
    return _veil && _veil->is_visible();
}

// Replaces the whole list and may be called before the gallery enters the screen; _build then
// makes the tiles. An empty active_id marks no deck as equipped.
void SavedDeckGallery::set_decks(const QJsonArray& items, const QString& active_id) {
    decks = kept_decks(items);
    selected_id = active_id;
    // Tells an empty list that has arrived from one still awaited: until this is set, the loading
    // text stays instead of the invitation to create a first deck.
    _has_list = true;
    if (_built) {
        _rebuild_tiles();
    }
}

void SavedDeckGallery::_rebuild_tiles() {
    // Read before the old tiles go, because an emptied strip has no range to hold the position.
    const qreal remembered = _scroll->scroll().x();
    for (DeckTile* tile : tiles()) {
        // Removing the tile frees its grid cell at once. Its deletion is put off, since code
        // further up the call may still be using it.
        _tiles->remove_child(tile);
        tile->queue_free();
        tile->hide();
    }
    const int kept = int(decks.size());
    _count_lbl->set_text(QStringLiteral("%1 / %2").arg(kept).arg(MAX_DECKS));
    const QString notice = notice_text(kept, strip);
    _notice_lbl->set_text(notice);
    _notice_lbl->set_visible(!notice.isEmpty());

    CardDatabase* db = catalogue();
    const QSizeF size = tile_size(_mobile);
    // With more decks than the limit, only the first MAX_DECKS get a tile, while the count label
    // still shows the full number. An equipped deck further down the list therefore has no tile.
    const int shown = std::min(kept, int(MAX_DECKS));
    for (int i = 0; i < shown; ++i) {
        const QJsonObject& deck = decks[i];
        const QJsonObject hero = db ? db->get_hero(Json::get_string(deck, u"hero_class")) : QJsonObject();
        const QImage picture = db ? db->get_hero_texture(Json::get_string(hero, u"art_key")) : QImage();
        // Without the second test, a deck that has no id would count as equipped whenever nothing
        // is selected.
        const bool equipped = SavedDeckGallery::deck_id(deck) == selected_id && !selected_id.isEmpty();
        auto* tile = new DeckTile(deck, picture, Json::get_string(hero, u"name"),
                                  tile_hint(deck, equipped, strip), equipped, strip, _mobile);
        if (strip) {
            tile->set_custom_minimum_size(size);
        } else {
            // In the grid only the height is fixed; the width comes from sharing the row among the
            // columns.
            tile->set_custom_minimum_size(QSizeF(0, _mobile ? 224 : 166));
            tile->set_h_size_flags(SIZE_EXPAND_FILL);
        }
        _tiles->add_child(tile);
        connect(tile, &Button::pressed, this, [this, tile] { _on_tile_pressed(tile); });
    }
    if (strip) {
        // As many columns as tiles puts them all in one row. The grid keeps one column even when
        // there are no decks.
        _tiles->set_columns(std::max(1, shown));
        _new_tile->set_visible(kept < MAX_DECKS);
        QPointer<ScrollBox> scroll = _scroll;
        // The new tiles have no layout yet, so setting the position now would be measured against
        // the old range. The guarded pointer covers a scroll area that is gone by the time this
        // runs.
        FrameClock::instance().defer(this, [scroll, remembered] {
            if (scroll) {
                scroll->set_scroll_x(remembered);
            }
        });
    } else {
        _update_grid_columns();
    }
    _update_arrows();
}

void SavedDeckGallery::_update_grid_columns() {
    if (_tiles && !strip) {
        _tiles->set_columns(grid_columns(_scroll->size().width(), _mobile));
    }
}

void SavedDeckGallery::_on_tile_pressed(DeckTile* tile) {
    const QJsonObject deck = tile->deck();
    // A tap equips directly only in the strip, and only a complete deck that is not equipped yet.
    // In all other cases it opens the details, where an incomplete deck finds its use button
    // disabled.
    if (strip && !tile->is_equipped() && is_complete(deck)) {
        _choose(deck);
        return;
    }
    open_details(deck);
}

// The deck is read again after the signal, whose listeners may replace the gallery's list or the
// drawer's deck. Both callers therefore pass a copy of their own. The selection is set after the
// signal, so it overrides an id that a listener hands to set_decks meanwhile.
void SavedDeckGallery::_choose(const QJsonObject& deck) {
    emit deck_chosen(deck);
    selected_id = SavedDeckGallery::deck_id(deck);
    // The tile that took the tap is still handling it: the strip is rebuilt once the event is
    // over, so the scroll area sees the release and the next tap starts with no press or drag.
    FrameClock::instance().defer(this, [this] {
        if (_built) {
            _rebuild_tiles();
        }
    });
}

void SavedDeckGallery::_scroll_by_arrow(bool forward) {
    _scroll->set_scroll_x(arrow_target(_scroll->scroll().x(), forward, _scroll->max_scroll().x(), _mobile));
    _update_arrows();
}

void SavedDeckGallery::_update_arrows() {
    if (!_prev_btn || !_next_btn) {
        return;
    }
    const qreal position = _scroll->scroll().x();
    const qreal end = _scroll->max_scroll().x();
    // Half a pixel of tolerance keeps a fractional position at an end from leaving its arrow
    // enabled. When everything fits, position and end are both 0 and both arrows are disabled.
    _prev_btn->set_disabled(position <= 0.5);
    _next_btn->set_disabled(position >= end - 0.5);
}

// The row is made without a parent, so the caller must add it to the drawer's list. The picture
// fills its 84 x 72 frame and is cropped where its proportions differ.
Control* SavedDeckGallery::_bond_row(const QImage& picture, const QString& title, const QString& line) {
    auto* row = BoxContainer::row(nullptr, 12);
    auto* art = new PictureRect(row);
    art->set_picture(picture);
    art->set_stretch(StretchMode::KeepAspectCovered);
    art->set_custom_minimum_size(QSizeF(BOND_PICTURE_W, BOND_PICTURE_H));
    art->set_clip(ClipShape::RoundedRect, 8);
    auto* texts = BoxContainer::column(row, 2);
    texts->set_h_size_flags(SIZE_EXPAND_FILL);
    texts->set_v_size_flags(SIZE_SHRINK_CENTER);
    auto* heading = _text(title, 17, true);
    heading->set_colour(GOLD);
    texts->add_child(heading);
    auto* detail = _text(line, 14);
    detail->set_colour(MUTED);
    detail->set_autowrap(true);
    texts->add_child(detail);
    return row;
}

// Skips entries that wait for deletion, and returns a separate list so that open_details can
// remove them while looping.
QList<Control*> SavedDeckGallery::drawer_entries() const {
    QList<Control*> out;
    if (_drawer_list) {
        for (Element* child : _drawer_list->children()) {
            if (auto* control = qobject_cast<Control*>(child);
                control && !control->is_queued_for_deletion()) {
                out << control;
            }
        }
    }
    return out;
}

// Throws away the last deck's entries and builds the drawer anew, so the button pointers refer to
// the latest opening only. The buttons read _drawer_deck when pressed, not the argument given
// here.
void SavedDeckGallery::open_details(const QJsonObject& deck) {
    if (!_veil) {
        return;
    }
    // A deletion armed for one deck must not carry over to the next one opened.
    _delete_armed = false;
    _drawer_deck = deck;
    for (Control* entry : drawer_entries()) {
        _drawer_list->remove_child(entry);
        entry->queue_free();
        entry->hide();
    }
    CardDatabase* db = catalogue();
    const QJsonObject hero = db ? db->get_hero(Json::get_string(deck, u"hero_class")) : QJsonObject();

    Button* back = _button(QStringLiteral("← VOLTAR AOS BARALHOS"));
    _drawer_list->add_child(back);
    connect(back, &Button::pressed, this, &SavedDeckGallery::close_details);

    auto* portrait = new PictureRect();
    portrait->set_picture(db ? db->get_hero_texture(Json::get_string(hero, u"art_key")) : QImage());
    portrait->set_stretch(StretchMode::KeepAspectCentered);
    portrait->set_custom_minimum_size(QSizeF(0, _mobile ? 300 : 320));
    _drawer_list->add_child(portrait);

    QString name = Json::get_string(deck, u"name");
    auto* name_lbl = _text(name.isEmpty() ? QStringLiteral("Baralho") : name, 30, true);
    name_lbl->set_autowrap(true);
    _drawer_list->add_child(name_lbl);
    auto* hero_lbl = _text(Json::get_string(hero, u"name"), 17);
    hero_lbl->set_colour(MUTED);
    _drawer_list->add_child(hero_lbl);
    auto* count_lbl = _text(
        QStringLiteral("%1 / %2 CARTAS REGULARES").arg(Json::get_array(deck, u"cards").size()).arg(DECK_SIZE),
        15, true);
    _drawer_list->add_child(count_lbl);

    const QString orixa_id = Json::get_string(deck, u"orixa_id");
    if (orixa_id.isEmpty()) {
        auto* none = _text(QStringLiteral("SEM ORIXÁ VINCULADO"), 15, true);
        none->set_colour(MUTED);
        _drawer_list->add_child(none);
    } else {
        const QJsonObject card = db ? db->get_card(orixa_id) : QJsonObject();
        // The default covers a card without an art key, including an unknown card, and the later
        // isEmpty test covers a key that is present but empty. Either way the card's id serves as
        // the texture key.
        const QString art = Json::get_string(card, u"art_key", orixa_id);
        QString card_name = Json::get_string(card, u"name");
        _drawer_list->add_child(_bond_row(
            db ? db->get_card_texture(art.isEmpty() ? orixa_id : art) : QImage(),
            card_name.isEmpty() ? QStringLiteral("Orixá") : card_name, QStringLiteral("Patrono do baralho")));
    }
    if (Json::get_bool(deck, u"has_conde_quest")) {
        const QJsonObject card = db ? db->get_card(CONDE_CARD_ID) : QJsonObject();
        QString art = Json::get_string(card, u"art_key");
        _drawer_list->add_child(
            _bond_row(db ? db->get_card_texture(art.isEmpty() ? CONDE_CARD_ID : art) : QImage(),
                      QStringLiteral("O CONDE"), QStringLiteral("Incluído · Conde + 9 Devotos fora das 30")));
    } else {
        auto* none = _text(QStringLiteral("SEM O CONDE"), 15, true);
        none->set_colour(MUTED);
        _drawer_list->add_child(none);
    }

    _use_btn = _button(QStringLiteral("USAR ESTE BARALHO"));
    // The same rule as for a tap in the strip: only a complete deck can be equipped.
    _use_btn->set_disabled(!is_complete(deck));
    _drawer_list->add_child(_use_btn);
    connect(_use_btn, &Button::pressed, this, [this] {
        const QJsonObject chosen = _drawer_deck;
        _choose(chosen);
        close_details();
    });
    _edit_btn = _button(QStringLiteral("EDITAR NA COLEÇÃO"));
    _drawer_list->add_child(_edit_btn);
    // The deck is announced first, so the listener already has it when the edit request arrives.
    // Unlike _choose, this leaves selected_id alone and can send an incomplete deck, so listeners
    // of deck_chosen must not count on a full one.
    connect(_edit_btn, &Button::pressed, this, [this] {
        const QJsonObject chosen = _drawer_deck;
        emit deck_chosen(chosen);
        emit edit_requested();
    });
    _delete_btn = _button(QStringLiteral("EXCLUIR BARALHO"));
    _drawer_list->add_child(_delete_btn);
    // The first press only arms the button and changes its text; the second disables it and emits
    // the request, so one opening of the drawer sends at most one. The deck stays in the gallery
    // until set_decks brings a list without it.
    connect(_delete_btn, &Button::pressed, this, [this] {
        if (!_delete_armed) {
            _delete_armed = true;
            _delete_btn->set_text(QStringLiteral("CONFIRMAR EXCLUSÃO DESTE BARALHO"));
            return;
        }
        if (_delete_btn->is_disabled()) {
            return;
        }
        _delete_btn->set_disabled(true);
        const QJsonObject doomed = _drawer_deck;
        emit delete_requested(doomed);
    });

    // Another deck's details start at their top, wherever the last ones were left.
    if (_drawer_scroll) {
        _drawer_scroll->set_scroll(QPointF(0, 0));
    }
    _veil->open();
    _veil->show();
    _place_drawer(true);
}

// Stops a running slide first, or it would go on moving the drawer away from the place set here.
// The drawer gets its final size before the slide, so only its position is animated: on a screen
// 1280 wide it starts at x = 1300 and moves left to the centred place.
void SavedDeckGallery::_place_drawer(bool animate) {
    if (_drawer_tween) {
        _drawer_tween->kill();
    }
    if (!_veil || !_veil->tree()) {
        return;
    }
    const QSizeF screen = _veil->tree()->size();
    const QRectF rest = drawer_rest_rect(screen);
    if (!animate) {
        _drawer->set_rect(rest);
        return;
    }
    _drawer->set_rect(QRectF(drawer_start_position(screen), rest.size()));
    _drawer_tween = Tween::create(_drawer, "slide");
    _drawer_tween->property(_drawer, "position", rest.topLeft(), DRAWER_SLIDE_SEC).ease(Easing::CubicOut);
}

// May be called when the drawer is already closed: it then stops a leftover slide at most and does
// not close the veil a second time.
void SavedDeckGallery::close_details() {
    if (_drawer_tween) {
        _drawer_tween->kill();
    }
    if (_veil && _veil->is_visible()) {
        _veil->close();
        _veil->hide();
    }
}
