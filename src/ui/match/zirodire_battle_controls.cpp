/*
 * Offers the actions of one hand card in a bar of buttons and carries the chosen one through to
 * the session or the board. open_actions() opens the bar; a button then plays the card, moves to
 * another bar, or starts a placement that waits for a press and release on a row. Bar and
 * placement exclude each other, since _bar() and _start_placement() both run cancel() first. The
 * pointer filter, the key filter, process() and on_snapshot() can each end what is open. Except in
 * cancel(), ending goes through the board whenever there is one.
 */
#include "ui/match/zirodire_battle_controls.h"

#include "core/game_session.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/services.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/placement_host.h"

#include <algorithm>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

// Before the match screen's own filter.
constexpr int FILTER_ORDER = 5;

const QColor BAR_FILL = QColor::fromRgbF(0x12 / 255.0, 0x2D / 255.0, 0x28 / 255.0, 0.98);
const QColor GOLD{0xD9, 0xBF, 0x7B};
const QColor TITLE_GOLD{0xE8, 0xD3, 0x94};
const QColor TEXT_LIGHT{0xF1, 0xEC, 0xDC};
const QColor PRIMARY_FILL{0x28, 0x65, 0x50};
const QColor PLAIN_FILL{0x18, 0x3D, 0x37};
const QColor HOVER_FILL{0x36, 0x7D, 0x66};
const QColor DISABLED_FILL{0x25, 0x35, 0x31};
const QColor PLAIN_BORDER{0x74, 0x9B, 0x8B};
const QColor DISABLED_TEXT{0x8E, 0x9C, 0x96};
const QColor HINT_BORDER{0x68, 0xE3, 0xC2};
const QColor HINT_FILL = QColor::fromRgbF(0.0, 0.5, 0.5, 0.08);

constexpr qreal SEPARATION = 12.0;
constexpr qreal BUTTON_MIN_WIDTH = 150.0;
// The two sides are fractions of the screen width; the three values after them are lengths, added
// to or compared with the row's own measures.
constexpr qreal AREA_LEFT = 0.18;
constexpr qreal AREA_RIGHT = 0.82;
constexpr qreal AREA_ABOVE_ROW = 12.0;
constexpr qreal AREA_MIN_ROW_HEIGHT = 158.0;
constexpr qreal AREA_EXTRA_HEIGHT = 24.0;

// A rounded box with a border and side and top margins.
StyleBoxFlat rounded(const QColor& fill, const QColor& border, int border_width, int radius, qreal side = 0,
                     qreal top = 0) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = border;
    box.set_border_width_all(border_width);
    box.set_corner_radius_all(radius);
    box.content_margin_left = box.content_margin_right = side;
    box.content_margin_top = box.content_margin_bottom = top;
    return box;
}

StyleBoxFlat button_box(const QColor& fill, const QColor& border) {
    return rounded(fill, border, 2, 10, 14, 4);
}

bool has_keyword(const QJsonObject& card, const QString& keyword) {
    return Json::get_string_list(card, u"keywords").contains(keyword);
}

// A pointer's identity for the placement: a finger by its id, the mouse as -1.
int pointer_key(const PointerEvent& event) {
    return event.is_touch ? event.touch_id : -1;
}

// A touch counts whatever its button field holds, the mouse only with the left button, so a right
// or middle click neither closes the bar nor places a card.
bool is_primary(const PointerEvent& event) {
    return event.is_touch || event.button == Qt::LeftButton;
}

} // namespace

ZirodireBattleControls::ZirodireBattleControls(Element* parent) : Control(parent) {
    set_name(QStringLiteral("ZirodireBattleControls"));
    set_pointer_mode(PointerMode::Ignore);
    set_z_relative(false);
    // With relative order switched off above, this index does not build on the parent's, so
    // Z_ORDER holds wherever the parent itself is drawn.
    set_z_index(Z_ORDER);
}

