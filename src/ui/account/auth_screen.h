#pragma once
// The account screen, first of every run: sign-in and registration forms, the server's health,
// the automatic sign-in with a remembered token, and on Android the update hookup. After a
// confirmed session it switches to the lobby, the only screen it leads to.
#include "core/mobile_patch_updater.h"
#include "core/screen_names.h"
#include "platform/scene/element.h"
#include "ui/account/auth_flow.h"

#include <QColor>
#include <QJsonObject>
#include <QPointer>
#include <QString>

class BoxContainer;
class Button;
class GameSession;
class Label;
class Panel;
class ScreenHost;
class ScrollBox;
class ShapeElement;
class SpriteElement;
class TextField;
class Toggle;

class AuthScreen : public Element {
    Q_OBJECT
public:
    static inline const QString& SCREEN_NAME = ScreenNames::ACCOUNT;
    static inline const QString& LOBBY_SCREEN = ScreenNames::LOBBY;
    static constexpr qreal PANEL_MIN_WIDTH = 520.0;
    static constexpr qreal FIELD_HEIGHT = 40.0;
    static constexpr qreal TAB_DIMMED = 0.65;
    // Brightness of the board picture behind the panel.
    static constexpr qreal BACKGROUND_BRIGHTNESS = 0.2;
    static inline const QColor BACKGROUND_FALLBACK{0x07, 0x12, 0x0C};
    static inline const QColor HEALTH_CHECKING{0xE8, 0xA8, 0x38};
    static inline const QColor HEALTH_ONLINE{0x4C, 0xE0, 0x9E};
    static inline const QColor HEALTH_OFFLINE{0xFF, 0x6B, 0x6B};
    static inline const QColor FEEDBACK_NORMAL{0xFF, 0xE2, 0x8A};
    static inline const QColor FEEDBACK_ERROR{0xFF, 0x8A, 0x8A};

    // host: where the lobby is switched to (may be null in tests of the tree alone).
    explicit AuthScreen(ScreenHost* host, Element* parent = nullptr);
    ~AuthScreen() override;

    AuthFlow& flow() { return *_flow; }
    bool is_register_mode() const { return _is_register_mode; }
    void set_register_mode(bool register_mode);

    // The parts that tests and the update hookup reach.
    Label* feedback_label() const { return _feedback_lbl; }
    Label* health_label() const { return _health_lbl; }
    Panel* health_dot() const { return _health_dot; }
    Button* login_tab() const { return _login_tab; }
    Button* register_tab() const { return _register_tab; }
    Button* submit_button() const { return _submit_btn; }
    Button* apk_update_button() const { return _apk_update_btn; }
    Toggle* remember_toggle() const { return _remember_toggle; }
    TextField* login_identifier() const { return _login_identifier; }
    TextField* login_password() const { return _login_password; }
    TextField* register_username() const { return _reg_username; }
    TextField* register_display_name() const { return _reg_display_name; }
    TextField* register_email() const { return _reg_email; }
    TextField* register_password() const { return _reg_password; }
    TextField* register_confirm() const { return _reg_confirm; }
    BoxContainer* login_form() const { return _login_form; }
    BoxContainer* register_form() const { return _register_form; }
    ScrollBox* scroll_box() const { return _scroll; }
    // The background: the board picture, or the plain fill when there is none.
    SpriteElement* background_picture() const { return _background_picture; }
    ShapeElement* background_fill() const { return _background_fill; }
    MobilePatchUpdater* updater() const { return _updater; }

    void _on_submit_pressed();
    void _set_feedback(const QString& text, bool is_error);

protected:
    void on_enter_screen() override;

private:
    void _restore_saved_session();
    void _build_tree();
    void _layout();
    void _show_health(AuthFlow::Health health);
    void _set_submitting(bool submitting);
    void _setup_mobile_updater();
    void _show_apk_button(const QString& caption, const QJsonObject& decision);
    void _go_to_lobby();

    QPointer<ScreenHost> _host;
    QPointer<GameSession> _session;
    AuthFlow* _flow = nullptr;
    bool _is_register_mode = false;
    bool _entered = false;

    ShapeElement* _background_fill = nullptr;
    SpriteElement* _background_picture = nullptr;
    ScrollBox* _scroll = nullptr;
    Panel* _health_dot = nullptr;
    Label* _health_lbl = nullptr;
    Button* _login_tab = nullptr;
    Button* _register_tab = nullptr;
    BoxContainer* _login_form = nullptr;
    BoxContainer* _register_form = nullptr;
    TextField* _login_identifier = nullptr;
    TextField* _login_password = nullptr;
    TextField* _reg_username = nullptr;
    TextField* _reg_display_name = nullptr;
    TextField* _reg_email = nullptr;
    TextField* _reg_password = nullptr;
    TextField* _reg_confirm = nullptr;
    Toggle* _remember_toggle = nullptr;
    Label* _feedback_lbl = nullptr;
    Button* _submit_btn = nullptr;
    Button* _apk_update_btn = nullptr;
    QPointer<MobilePatchUpdater> _updater;
};
