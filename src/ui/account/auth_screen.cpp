/*
 * Builds the account screen and wires it to an AuthFlow, which does the talking to the server. The
 * constructor creates the flow, connects its signals and builds the element tree; no request
 * starts until on_enter_screen, which runs its work once. User input goes from the fields through
 * _on_submit_pressed into the flow, and answers come back as signals that recolour the health dot,
 * fill the feedback line, disable the submit button or switch to the lobby. Both forms exist all
 * the time and _is_register_mode decides which one is visible and which one is sent. The session
 * and the host may be null, so each use checks them first.
 */
#include "ui/account/auth_screen.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "core/mobile_patch_updater.h"
#include "core/updater_hookup.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/center_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/controls/toggle.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/services.h"

namespace {
const QColor TEXT_TITLE{0xF6, 0xD6, 0x8E};
const QColor TEXT_WARM{0xEF, 0xE1, 0xC6};
const QColor TEXT_LABEL{0xE2, 0xCF, 0xAE};
// The fourth value is the alpha: 0xEE is 238 of 255, about 93 %, so a little of the background
// shows through the panel.
const QColor PANEL_FILL{0x1A, 0x14, 0x0E, 0xEE};
const QColor PANEL_BORDER{0x8C, 0x6A, 0x38};

const QString TEXT_SUBMIT_SIGN_IN = QStringLiteral("ENTRAR NO JOGO");
const QString TEXT_SUBMIT_REGISTER = QStringLiteral("CRIAR CONTA E ENTRAR");

StyleBoxFlat panel_style() {
    StyleBoxFlat box;
    box.bg_color = PANEL_FILL;
    box.border_color = PANEL_BORDER;
    box.set_border_width_all(2);
    box.set_corner_radius_all(14);
    box.shadow_color = QColor(0, 0, 0, 0xA0);
    box.shadow_size = 18;
    // Less room above and below than at the sides: the registration form fits a 720-pixel window.
    box.content_margin_left = box.content_margin_right = 32;
    box.content_margin_top = box.content_margin_bottom = 22;
    return box;
}

StyleBoxFlat flat(const QColor& fill, const QColor& border) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = border;
    box.set_border_width_all(1);
    box.set_corner_radius_all(8);
    box.set_content_margin_all(10);
    return box;
}

// A normal look, a lighter hover and a darker press, all in the panel's warm colours.
void style_button(Button* button, const QColor& fill, qreal font_size) {
    // QColor::lighter and darker take percentages: 135 multiplies the HSV brightness by 1.35, and
    // darker(135) divides it by 1.35. For the tab fill 4A3620 the brightness is 74, so the border
    // comes to about 100, the pressed fill to about 55 and the disabled fill to about 44.
    const QColor border = fill.lighter(135);
    button->set_style_box(Button::State::Normal, flat(fill, border));
    button->set_style_box(Button::State::Hover, flat(fill.lighter(122), border.lighter(115)));
    button->set_style_box(Button::State::Pressed, flat(fill.darker(135), border));
    button->set_style_box(Button::State::Disabled, flat(fill.darker(170), fill.darker(140)));
    // Focus keeps the normal fill and changes only the border, to the title colour, so a focused
    // button can be told from a hovered one.
    button->set_style_box(Button::State::Focused, flat(fill, TEXT_TITLE));
    for (Button::State state :
         {Button::State::Normal, Button::State::Hover, Button::State::Pressed, Button::State::Focused}) {
        button->set_font_colour(state, TEXT_WARM);
    }
    // The loop above leaves Disabled out because its text is dimmed as well; it needs its own
    // colour here.
    button->set_font_colour(Button::State::Disabled, TEXT_WARM.darker(160));
    button->set_font_size(font_size, true);
}

StyleBoxFlat dot_style(const QColor& colour) {
    StyleBoxFlat box;
    box.bg_color = colour;
    // Half of the dot's 10 by 10 minimum size, which turns the square into a circle. Change both
    // together.
    box.set_corner_radius_all(5);
    return box;
}

Label* add_label(Element* parent, const QString& text, qreal size, const QColor& colour, bool bold = false) {
    auto* label = new Label(text, size, parent);
    label->set_font_size(size, bold);
    label->set_colour(colour);
    return label;
}

