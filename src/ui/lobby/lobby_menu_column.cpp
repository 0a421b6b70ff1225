/*
 * Builds the column from top to bottom in the constructor and then only changes visibility, tab
 * state and the feedback text. Presses on the play button and the tabs are handled here through
 * set_play_open and select_mode; the other buttons are forwarded as signals. The constructor
 * neither picks a mode nor closes the play panel, so the owner sets the starting state with those
 * two methods. Tabs and mode panels are paired by their position in two lists, which must stay in
 * step.
 */
#include "ui/lobby/lobby_menu_column.h"

#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/button_group.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/text_field.h"
#include "platform/time/tween.h"
#include "ui/lobby/lobby_opponent_choice.h"
#include "ui/lobby/lobby_style.h"

#include <algorithm>

LobbyMenuColumn::LobbyMenuColumn(GameSession* session, CardDatabase* catalogue, bool mobile, Element* parent)
    : ScrollBox(parent), _session(session), _catalogue(catalogue), _mobile(mobile) {
    set_horizontal(false);
    set_vertical(true);
    set_bar_mode(Qt::Vertical, ScrollBox::BarMode::Never);
    set_bar_mode(Qt::Horizontal, ScrollBox::BarMode::Never);
    set_dead_zone(ScrollBox::DEFAULT_DEAD_ZONE);
    // Only the width is fixed, 460 or 560 on a phone; the zero height leaves the owner free to
    // make the area shorter than its content, which then scrolls.
    set_custom_minimum_size(QSizeF(_px(460, 560), 0));
    auto* column = BoxContainer::column(this, SEPARATION);
    _column = column;

    _play_btn = new Button(QStringLiteral("JOGAR"));
    _play_btn->set_font_size(_fs(40), true);
    _play_btn->set_custom_minimum_size(QSizeF(0, _px(92, 104)));
    // Lets a touch drag that begins on the button scroll the column; the other buttons of the
    // column do the same, since they cover most of its surface.
    _play_btn->set_pass_drags(true);
    LobbyStyle::gold_button(_play_btn);
    column->add_child(_play_btn);
    // The lambda reads _play_panel when pressed, not now, so it may be connected before
    // _build_play_panel creates the panel.
    connect(_play_btn, &Button::pressed, this, [this] { set_play_open(!_play_panel->is_visible(), true); });

    // Called at this point because pieces stack in the order they are added: the panel belongs
    // under the play button and above the menu buttons.
    _build_play_panel(column);

    auto menu_button = [this, column](const QString& caption, const QString& hint) {
        auto* button = new Button(caption);
        button->set_font_size(_fs(20), true);
        button->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->set_custom_minimum_size(QSizeF(0, _px(68, 88)));
        button->set_pass_drags(true);
        LobbyStyle::make_button(button, QColor(0x14, 0x1C, 0x22, 235), QColor(0x3E, 0x52, 0x4A));
        // The hint is a child of the button rather than of the column, so no container places it.
        // The resize connection below keeps it over the button's area, ending 18 pixels before the
        // right edge, opposite the left-aligned caption.
        auto* hint_lbl = new Label(hint, _fs(13), button);
        hint_lbl->set_colour(LobbyStyle::MUTED);
        hint_lbl->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(button, &Element::resized, hint_lbl,
                [button, hint_lbl] { hint_lbl->set_rect(button->rect().adjusted(0, 0, -18, 0)); });
        column->add_child(button);
        return button;
    };
    _story_btn = menu_button(QStringLiteral("Modo História"), QStringLiteral("Seasons 1 e 2"));
    connect(_story_btn, &Button::pressed, this, &LobbyMenuColumn::story_pressed);
    _collection_btn =
        menu_button(QStringLiteral("Coleção & Baralhos"), QStringLiteral("Montar, editar e importar"));
    connect(_collection_btn, &Button::pressed, this, &LobbyMenuColumn::collection_pressed);

    _toast_label = new Label(QString(), _fs(15));
    _toast_label->set_colour(LobbyStyle::TEXT);
    _toast_label->set_autowrap(true);
    // The minimum height keeps the line's place while it has no text, so a short message does not
    // shift the layout.
    _toast_label->set_custom_minimum_size(QSizeF(0, 36));
    column->add_child(_toast_label);
}