// May run more than once: the board and size are taken anew each time, while the hint and the
// input filter are made only if they do not exist yet. The filter needs the scene tree, so a call
// made outside it registers none and a later call inside it has to.
void ZirodireBattleControls::configure(PlacementHost* host) {
    board = host;
    if (board) {
        set_size(board->placement_screen_size());
    }
    if (!placement_hint) {
        // The hint is a child of this control, so its position is local and the screen rectangle
        // has to go through to_local() before it is used.
        auto* hint = new Panel(rounded(HINT_FILL, HINT_BORDER, 3, 20), this);
        hint->set_name(QStringLiteral("PlacementHint"));
        hint->set_pointer_mode(PointerMode::Ignore);
        hint->hide();
        placement_hint = hint;
    }
    if (tree() && !_input_filter) {
        _input_filter =
            tree()->input().add_filter(this, FILTER_ORDER,
                                       {[this](PointerEvent& event) { return _filter_pointer(event); },
                                        [this](KeyEvent& event) { return _filter_key(event); }});
    }
    set_process(true);
}

bool ZirodireBattleControls::open_actions(const QJsonObject& card, int insert_index, const QPointF& origin) {
    // Infiltrate wins when a card carries both keywords, because it is tested first below. A card
    // that is already prepared no longer counts for the prepare bar; without the other keyword it
    // gives false, and nothing has been changed by then.
    const bool infiltrate = has_keyword(card, KEYWORD_INFILTRATE);
    const bool prepare =
        has_keyword(card, KEYWORD_PREPARE) && !R::get_bool(card, K::HandCard, u"is_prepared");
    if (!board || (!infiltrate && !prepare)) {
        return false;
    }
    // The screen's earlier interaction ends before the offer is stored and the bar is built, so
    // that ending it cannot take away what is opened here.
    board->_cancel_pending_interaction();
    _offer_insert_index = insert_index;
    _offer_origin = origin;
    if (infiltrate) {
        _open_infiltrate_bar(card);
    } else {
        _open_prepare_bar(card);
    }
    return true;
}

void ZirodireBattleControls::_open_infiltrate_bar(const QJsonObject& card) {
    // The two field buttons follow the permissions in the card record and stay visible but
    // disabled when a field is not allowed. Cancel is always enabled.
    const QList<Button*> buttons = _bar(
        card, QStringLiteral("Infiltrar · ") + R::get_string(card, K::HandCard, u"name"),
        QStringLiteral("Escolha o campo. Depois toque na posição da fileira. A mana só será paga ao "
                       "confirmar a posição."),
        {{QStringLiteral("Seu campo"), true, R::get_bool(card, K::HandCard, u"infiltrate_own_allowed")},
         {QStringLiteral("Campo inimigo"), true, R::get_bool(card, K::HandCard, u"infiltrate_enemy_allowed")},
         {QStringLiteral("Cancelar"), false, true}});
    // The lambda holds its own copy of the card, which it needs because _start_placement() begins
    // with cancel() and that clears the card state of this object.
    connect(buttons[0], &Button::pressed, this,
            [this, card] { _start_placement(card, _viewer_index(), _offer_origin); });
    // Players are indexed 0 and 1, so 1 minus the viewer is the opponent: viewer 0 gives owner 1,
    // viewer 1 gives owner 0.
    connect(buttons[1], &Button::pressed, this,
            [this, card] { _start_placement(card, 1 - _viewer_index(), _offer_origin); });
    connect(buttons[2], &Button::pressed, this, &ZirodireBattleControls::_end_interaction);
}

