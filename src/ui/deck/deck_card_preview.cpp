/*
 * Shows one shared popup with a card's face, text and details, for deck rows and collection faces.
 * Hovering a row shows it at normal size beside the side panel; holding a row or a face shows it
 * enlarged beside what was pressed. The id of the card on show links showing, hiding and placing,
 * so a late call for another card changes nothing. Rows have hold records with a timer each, which
 * must be dropped through this class when the rows are replaced.
 */
#include "ui/deck/deck_card_preview.h"

#include "core/card_database.h"
#include "core/card_visual_theme.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_tree.h"
#include "ui/board/card/card_ui.h"
#include "ui/deck/deck_studio_style.h"
#include "ui/deck/orixa_picker_modal.h"

#include <QHash>
#include <algorithm>

DeckCardPreview::DeckCardPreview(CardDatabase* catalogue, bool mobile, QObject* parent)
    : QObject(parent), _catalogue(catalogue), _mobile(mobile) {}

// Adds the base and maximum values the card face is given, taken from the catalogue's plain ones:
// a card with health 4 gets base and maximum health 4. An art key that is present is kept even if
// empty; the id stands in only when the key is absent.
QJsonObject DeckCardPreview::_to_card_ui_data(const QJsonObject& card) {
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

// Turns a key such as "FILHO_DO_RIO" into "Filho Do Rio". Doubled or trailing underscores leave no
// extra spaces, and an empty key stays empty.
QString DeckCardPreview::_format_tribe(const QString& tribe) {
    QStringList words = QString(tribe).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words) {
        word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(u' ');
}

// The table supplies the accents that the keys lack. The match is exact in case, and an unlisted
// key is formatted like a tribe, so "MUITO_RARA" becomes "Muito Rara".
QString DeckCardPreview::_format_rarity_pt(const QString& rarity) {
    static const QHash<QString, QString> WORDS = {{QStringLiteral("COMUM"), QStringLiteral("Comum")},
                                                  {QStringLiteral("RARA"), QStringLiteral("Rara")},
                                                  {QStringLiteral("EPICA"), QStringLiteral("Épica")},
                                                  {QStringLiteral("LENDARIA"), QStringLiteral("Lendária")}};
    return WORDS.value(rarity, _format_tribe(rarity));
}

void DeckCardPreview::_build_deck_hover_popup(Element* screen, Element* side_panel) {
    _screen = screen;
    _side_panel = side_panel;
    StyleBoxFlat box = DeckStudioStyle::_sb(QColor(0x12, 0x10, 0x0C), QColor(0xE6, 0xB8, 0x5C));
    box.shadow_color = QColor(0, 0, 0, qRound(255 * 0.78));
    box.shadow_size = 14;
    box.shadow_offset = QPointF(0, 4);
    _deck_hover_popup = new PanelContainer(box);
    screen->add_child(_deck_hover_popup, QStringLiteral("DeckHoverPopup"));
    _deck_hover_popup->set_top_level(true);
    _deck_hover_popup->set_z_relative(false);
    _deck_hover_popup->set_z_index(OrixaPickerModal::Z_MODAL - 4); // above the paste window, below the picker
    // The popup must not take the pointer from the row below it, or showing it would end the hover
    // that opened it.
    _deck_hover_popup->set_pointer_mode(PointerMode::Ignore);
    _deck_hover_popup->set_custom_minimum_size(QSizeF(226, 0));
    _deck_hover_popup->hide();
    auto* column = BoxContainer::column(_deck_hover_popup, 6);
    auto* slot = new Control(column);
    slot->set_custom_minimum_size(QSizeF(CardUI::WIDTH, CardUI::HEIGHT));
    _preview_face = new CardUI(slot);
    // Keeps the face centred as the slot widens: a slot 20 wider than the card puts the face at x
    // = 10.
    connect(slot, &Element::resized, _preview_face,
            [this, slot] { _preview_face->set_position((slot->size().width() - CardUI::WIDTH) / 2.0, 0); });
    _preview_text = DeckStudioStyle::_studio_label(QString(), 12, QColor(0xF5, 0xE9, 0xD3));
    // The description is set as BBCode, so the label has to read markup.
    _preview_text->set_markup(true);
    _preview_text->set_autowrap(true);
    _preview_text->set_custom_minimum_size(QSizeF(210, 0));
    column->add_child(_preview_text);
    _preview_meta = DeckStudioStyle::_studio_label(QString(), 11, QColor(0xB9, 0xC4, 0xBA));
    _preview_meta->set_autowrap(true);
    _preview_meta->set_alignment(Qt::AlignCenter);
    column->add_child(_preview_meta);
}

void DeckCardPreview::_show_deck_card_tooltip(const QString& card_id, Element* anchor, int quantity,
                                              const QString& hint, bool enlarged) {
    const QJsonObject card = _catalogue && !card_id.isEmpty() ? _catalogue->get_card(card_id) : QJsonObject();
    // For an empty or unknown id nothing changes, so a popup already showing another card stays as
    // it is.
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
    // Placing waits until the new texts have been laid out and the popup's height is known. The
    // row may be deleted in the meantime, hence the weak pointer.
    QPointer<Element> target(anchor);
    FrameClock::instance().defer(this, [this, target] {
        if (target) {
            _position_deck_hover_popup(target);
        }
    });
}

void DeckCardPreview::_hide_deck_card_tooltip(const QString& card_id) {
    // An empty id hides whatever is shown. Otherwise the id must match: when the pointer moves
    // from one row to the next and the new row's enter comes first, the old row's exit must not
    // close the new popup.
    if (!_deck_hover_popup || (!card_id.isEmpty() && card_id != _hovered_deck_cid)) {
        return;
    }
    _deck_hover_popup->hide();
    // With the id cleared, a placing still waiting from the last show returns without moving
    // anything.
    _hovered_deck_cid.clear();
    _deck_tooltip_enlarged = false;
    _deck_hover_popup->set_scale(1.0);
}

void DeckCardPreview::_position_deck_hover_popup(Element* anchor) {
    if (!anchor || !_deck_hover_popup || !_deck_hover_popup->is_visible() || _hovered_deck_cid.isEmpty()) {
        return;
    }
    _deck_hover_popup->set_size(_deck_hover_popup->minimum_size());
    const qreal scale = _deck_hover_popup->scale().x();
    // The element's size does not include its scale, so the space it takes on the screen is worked
    // out here for the edge checks.
    const qreal w = _deck_hover_popup->size().width() * scale;
    const qreal h = _deck_hover_popup->size().height() * scale;
    const QSizeF screen = _screen->tree() ? _screen->tree()->size() : _screen->size();
    const QRectF a = anchor->global_transform().mapRect(anchor->rect());
    qreal x = 0;
    if (_deck_tooltip_enlarged) {
        // Opens towards the wider side. On a screen 1280 wide, an anchor from 900 to 1000 has its
        // centre past 640, so a popup 400 wide goes to 900 - 400 - 24 = 476.
        x = a.center().x() < screen.width() / 2.0 ? a.right() + 24 : a.left() - w - 24;
        // The inner max keeps the upper bound from falling below the lower one on a narrow screen,
        // which std::clamp does not allow.
        x = std::clamp(x, 16.0, std::max(16.0, screen.width() - w - 16));
    } else {
        const qreal panel_left = _side_panel ? _side_panel->global_transform().map(QPointF(0, 0)).x() : 0.0;
        // Sits left of the side panel whichever row is hovered: with the panel at 1000 and a width
        // of 226, x is 760. It never goes below 8, even if it then covers part of the panel.
        x = std::max(8.0, panel_left - w - 14);
    }
    // Centres the popup on the anchor and then keeps it on the screen: an anchor at 100 with
    // height 40 and a popup 300 high give -30, which becomes 12.
    const qreal y =
        std::clamp(a.top() + (a.height() - h) / 2.0, 12.0, std::max(12.0, screen.height() - h - 12));
    _deck_hover_popup->set_position(x, y);
}

void DeckCardPreview::watch_face(CardUI* face, const QString& card_id) {
    connect(face, &CardUI::card_long_pressed, this, [this, card_id](CardUI* pressed_face, bool active) {
        if (active) {
            _show_deck_card_tooltip(card_id, pressed_face, 1, HINT_FACE_HOLD, true);
        } else {
            _hide_deck_card_tooltip(card_id);
        }
    });
}

// Records the row for long presses. The handlers look the record up by row each time, since adding
// rows can move the records in memory. Hovering is connected only outside the phone layout, where
// holding is the one way to see the card.
void DeckCardPreview::watch_row(Button* row, const QString& card_id, int quantity) {
    _holds.append({row, card_id, quantity});
    connect(row, &Button::button_down, this, [this, row] { _on_row_down(row); });
    connect(row, &Button::button_up, this, [this, row] { _on_row_up(row); });
    if (!_mobile) {
        connect(row, &Element::pointer_entered, this,
                [this, row, card_id, quantity] { _show_deck_card_tooltip(card_id, row, quantity); });
        connect(row, &Element::pointer_exited, this, [this, card_id] { _hide_deck_card_tooltip(card_id); });
    }
}

// Stops the waiting timers but keeps the records, so the rows can still be held afterwards.
void DeckCardPreview::stop_row_holds() {
    for (RowHold& hold : _holds) {
        FrameClock::instance().cancel_timer(hold.timer);
        hold.timer = 0;
    }
}

void DeckCardPreview::forget_rows() {
    // The timers go first, because their ids are lost with the records.
    stop_row_holds();
    _holds.clear();
}

DeckCardPreview::RowHold* DeckCardPreview::_hold_of(Button* row) {
    for (RowHold& hold : _holds) {
        if (hold.row == row) {
            return &hold;
        }
    }
    return nullptr;
}

void DeckCardPreview::_on_row_down(Button* row) {
    RowHold* hold = _hold_of(row);
    if (!hold) {
        return;
    }
    // The flag is reset here and not on release, so after a long press it stays true until the row
    // is pressed again.
    hold->long_press_fired = false;
    FrameClock::instance().cancel_timer(hold->timer);
    QPointer<Button> target(row);
    hold->timer = FrameClock::instance().start_timer(CardUI::LONG_PRESS_DURATION, this, [this, target] {
        // Looked up again when the timer fires, as the row may have been deleted or forgotten
        // since the press.
        RowHold* held = target ? _hold_of(target) : nullptr;
        if (!held) {
            return;
        }
        held->long_press_fired = true;
        held->timer = 0;
        _show_deck_card_tooltip(held->id, target, held->quantity, HINT_ROW_HOLD, true);
    });
}

void DeckCardPreview::_on_row_up(Button* row) {
    RowHold* hold = _hold_of(row);
    if (!hold) {
        return;
    }
    // A release before the hold time is up means the enlarged popup never opens.
    FrameClock::instance().cancel_timer(hold->timer);
    hold->timer = 0;
    // This also closes a popup opened by hovering the same row, so after a mouse click it returns
    // only when the pointer enters again.
    _hide_deck_card_tooltip(hold->id);
}

// Does nothing outside the phone layout. The function passed in is called without a check each
// time scrolling starts, so it must not be empty.
void DeckCardPreview::_configure_android_scroll(ScrollBox* scroll, QObject* context,
                                                std::function<void()> stop_presses) {
    if (!_mobile || !scroll) {
        return;
    }
    scroll->set_dead_zone(TOUCH_DEAD_ZONE);
    scroll->set_drag_with_mouse(true); // a phone layout tried with a mouse scrolls as a finger does
    connect(scroll, &ScrollBox::scroll_started, context, [this, stop_presses] {
        // A press that turns into a scroll is no longer a hold: whatever card is shown is hidden,
        // and the caller stops its pending presses.
        _hide_deck_card_tooltip();
        stop_presses();
    });
}