// Adds the caption to the form before the field, so the order of calls in _build_tree is the order
// in the column. Only the field is returned; the caption cannot be reached through it. The minimum
// width of 0 leaves the width to the form.
TextField* add_field(BoxContainer* form, const QString& label_text, const QString& placeholder, bool secret) {
    add_label(form, label_text, 15, TEXT_LABEL);
    auto* field = new TextField(form);
    field->set_placeholder(placeholder);
    field->set_secret(secret);
    field->set_font_size(17);
    field->set_custom_minimum_size(QSizeF(0, AuthScreen::FIELD_HEIGHT));
    return field;
}
} // namespace

// The session is looked up once, here, and kept in a guarded pointer. Without a session service
// the screen is still built, but the automatic sign-in and the updater are skipped.
AuthScreen::AuthScreen(ScreenHost* host, Element* parent)
    : Element(parent), _host(host), _session(Services::get_as<GameSession>(GameSession::SERVICE_NAME)) {
    set_name(SCREEN_NAME);
    // The flow gets this screen as its parent, so it needs no delete of its own.
    _flow = new AuthFlow(_session, this);
    connect(_flow, &AuthFlow::health_changed, this, &AuthScreen::_show_health);
    connect(_flow, &AuthFlow::feedback, this, &AuthScreen::_set_feedback);
    connect(_flow, &AuthFlow::submitting_changed, this, &AuthScreen::_set_submitting);
    connect(_flow, &AuthFlow::session_confirmed, this, &AuthScreen::_go_to_lobby);
    _build_tree();
    // Connected after _build_tree because _layout uses _background_fill and _scroll without a null
    // check, and both are null until the tree exists.
    connect(this, &Element::resized, this, &AuthScreen::_layout);
}

AuthScreen::~AuthScreen() = default;