void ZirodireBattleControls::_open_prepare_bar(const QJsonObject& card) {
    QString explanation = QStringLiteral("Jogue agora ou prepare para seu próximo turno.");
    const bool can_prepare = R::get_bool(card, K::HandCard, u"can_prepare");
    const QString reason = R::get_string(card, K::HandCard, u"prepare_reason");
    // The reason is added only while preparing is refused, so a reason left in the record of a
    // card that can be prepared is not shown.
    if (!can_prepare && !reason.isEmpty()) {
        explanation += u' ' + reason;
    }
    const QList<Button*> buttons =
        _bar(card, R::get_string(card, K::HandCard, u"name"), explanation,
             {{QStringLiteral("Jogar · %1 mana").arg(R::get_int(card, K::HandCard, u"cost")), true,
               R::get_bool(card, K::HandCard, u"is_playable")},
              {QStringLiteral("Preparar · −%1 mana").arg(R::get_int(card, K::HandCard, u"prepare_discount")),
               false, can_prepare},
              {QStringLiteral("Cancelar"), false, true}});
    connect(buttons[0], &Button::pressed, this, [this, card] {
        // Index and origin are read into locals before the bar closes and the board takes over, so
        // nothing that happens in those calls can alter what is passed on.
        const int index = _offer_insert_index;
        const QPointF origin = _offer_origin;
        // Only the controls' own state is dropped here, not the board's interaction: the play
        // itself continues through the board, which gets the card next.
        cancel();
        if (board) {
            board->play_card_from_controls(card, index, origin);
        }
    });
    connect(buttons[1], &Button::pressed, this, [this, card] { _open_confirmation_bar(card); });
    connect(buttons[2], &Button::pressed, this, &ZirodireBattleControls::_end_interaction);
}

// Second step of preparing, needed because it spends all the available mana. The mana amount is
// read once, used in both texts and captured by the confirm button.
void ZirodireBattleControls::_open_confirmation_bar(const QJsonObject& card) {
    const int mana = R::get_int(card, K::HandCard, u"prepare_mana_cost");
    const QList<Button*> buttons = _bar(
        card, QStringLiteral("Preparar · ") + R::get_string(card, K::HandCard, u"name"),
        QStringLiteral("Gaste TODA a sua mana disponível: %1. Esta carta recebe desconto de %2, com custo "
                       "mínimo 1, e fica bloqueada até seu próximo turno. Uma preparação por turno.")
            .arg(mana)
            .arg(R::get_int(card, K::HandCard, u"prepare_discount")),
        {{QStringLiteral("Confirmar · gastar %1 mana").arg(mana), true, true},
         {QStringLiteral("Voltar"), false, true},
         {QStringLiteral("Cancelar"), false, true}});
    // The session receives the same amount the button showed, even if a newer snapshot has arrived
    // since the bar was opened.
    connect(buttons[0], &Button::pressed, this, [this, card, mana] {
        if (GameSession* session = _session()) {
            session->prepare_card(R::uid(card, u"uid"), mana);
        }
        _end_interaction();
    });
    // Going back rebuilds the first bar from the same card copy. The insert index and origin are
    // still there for a play from it, because cancel() leaves both offer fields alone.
    connect(buttons[1], &Button::pressed, this, [this, card] { _open_prepare_bar(card); });
    connect(buttons[2], &Button::pressed, this, &ZirodireBattleControls::_end_interaction);
}

QList<Button*> ZirodireBattleControls::_bar(const QJsonObject& card, const QString& title,
                                            const QString& explanation, const QList<Choice>& choices) {
    // Must come before action_uid is set, since cancel() clears it; on_snapshot() needs that uid
    // to find the bar's card in the hand.
    cancel();
    action_uid = R::uid(card, u"uid");
    const bool phone = board && board->placement_phone_layout();

    StyleBoxFlat box = rounded(BAR_FILL, GOLD, 2, 16, 20, 16);
    box.shadow_color = QColor::fromRgbF(0, 0, 0, 0.6);
    box.shadow_size = 18;
    action_panel = new PanelContainer(box, this);
    action_panel->set_name(QStringLiteral("ActionBar"));
    // The control itself ignores the pointer, so the panel has to take it, or touches on the bar
    // would reach the board below.
    action_panel->set_pointer_mode(PointerMode::Consume);
    auto* column = BoxContainer::column(action_panel, SEPARATION);

    auto* heading = new Label(title, phone ? 25 : 21, column);
    heading->set_name(QStringLiteral("Title"));
    heading->set_font_size(phone ? 25 : 21, true);
    heading->set_colour(TITLE_GOLD);
    auto* body = new Label(explanation, phone ? 21 : 17, column);
    body->set_name(QStringLiteral("Explanation"));
    body->set_colour(TEXT_LIGHT);
    body->set_autowrap(true);
    // Kept so that _fit_bar() can give the text a new wrapping width when the screen changes.
    _bar_explanation = body;

    auto* row = BoxContainer::row(column, SEPARATION);
    row->set_name(QStringLiteral("Buttons"));
    QList<Button*> buttons;
    // The buttons come back in the order of the choices; the callers connect them by position, so
    // reordering a choice list means reordering its connections too.
    for (const Choice& choice : choices) {
        buttons << _button(choice, row);
    }
    // Sized once the content is complete, since the height comes from it, and without waiting for
    // the next process().
    _fit_bar();
    return buttons;
}