// Takes the play panel out of the column's height if it is shown, then adds one with the tallest
// measured mode. Say the rest needs 288, the tabs 50, the open mode 140 and the tallest 180. Open,
// the column is 288 + 200 + 12 = 500, and 500 - 212 + (50 + 10 + 180 + 12) gives 540; closed, it
// is 288, and 288 + 252 gives 540 again.
qreal LobbyMenuColumn::content_height() const {
    // A mode panel never shown has not been laid out: its wrapping texts would measure one word a
    // line, so only panels shown at least once count.
    qreal modes = 0.0;
    for (const Control* box : _mode_boxes) {
        // A width above zero marks a hidden panel that was laid out earlier, so its height still
        // counts.
        if (box->is_visible() || box->size().width() > 0) {
            modes = std::max(modes, box->minimum_size().height());
        }
    }
    const qreal shown_panel =
        _play_panel->is_visible() ? _play_panel->minimum_size().height() + SEPARATION : 0.0;
    const qreal whole_panel = _tabs->minimum_size().height() + PANEL_SEPARATION + modes + SEPARATION;
    return _column->minimum_size().height() - shown_panel + whole_panel;
}

int LobbyMenuColumn::_fs(int size) const {
    return LobbyStyle::font_size(size, _mobile);
}

DropDown* LobbyMenuColumn::opponent_option() const {
    return _opponent->hero_option();
}

DropDown* LobbyMenuColumn::opponent_deck_option() const {
    return _opponent->deck_option();
}

void LobbyMenuColumn::_build_play_panel(BoxContainer* column) {
    _play_panel = BoxContainer::column(column, PANEL_SEPARATION);
    auto* tabs = BoxContainer::row(_play_panel, 6);
    _tabs = tabs;
    _tab_group = new ButtonGroup(this);
    // The index captured by each tab is the position of its panel in _mode_boxes, so the mode_box
    // calls below must follow the order of MODE_NAMES: computer, online, private room.
    for (int i = 0; i < MODE_NAMES.size(); ++i) {
        auto* tab = new Button(MODE_NAMES[i]);
        tab->set_font_size(_fs(15), true);
        tab->set_toggle_mode(true);
        tab->set_group(_tab_group);
        tab->set_h_size_flags(SIZE_EXPAND_FILL);
        tab->set_custom_minimum_size(QSizeF(0, _px(46, 62)));
        tab->set_pass_drags(true);
        tab->set_style_box(Button::State::Normal, LobbyStyle::flat(QColor(0x18, 0x20, 0x26, 230)));
        tab->set_style_box(Button::State::Hover, LobbyStyle::flat(QColor(0x22, 0x2E, 0x36, 240)));
        tab->set_style_box(Button::State::Pressed, LobbyStyle::flat(QColor(0x2E, 0x6A, 0x52)));
        tabs->add_child(tab);
        _mode_tabs << tab;
        connect(tab, &Button::pressed, this, [this, i] { select_mode(i); });
    }

    // Adds a framed panel under the tabs and records it as the next mode, but returns the inner
    // column, which is where the caller puts its controls.
    auto mode_box = [this]() {
        auto* box =
            new PanelContainer(LobbyStyle::panel(QColor(0x10, 0x16, 0x1A, 230), QColor(0x2E, 0x3C, 0x36)));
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
        LobbyStyle::make_button(button, QColor(0x1E, 0x5A, 0x44), QColor(0x4C, 0xE0, 0x9E));
        return button;
    };

    BoxContainer* pve = mode_box();
    auto* caption = new Label(QStringLiteral("Oponente da IA e sinergia do deck:"), _fs(15));
    caption->set_colour(LobbyStyle::MUTED);
    pve->add_child(caption);
    // Adds its two drop-downs to the box while being constructed, so it must come after the
    // caption and before the battle button to appear between them.
    _opponent = new LobbyOpponentChoice(_session, _catalogue, pve, _fs(15), _px(44, 58), this);
    _pve_btn = action_button(QStringLiteral("BATALHAR CONTRA A IA"), 19, _px(58, 76));
    pve->add_child(_pve_btn);
    connect(_pve_btn, &Button::pressed, this, &LobbyMenuColumn::play_pve_pressed);

    BoxContainer* online = mode_box();
    auto* online_text = new Label(
        QStringLiteral("Partida em tempo real contra outro jogador, com o baralho equipado."), _fs(15));
    online_text->set_colour(LobbyStyle::MUTED);
    online_text->set_autowrap(true);
    online->add_child(online_text);
    _find_btn = action_button(QStringLiteral("BUSCAR PARTIDA ONLINE"), 19, _px(58, 76));
    online->add_child(_find_btn);
    connect(_find_btn, &Button::pressed, this, &LobbyMenuColumn::find_match_pressed);

    BoxContainer* room = mode_box();
    _create_room_btn = action_button(QStringLiteral("CRIAR SALA PRIVADA"), 17, _px(54, 72));
    room->add_child(_create_room_btn);
    connect(_create_room_btn, &Button::pressed, this, &LobbyMenuColumn::create_pvp_pressed);
    auto* room_row = BoxContainer::row(room, 10);
    _room_code_edit = new TextField();
    _room_code_edit->set_placeholder(QStringLiteral("CÓDIGO DA SALA"));
    _room_code_edit->set_max_length(ROOM_CODE_LENGTH);
    _room_code_edit->set_font_size(_fs(17));
    _room_code_edit->set_custom_minimum_size(QSizeF(0, _px(50, 66)));
    _room_code_edit->set_h_size_flags(SIZE_EXPAND_FILL);
    room_row->add_child(_room_code_edit);
    _join_room_btn = action_button(QStringLiteral("Entrar"), 16, _px(50, 66));
    // Replaces the zero minimum width set by action_button, so the button keeps 120 or 150 pixels
    // while the expanding code field takes the rest of the row.
    _join_room_btn->set_custom_minimum_size(QSizeF(_px(120, 150), _px(50, 66)));
    room_row->add_child(_join_room_btn);
    connect(_join_room_btn, &Button::pressed, this, &LobbyMenuColumn::join_pvp_pressed);
    // The submitted text is dropped so that Enter and the button give the same signal; the
    // receiver reads the code from room_code_field.
    connect(_room_code_edit, &TextField::text_submitted, this,
            [this](const QString&) { emit join_pvp_pressed(); });
}