// Creates the tree from the outside in: scroll box, centring container, margin, panel, column. The
// rows, forms and buttons are then added to the column from top to bottom, so moving a block here
// moves it on the screen. Must run once only, since a second run would add a second tree.
void AuthScreen::_build_tree() {
    _background_fill = new ShapeElement(ShapeElement::Kind::Rect, this);
    _background_fill->set_name(QStringLiteral("BackgroundFill"));
    _background_fill->set_colour(BACKGROUND_FALLBACK);
    QImage board;
    // The picture is optional: with no card catalogue, or one that returns a null image, board
    // stays null, _background_picture stays null and the plain fill remains visible.
    if (auto* catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"))) {
        board = catalogue->get_board_texture();
    }
    if (!board.isNull()) {
        _background_picture = new SpriteElement(this);
        _background_picture->set_name(QStringLiteral("Background"));
        _background_picture->set_picture(board);
        _background_picture->set_stretch(StretchMode::KeepAspectCovered);
        // The same factor on all three channels darkens the picture without tinting it: at 0.2 a
        // channel value of 200 is shown as 40, which keeps the panel readable in front of it.
        _background_picture->set_modulate(BACKGROUND_BRIGHTNESS, BACKGROUND_BRIGHTNESS,
                                          BACKGROUND_BRIGHTNESS);
        _background_fill->hide();
    }

    _scroll = new ScrollBox(this);
    _scroll->set_name(QStringLiteral("Scroll"));
    // Scrolling is vertical only; a panel taller than the window stays reachable to its last
    // button.
    _scroll->set_horizontal(false);
    _scroll->set_vertical(true);
    auto* centre = new CenterContainer(_scroll);
    centre->set_name(QStringLiteral("Centre"));
    // Room above and below the panel when it is taller than the screen and scrolls.
    auto* margin = new MarginContainer(QMarginsF(12, 12, 12, 12), centre);
    margin->set_name(QStringLiteral("Margin"));
    auto* panel = new PanelContainer(panel_style(), margin);
    panel->set_name(QStringLiteral("Panel"));
    panel->set_custom_minimum_size(QSizeF(PANEL_MIN_WIDTH, 0));
    auto* column = BoxContainer::column(panel, 8);
    column->set_name(QStringLiteral("Column"));

    Label* title = add_label(column, QStringLiteral("VARANDEL & TORVIM"), 34, TEXT_TITLE, true);
    title->set_name(QStringLiteral("Title"));
    title->set_alignment(Qt::AlignCenter);
    title->set_outline(3, QColor(0x2A, 0x18, 0x08));
    Label* subtitle = add_label(
        column, QStringLiteral("Entre na sua conta para jogar e salvar seu progresso"), 16, TEXT_WARM);
    subtitle->set_name(QStringLiteral("Subtitle"));
    subtitle->set_alignment(Qt::AlignCenter);
    subtitle->set_autowrap(true);

    auto* health_row = BoxContainer::row(column, 8);
    health_row->set_name(QStringLiteral("HealthRow"));
    health_row->set_alignment(BoxAlignment::Center);
    // Dot and text start as Checking, the same value AuthFlow starts with, so the row is right
    // before the first health_changed arrives. In a headless run no check is started from here and
    // it stays that way.
    _health_dot = new Panel(dot_style(HEALTH_CHECKING), health_row);
    _health_dot->set_name(QStringLiteral("HealthDot"));
    _health_dot->set_custom_minimum_size(QSizeF(10, 10));
    _health_dot->set_v_size_flags(SIZE_SHRINK_CENTER);
    _health_lbl = add_label(health_row, AuthFlow::health_text(AuthFlow::Health::Checking), 15, TEXT_WARM);
    _health_lbl->set_name(QStringLiteral("HealthText"));

    auto* tabs = BoxContainer::row(column, 8);
    tabs->set_name(QStringLiteral("Tabs"));
    _login_tab = new Button(QStringLiteral("ENTRAR"), tabs);
    _login_tab->set_name(QStringLiteral("LoginTab"));
    _register_tab = new Button(QStringLiteral("CRIAR CONTA"), tabs);
    _register_tab->set_name(QStringLiteral("RegisterTab"));
    // Both tabs expand with equal settings to share the row, and differ only in the brightness
    // that set_register_mode gives them.
    for (Button* tab : {_login_tab, _register_tab}) {
        style_button(tab, QColor(0x4A, 0x36, 0x20), 16);
        tab->set_h_size_flags(SIZE_EXPAND_FILL);
        tab->set_custom_minimum_size(QSizeF(0, 44));
    }
    connect(_login_tab, &Button::pressed, this, [this] { set_register_mode(false); });
    connect(_register_tab, &Button::pressed, this, [this] { set_register_mode(true); });

    _login_form = BoxContainer::column(column, 4);
    _login_form->set_name(QStringLiteral("LoginForm"));
    _login_identifier = add_field(_login_form, QStringLiteral("Usuário ou E-mail:"),
                                  QStringLiteral("ex: capoeirista_01 ou voce@exemplo.com"), false);
    _login_identifier->set_name(QStringLiteral("Identifier"));
    _login_password =
        add_field(_login_form, QStringLiteral("Senha:"), QStringLiteral("Digite sua senha"), true);
    _login_password->set_name(QStringLiteral("Password"));
    // Enter in either field takes the same path as the submit button, including its check for a
    // request under way.
    connect(_login_identifier, &TextField::text_submitted, this, &AuthScreen::_on_submit_pressed);
    connect(_login_password, &TextField::text_submitted, this, &AuthScreen::_on_submit_pressed);

    _register_form = BoxContainer::column(column, 4);
    _register_form->set_name(QStringLiteral("RegisterForm"));
    _reg_username = add_field(_register_form, QStringLiteral("Nome de Usuário (3 a 24 caracteres):"),
                              QStringLiteral("ex: capoeirista_01"), false);
    _reg_username->set_name(QStringLiteral("Username"));
    _reg_display_name = add_field(_register_form, QStringLiteral("Nome de Exibição (visível na partida):"),
                                  QStringLiteral("ex: Iara do Sertão (opcional)"), false);
    _reg_display_name->set_name(QStringLiteral("DisplayName"));
    _reg_email =
        add_field(_register_form, QStringLiteral("E-mail:"), QStringLiteral("voce@exemplo.com"), false);
    _reg_email->set_name(QStringLiteral("Email"));
    _reg_password = add_field(_register_form, QStringLiteral("Senha (mínimo 6 caracteres):"),
                              QStringLiteral("Crie uma senha segura"), true);
    // This name is also used in the sign-in form. Names are unique only within one form, so a
    // lookup by name has to start from LoginForm or RegisterForm.
    _reg_password->set_name(QStringLiteral("Password"));
    _reg_confirm =
        add_field(_register_form, QStringLiteral("Confirmar Senha:"), QStringLiteral("Repita a senha"), true);
    _reg_confirm->set_name(QStringLiteral("Confirm"));
    // Enter sends the registration only from its last field.
    connect(_reg_confirm, &TextField::text_submitted, this, &AuthScreen::_on_submit_pressed);

    // Placed in the column and not in a form, so one toggle serves both modes and keeps its state
    // when the tabs are switched.
    _remember_toggle = new Toggle(QStringLiteral("Manter sessão salva neste dispositivo"), column);
    _remember_toggle->set_name(QStringLiteral("Remember"));
    _remember_toggle->set_font_colour(Button::State::Normal, TEXT_WARM);
    _remember_toggle->set_font_colour(Button::State::Hover, TEXT_WARM.lighter(110));
    _remember_toggle->set_font_colour(Button::State::Pressed, TEXT_WARM);
    _remember_toggle->set_font_size(15);
    _remember_toggle->set_on(true);

    // One line shared by the flow's messages, the updater's messages and the clearing in
    // set_register_mode; the latest text replaces the one before.
    _feedback_lbl = add_label(column, QString(), 15, FEEDBACK_NORMAL);
    _feedback_lbl->set_name(QStringLiteral("Feedback"));
    _feedback_lbl->set_autowrap(true);
    _feedback_lbl->set_alignment(Qt::AlignCenter);

    _submit_btn = new Button(TEXT_SUBMIT_SIGN_IN, column);
    _submit_btn->set_name(QStringLiteral("Submit"));
    style_button(_submit_btn, QColor(0x9C, 0x6A, 0x22), 18);
    _submit_btn->set_custom_minimum_size(QSizeF(0, 50));
    connect(_submit_btn, &Button::pressed, this, &AuthScreen::_on_submit_pressed);

    // Has no caption and no handler yet; _show_apk_button supplies both and makes it visible.
    _apk_update_btn = new Button(QString(), column);
    _apk_update_btn->set_name(QStringLiteral("ApkUpdate"));
    style_button(_apk_update_btn, QColor(0x2E, 0x6B, 0x4A), 16);
    _apk_update_btn->set_custom_minimum_size(QSizeF(0, 44));
    _apk_update_btn->hide();

    // Has to come last: it touches both forms, both tabs, the submit button and the feedback
    // label, all of which must exist by now.
    set_register_mode(false);
}