Button* ZirodireBattleControls::_button(const Choice& choice, BoxContainer* row) {
    const bool phone = board && board->placement_phone_layout();
    auto* button = new Button(choice.text, row);
    button->set_font_size(phone ? 21 : 17, true);
    button->set_custom_minimum_size(QSizeF(BUTTON_MIN_WIDTH, phone ? 66 : 52));
    // Each button expands, so the buttons share the row's width beyond their minimum.
    button->set_h_size_flags(SIZE_EXPAND_FILL);
    _style_button(button, choice.primary);
    button->set_disabled(!choice.enabled);
    return button;
}

// Primary choices differ from plain ones in fill and border only. Pressed looks like rest, and
// focus looks like hover.
void ZirodireBattleControls::_style_button(Button* button, bool primary) {
    const QColor border = primary ? GOLD : PLAIN_BORDER;
    const StyleBoxFlat rest = button_box(primary ? PRIMARY_FILL : PLAIN_FILL, border);
    const StyleBoxFlat lit = button_box(HOVER_FILL, border);
    button->set_style_box(Button::State::Normal, rest);
    button->set_style_box(Button::State::Pressed, rest);
    button->set_style_box(Button::State::Hover, lit);
    button->set_style_box(Button::State::Focused, lit);
    button->set_style_box(Button::State::Disabled, button_box(DISABLED_FILL, border));
    // Sets every state first; the disabled colour after the loop has to come later or it would be
    // overwritten.
    for (int state = 0; state < Button::STATE_COUNT; ++state) {
        button->set_font_colour(Button::State(state), TEXT_LIGHT);
    }
    button->set_font_colour(Button::State::Disabled, DISABLED_TEXT);
}

// Runs every frame while a bar is open, so it writes a size only when it differs and leaves a
// settled layout untouched.
void ZirodireBattleControls::_fit_bar() {
    if (!action_panel) {
        return;
    }
    const QSizeF screen = board ? board->placement_screen_size() : size();
    const bool phone = board && board->placement_phone_layout();
    // The narrower of the layout's width and the screen less its free sides. On a 1280 wide PC
    // screen that is min(800, 1232) = 800 with 240 left on each side; on a 700 wide phone screen
    // it is min(940, 652) = 652 with 24 on each side.
    const qreal width = std::min(phone ? BAR_WIDTH_PHONE : BAR_WIDTH_PC, screen.width() - BAR_SIDE_FREE);
    // The 40 is the panel's two side margins of 20. The wrapping width has to be set before
    // minimum_size() is read below, because the height of wrapped text depends on it.
    if (_bar_explanation && _bar_explanation->custom_minimum_size().width() != width - 40) {
        _bar_explanation->set_custom_minimum_size(QSizeF(width - 40, 0));
    }
    const QRectF wanted((screen.width() - width) / 2, screen.height() * BAR_TOP, width,
                        action_panel->minimum_size().height());
    if (QRectF(action_panel->position(), action_panel->size()) != wanted) {
        action_panel->set_rect(wanted);
    }
}

// Can be called at any time, also with nothing open. It touches neither the board nor the stored
// offer, so a caller that also wants the screen's interaction ended uses _end_interaction().
void ZirodireBattleControls::cancel() {
    placing = false;
    placement_card = {};
    placement_owner = -1;
    action_uid.clear();
    _pressed_while_placing.clear();
    if (action_panel) {
        // The bar may be closing from one of its own buttons: it goes at the end of the frame.
        action_panel->hide();
        action_panel->queue_free();
        // Cleared at once although the panel lives until the end of the frame: process() and the
        // filters take a set pointer for an open bar.
        action_panel = nullptr;
        _bar_explanation = nullptr;
    }
    if (placement_hint) {
        placement_hint->hide();
    }
}