void LobbyMenuColumn::set_play_open(bool open, bool animate) {
    _play_panel->set_visible(open);
    // A running animation has to stop before the values are reset, or it would go on writing over
    // them. The reset then also covers a panel closed halfway through its fade, which would
    // otherwise reopen without animation still partly transparent.
    if (Tween* running = Tween::find(_play_panel, "open")) {
        running->kill();
    }
    _play_panel->set_opacity(1.0);
    _play_panel->set_scale(QPointF(1, 1));
    if (!open || !animate) {
        return;
    }
    // With the pivot on the top edge the panel unfolds downwards from the tabs: one 300 high
    // starts at 276 and grows to full size while it fades in.
    _play_panel->set_pivot(QPointF(_play_panel->size().width() / 2.0, 0));
    _play_panel->set_opacity(0.0);
    _play_panel->set_scale(QPointF(1.0, 0.92));
    Tween* tween = Tween::create(_play_panel, "open");
    tween->property(_play_panel, "opacity", 1.0, 0.22).ease(Easing::CubicOut);
    tween->parallel().property(_play_panel, "scale", QPointF(1, 1), 0.22).ease(Easing::CubicOut);
}

// Serves both tab presses and calls from code. An index outside the panels is ignored and the
// current mode stays.
void LobbyMenuColumn::select_mode(int index) {
    if (index < 0 || index >= _mode_boxes.size()) {
        return;
    }
    _play_mode = index;
    for (int i = 0; i < _mode_boxes.size(); ++i) {
        _mode_boxes[i]->set_visible(i == index);
    }
    // When the call comes from code no tab was pressed, so the matching one is switched on here.
    _mode_tabs[index]->set_on(true);
}

void LobbyMenuColumn::show_toast(const QString& text, bool is_connection_text) {
    // Rewritten with every text, so a later message also removes the mark of an earlier waiting
    // text and cannot be cleared by mistake.
    _toast_is_connection_text = is_connection_text;
    _toast_label->set_text(text);
}

void LobbyMenuColumn::clear_connection_text() {
    // Only the lobby's own waiting text goes: a refusal, a room code or an update line stays.
    if (_toast_is_connection_text) {
        // The default argument resets the mark too, so a second call does nothing.
        show_toast(QString());
    }
}