// Only the background and the scroll box are sized by hand; everything inside the scroll box is
// placed by its containers. The picture is null when the plain fill is used, hence the check.
void AuthScreen::_layout() {
    const QRectF area(QPointF(0, 0), size());
    _background_fill->set_size(area.size());
    if (_background_picture) {
        _background_picture->set_size(area.size());
    }
    _scroll->set_rect(area);
}

// Starts the health check, the retries, the updater and the automatic sign-in, in that order. Only
// the sign-in waits for the session to load, so a slow token read does not hold up the others.
void AuthScreen::on_enter_screen() {
    if (_entered) {
        return;
    }
    // Set before the headless check, so entering again never starts a second round of requests or
    // a second updater, whichever way this call returns.
    _entered = true;
    if (PlatformIdentity::instance().is_headless()) {
        return; // the forms still work; nothing starts by itself
    }
    // The retries come at 6 s intervals, so without this direct call the first answer would be
    // that much later.
    _flow->_check_server_health();
    _flow->start_health_retries();
    _setup_mobile_updater();
    if (_session && _session->is_loading()) {
        // The remembered token is still being read: the automatic sign-in starts once it is known.
        connect(_session, &GameSession::session_loaded, this, &AuthScreen::_restore_saved_session,
                Qt::SingleShotConnection);
        return;
    }
    _restore_saved_session();
}

// Runs either directly from on_enter_screen or later from session_loaded. With no session or an
// empty token it sends nothing, and the player simply stays at the forms.
void AuthScreen::_restore_saved_session() {
    if (_session && !_session->auth_token().isEmpty()) {
        _flow->_try_restore_saved_session();
    }
}