// With a board, the ending is left to the board's own cancellation, so that its pending mode and
// prompt do not outlive the placement; without one, only the local state needs clearing.
void ZirodireBattleControls::_end_interaction() {
    if (board) {
        board->_cancel_pending_interaction();
    } else {
        cancel();
    }
}

void ZirodireBattleControls::_start_placement(const QJsonObject& card, int owner, const QPointF& origin) {
    // Closes the bar and also empties the set of pressed pointers, so the finger still on the
    // field button does not count as a press for the placement.
    cancel();
    placing = true;
    placement_card = card;
    placement_owner = owner;
    if (board) {
        // process() compares this mode on each frame and drops the placement when it differs, so
        // the placement lasts only while the board keeps it.
        board->set_placement_pending_mode(PLACE_MODE);
        board->set_placement_arrow_origin(origin);
        board->show_placement_prompt(PLACE_PROMPT, QStringLiteral("Cancelar"));
    }
    if (placement_hint) {
        placement_hint->show();
        // Read after placement_owner is set, because the owner decides which of the two rows the
        // area is built around.
        const QRectF area = _placement_rect();
        placement_hint->set_position(to_local(area.topLeft()));
        placement_hint->set_size(area.size());
    }
}

int ZirodireBattleControls::_viewer_index() const {
    return board ? R::viewer_index(board->placement_state()) : 0;
}

// Asks the board for the viewer's own row or the other one. The answer depends on placement_owner,
// so it means something only during a placement.
BoxContainer* ZirodireBattleControls::_row() const {
    return board ? board->placement_row(placement_owner == _viewer_index()) : nullptr;
}

// The touch area in screen coordinates, wider and taller than the row so that an empty or short
// row can still be hit. Without a row it is an empty rectangle, which contains no point, so no
// release places anything.
QRectF ZirodireBattleControls::_placement_rect() const {
    const QSizeF screen = board ? board->placement_screen_size() : size();
    const BoxContainer* row = _row();
    if (!row) {
        return {};
    }
    const QRectF on_screen = row->global_transform().mapRect(row->rect());
    // On a 1000 wide screen the area runs from 180 to 820. A row at top 300 with height 120 gives
    // a top of 288 and a height of max(120, 158) + 24 = 182; a row 200 high gives 224.
    return QRectF(screen.width() * AREA_LEFT, on_screen.top() - AREA_ABOVE_ROW,
                  screen.width() * (AREA_RIGHT - AREA_LEFT),
                  std::max(on_screen.height(), AREA_MIN_ROW_HEIGHT) + AREA_EXTRA_HEIGHT);
}

// Walks the children in order and stops at the first live token whose centre lies right of x, so
// it relies on the children standing left to right. With centres at 100, 200 and 300, x = 250
// gives 2, x = 50 gives 0 and x = 400 gives 3; x exactly on a centre counts as right of it. A
// missing or empty row gives 0.
int ZirodireBattleControls::row_index_at(const BoxContainer* row, qreal x) {
    int index = 0;
    if (!row) {
        return index;
    }
    for (Element* child : row->children()) {
        const auto* token = qobject_cast<const BoardMinion*>(child);
        // A token playing its destruction is leaving the row: the card takes its place.
        if (!token || token->is_destroying) {
            continue;
        }
        // Mapped to the screen because x is a screen coordinate, while the token's rectangle is in
        // its own.
        const QRectF on_screen = token->global_transform().mapRect(token->rect());
        if (on_screen.center().x() > x) {
            break;
        }
        ++index;
    }
    return index;
}

// Uid, index and owner are all read first, while the placement state they come from still stands;
// the interaction ends last.
void ZirodireBattleControls::_place(qreal release_x) {
    const QString uid = R::uid(placement_card, u"uid");
    const int index = row_index_at(_row(), release_x);
    const int owner = placement_owner;
    if (board) {
        // The board learns the card and its origin before the session is asked to play it, so both
        // are in place by the time the play has an effect.
        board->set_last_played(uid, board->placement_arrow_origin());
    }
    if (GameSession* session = _session()) {
        session->play_card(uid, index, {}, {}, owner);
    }
    _end_interaction();
}

// A bar that is hidden contains no point, even if its panel still exists.
bool ZirodireBattleControls::_bar_contains(const QPointF& point) const {
    return action_panel && action_panel->is_visible_in_tree() &&
           action_panel->global_transform().mapRect(action_panel->rect()).contains(point);
}

// Sees presses and releases before the screen. It returns true only for the release that places
// the card; everything else goes on to what lies beneath.
bool ZirodireBattleControls::_filter_pointer(PointerEvent& event) {
    if (!is_primary(event)) {
        return false;
    }
    if (event.type == PointerEvent::Type::Press) {
        if (action_panel && !_bar_contains(event.position)) {
            cancel(); // the press still acts on what lies under it
        } else if (placing) {
            // Remembered per pointer, so with two fingers down each release is matched to its own
            // press.
            _pressed_while_placing.insert(pointer_key(event));
        }
        return false;
    }
    if (event.type != PointerEvent::Type::Release || !placing) {
        return false;
    }
    // A release whose press came before the placement (the field button's own) places nothing.
    const bool pressed_here = _pressed_while_placing.remove(pointer_key(event));
    // The pointer has been forgotten by now whichever way the test goes: a release outside the
    // area places nothing, but the placement stays open and a new press and release can try again.
    if (!pressed_here || !_placement_rect().contains(event.position)) {
        return false;
    }
    _place(event.position.x());
    return true;
}

// Escape is taken only while a bar is open; during a placement, when there is no bar, the key
// passes on.
bool ZirodireBattleControls::_filter_key(KeyEvent& event) {
    if (action_panel && event.pressed && event.key == Qt::Key_Escape) {
        _end_interaction();
        return true;
    }
    return false;
}

void ZirodireBattleControls::on_snapshot(const QJsonObject& snapshot) {
    if (!placing && !action_panel) {
        return;
    }
    const int viewer = R::viewer_index(snapshot);
    const QJsonObject me = R::player(snapshot, viewer);
    // Without a viewer there is no hand to check, so the controls close by themselves and leave
    // the board's interaction alone.
    if (me.isEmpty()) {
        cancel();
        return;
    }
    // A placement knows its card by placement_card, an open bar by action_uid; cancel() has
    // cleared the other one.
    const QString uid = placing ? R::uid(placement_card, u"uid") : action_uid;
    // Starts false, so a card that has left the hand ends the interaction just like one that is
    // locked or can be neither played nor prepared.
    bool still_usable = false;
    for (const QJsonObject& card : R::hand(me)) {
        if (R::uid(card, u"uid") == uid) {
            still_usable = !R::get_bool(card, K::HandCard, u"prepared_locked") &&
                           (R::get_bool(card, K::HandCard, u"is_playable") ||
                            R::get_bool(card, K::HandCard, u"can_prepare"));
            break;
        }
    }
    if (!still_usable || R::turn_player_or_viewer(snapshot) != viewer) {
        _end_interaction();
    }
}

// Follows changes the controls get no call for: a new screen size, a new layout, a moved row or a
// board that has gone over to another mode.
void ZirodireBattleControls::process(double dt) {
    (void)dt;
    if (board && size() != board->placement_screen_size()) {
        set_size(board->placement_screen_size());
    }
    if (action_panel) {
        _fit_bar();
    }
    if (!placing) {
        return;
    }
    // Only cancel() here, since ending the board's interaction would break off the one that has
    // just begun.
    if (!board || board->placement_pending_mode() != PLACE_MODE) {
        cancel(); // another interaction took over
        return;
    }
    const QRectF area = _placement_rect();
    const QPointF at = to_local(area.topLeft());
    if (placement_hint->position() != at || placement_hint->size() != area.size()) {
        placement_hint->set_position(at);
        placement_hint->set_size(area.size());
    }
}

// Looked up at each use instead of stored. Callers test it for null; without a session they send
// nothing but still end the interaction.
GameSession* ZirodireBattleControls::_session() const {
    return Services::get_as<GameSession>(GameSession::SERVICE_NAME);
}