// Changes visibility, captions and brightness only. Text typed into the hidden form is kept and is
// there again when the player switches back.
void AuthScreen::set_register_mode(bool register_mode) {
    _is_register_mode = register_mode;
    _login_form->set_visible(!register_mode);
    _register_form->set_visible(register_mode);
    _submit_btn->set_text(register_mode ? TEXT_SUBMIT_REGISTER : TEXT_SUBMIT_SIGN_IN);
    const qreal login_level = register_mode ? TAB_DIMMED : 1.0;
    const qreal register_level = register_mode ? 1.0 : TAB_DIMMED;
    _login_tab->set_modulate(login_level, login_level, login_level);
    _register_tab->set_modulate(register_level, register_level, register_level);
    // Clears the message as well, so an error about one form is not left standing under the other.
    _set_feedback(QString(), false);
}

void AuthScreen::_on_submit_pressed() {
    // The submit button is disabled during a request, but Enter in a text field still arrives
    // here.
    if (_flow->is_submitting()) {
        return;
    }
    const bool remember = _remember_toggle->is_on();
    if (_is_register_mode) {
        // The braces fill RegistrationForm in its declared order: username, display name, email,
        // password, confirmation. All five are QString, so a swapped pair would compile without
        // complaint and send the wrong values.
        _flow->submit_registration({_reg_username->text(), _reg_display_name->text(), _reg_email->text(),
                                    _reg_password->text(), _reg_confirm->text()},
                                   remember);
    } else {
        _flow->submit_sign_in({_login_identifier->text(), _login_password->text()}, remember);
    }
}

void AuthScreen::_set_feedback(const QString& text, bool is_error) {
    _feedback_lbl->set_colour(is_error ? FEEDBACK_ERROR : FEEDBACK_NORMAL);
    _feedback_lbl->set_text(text);
}

// Offline is the starting colour, so Offline and Unreachable share it and differ only in their
// text. A state added to the enum would get it too until it has a branch here.
void AuthScreen::_show_health(AuthFlow::Health health) {
    QColor colour = HEALTH_OFFLINE;
    if (health == AuthFlow::Health::Checking) {
        colour = HEALTH_CHECKING;
    } else if (health == AuthFlow::Health::Online) {
        colour = HEALTH_ONLINE;
    }
    _health_dot->set_style_box(dot_style(colour));
    _health_lbl->set_text(AuthFlow::health_text(health));
}

// Disables the submit button only; fields, tabs and the remember toggle stay usable. What is typed
// meanwhile does not alter the running request, which was built from copies of the texts.
void AuthScreen::_set_submitting(bool submitting) {
    _submit_btn->set_disabled(submitting);
}

// The updater needs the server's base URL, which comes from the session, so without a session none
// is set up and _updater stays null.
void AuthScreen::_setup_mobile_updater() {
    if (!_session) {
        return;
    }
    UpdaterHookup::Host hookup;
    hookup.show_feedback = [this](const QString& text, bool is_error) { _set_feedback(text, is_error); };
    hookup.show_apk_button = [this](const QString& caption, const QJsonObject& decision) {
        _show_apk_button(caption, decision);
    };
    _updater = UpdaterHookup::setup_mobile_updater(this, UpdaterHookup::Screen::Account, hookup,
                                                   _session->get_http_base_url());
}

void AuthScreen::_show_apk_button(const QString& caption, const QJsonObject& decision) {
    // Null receiver and slot remove every connection to this button's pressed signal. Without it,
    // two calls would leave two handlers, and one press would open both the old and the new
    // download. Connections made elsewhere to this signal are dropped too.
    disconnect(_apk_update_btn, &Button::pressed, nullptr, nullptr);
    _apk_update_btn->set_text(caption);
    _apk_update_btn->show();
    // The decision is captured by value because the reference is only good for this call, while
    // the press comes later. The updater is looked up at the press, and if it is gone by then
    // nothing happens.
    connect(_apk_update_btn, &Button::pressed, this, [this, decision] {
        if (_updater) {
            _updater->open_apk_download(decision, _apk_update_btn);
        }
    });
}

void AuthScreen::_go_to_lobby() {
    if (_host) {
        _host->change_screen(LOBBY_SCREEN);
    }
}
