/*
 * Shows the real account screen in a screen host, types and clicks as a player would, and checks
 * its controls, the requests it causes and the screen it leads to. Server answers are scripted
 * before show_auth(), because entering the screen already starts the health check and, with a
 * remembered token, the automatic sign-in. Afterwards two things are moved separately: pumping the
 * event loop brings answers in, and stepping frames lets screen switches and layout happen. The
 * last tests measure the layout in several window sizes and write pictures for viewing.
 */
#include "account_test_rig.h"
#include "core/card_database.h"
#include "core/screen_names.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/controls/toggle.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "support/scene_audit.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/account/auth_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {
const QString LOGIN = AuthFlow::LOGIN_PATH;
const QString REGISTER = AuthFlow::REGISTER_PATH;
const QString ME = AuthFlow::ME_PATH;
const QString HEALTH = AuthFlow::HEALTH_PATH;
// A complete sign-in answer, with both the token and the user id that the flow demands.
const QByteArray SIGNED_IN = R"({"token":"t1","user":{"id":7,"username":"ana"}})";

// The account screen shown by a screen host, with empty screens where it leads to.
struct ShownScreens {
    ScreenHost host;
    // The account screen's factory captures this to reach the host, so the object must not be
    // copied or moved after construction.
    explicit ShownScreens(const QSize& size = QSize(1280, 720)) {
        for (const QString& name : {ScreenNames::LOBBY, ScreenNames::STORY}) {
            host.register_screen(name, [] { return new Element(); });
        }
        host.register_screen(AuthScreen::SCREEN_NAME, [this] { return new AuthScreen(&host); });
        host.tree().set_size(size);
    }
    // Switches to the account screen and steps one frame before asking for it. The cast gives null
    // if another screen is current.
    AuthScreen* show_auth() {
        host.change_screen(AuthScreen::SCREEN_NAME);
        FrameClock::instance().step(1.0 / 60);
        return qobject_cast<AuthScreen*>(host.current_screen());
    }
    // Runs frames until the pending switch and every layout have happened.
    void settle_frames(int frames = 3) {
        // The default of three frames is 50 ms on the frame clock, far too little to reach a
        // timeout or a retry.
        for (int i = 0; i < frames; ++i) {
            FrameClock::instance().step(1.0 / 60);
        }
    }
    QImage render() { return SceneRenderer::render(host.tree(), host.tree().size().toSize()); }
};

using vd::test::press_enter;
using vd::test::type_into;

void click(ShownScreens& shown, Control* control) {
    vd::test::click(shown.host.tree(), control);
}

// Writes into a "screenshots" folder beside the test program, creating it when needed. No test
// compares the pictures or uses the returned path.
QString save_screenshot(const QImage& image, const QString& name) {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    image.save(path);
    return path;
}

QColor dot_colour(const AuthScreen* screen) {
    return screen->health_dot()->style_box().bg_color;
}
} // namespace

class TestAuthScreen : public QObject {
    Q_OBJECT
private slots:
    void entry_shows_the_sign_in_form_and_the_health() {
        AccountTestRig rig;
        // Has to be set before the screen appears, which asks for the server's health on entry.
        rig.reply("GET", HEALTH, 200, "{}");
        CardDatabase catalogue;
        // The catalogue is what gives the screen its background picture. The registration test
        // leaves it out and gets the plain fill.
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        QVERIFY(screen);
        QCOMPARE(shown.host.current_name(), AuthScreen::SCREEN_NAME);
        QVERIFY(screen->login_form()->is_visible());
        QVERIFY(!screen->register_form()->is_visible());
        QCOMPARE(screen->submit_button()->text(), QStringLiteral("ENTRAR NO JOGO"));
        // The tint's red channel stands for the tab's brightness: 1 for the active tab, TAB_DIMMED
        // for the other. The constant is cast because the tint is compared as float.
        QCOMPARE(screen->login_tab()->modulate().x(), 1.0f);
        QCOMPARE(screen->register_tab()->modulate().x(), float(AuthScreen::TAB_DIMMED));
        QVERIFY(screen->remember_toggle()->is_on());
        QVERIFY(screen->feedback_label()->text().isEmpty());
        QVERIFY(!screen->apk_update_button()->is_visible());
        QVERIFY(screen->login_password()->is_secret());
        QVERIFY(!screen->login_identifier()->is_secret());
        // Still the first state, since no event has been pumped since entry and so no answer can
        // have been handled yet.
        QCOMPARE(screen->health_label()->text(), QStringLiteral("Conectando..."));
        QCOMPARE(dot_colour(screen), AuthScreen::HEALTH_CHECKING);
        QVERIFY(screen->background_picture());
        QVERIFY(!screen->background_fill()->is_visible());

        QVERIFY(vd::test::pump_until([&] { return screen->flow().server_online(); }));
        // Frames are run before measuring, so that the sizes below belong to a finished layout.
        shown.settle_frames();
        QCOMPARE(screen->health_label()->text(), QStringLiteral("Online"));
        QCOMPARE(dot_colour(screen), AuthScreen::HEALTH_ONLINE);
        auto* panel = screen->find_as<Control>(QStringLiteral("Scroll/Centre/Margin/Panel"));
        QVERIFY(panel);
        QVERIFY(panel->size().width() >= AuthScreen::PANEL_MIN_WIDTH);
        QVERIFY(screen->login_identifier()->size().height() >= AuthScreen::FIELD_HEIGHT);
        save_screenshot(shown.render(), QStringLiteral("auth_screen_sign_in.png"));
        Services::remove(QStringLiteral("CardDatabase"));
    }

    void registration_form_and_its_look() {
        AccountTestRig rig;
        rig.reply("GET", HEALTH, 503, "{}");
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        // Without the board picture: the plain fill.
        QVERIFY(!screen->background_picture());
        QVERIFY(screen->background_fill()->is_visible());
        QCOMPARE(screen->background_fill()->colour(), AuthScreen::BACKGROUND_FALLBACK);

        // An empty form is refused without a request, a quick way to get an error line that the
        // tab switch must then clear.
        screen->flow().submit_sign_in({}, true);
        QCOMPARE(screen->feedback_label()->text(), QStringLiteral("Preencha usuário/e-mail e senha."));
        QCOMPARE(screen->feedback_label()->colour(), AuthScreen::FEEDBACK_ERROR);
        click(shown, screen->register_tab());
        QVERIFY(screen->is_register_mode());
        QVERIFY(screen->feedback_label()->text().isEmpty()); // a tab switch clears the line
        QVERIFY(!screen->login_form()->is_visible());
        QVERIFY(screen->register_form()->is_visible());
        QCOMPARE(screen->submit_button()->text(), QStringLiteral("CRIAR CONTA E ENTRAR"));
        QCOMPARE(screen->login_tab()->modulate().x(), float(AuthScreen::TAB_DIMMED));
        QCOMPARE(screen->register_tab()->modulate().x(), 1.0f);
        // Only the start and end of this hint are fixed here; the sample name between them may
        // change freely.
        QCOMPARE(screen->register_display_name()->placeholder().left(4), QStringLiteral("ex: "));
        QVERIFY(screen->register_display_name()->placeholder().endsWith(QStringLiteral(" (opcional)")));
        QCOMPARE(screen->register_username()->placeholder(), QStringLiteral("ex: capoeirista_01"));
        QVERIFY(screen->register_password()->is_secret());
        QVERIFY(screen->register_confirm()->is_secret());
        QVERIFY(!screen->register_email()->is_secret());

        QVERIFY(vd::test::pump_until([&] { return screen->flow().health() == AuthFlow::Health::Offline; }));
        QCOMPARE(screen->health_label()->text(), QStringLiteral("Reconectando..."));
        QCOMPARE(dot_colour(screen), AuthScreen::HEALTH_OFFLINE);
        // Two letters fail the flow's own check, so Enter shows the message without involving the
        // server.
        type_into(screen->register_username(), QStringLiteral("ab"));
        press_enter(screen->register_confirm());
        QCOMPARE(screen->feedback_label()->text(),
                 QStringLiteral("Nome de usuário deve ter pelo menos 3 caracteres."));
        shown.settle_frames();
        save_screenshot(shown.render(), QStringLiteral("auth_screen_register.png"));
    }

    void enter_keys_and_one_request_at_a_time() {
        AccountTestRig rig;
        // Registration hangs while sign-in would succeed at once. If a blocked Enter did send a
        // sign-in, it would be counted and would also log the session in.
        rig.stay_silent("POST", REGISTER);
        rig.reply("POST", LOGIN, 200, SIGNED_IN);
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        screen->set_register_mode(true);
        type_into(screen->register_username(), QStringLiteral("ana"));
        type_into(screen->register_email(), QStringLiteral("ana@exemplo.com"));
        type_into(screen->register_password(), QStringLiteral("segredo1"));
        type_into(screen->register_confirm(), QStringLiteral("segredo1"));
        // Enter in the other registration fields does nothing.
        for (TextField* field : {screen->register_username(), screen->register_display_name(),
                                 screen->register_email(), screen->register_password()}) {
            press_enter(field);
        }
        QVERIFY(!screen->flow().is_submitting());
        // The confirmation is the last field, and the only one in this form where Enter submits.
        press_enter(screen->register_confirm());
        QVERIFY(screen->flow().is_submitting());
        QVERIFY(screen->submit_button()->is_disabled());
        QCOMPARE(screen->feedback_label()->text(), QStringLiteral("Criando conta..."));
        QCOMPARE(screen->feedback_label()->colour(), AuthScreen::FEEDBACK_NORMAL);
        press_enter(screen->register_confirm());
        // Calls the handler directly, because the disabled button could not be clicked. The flow
        // itself must refuse the second request.
        screen->_on_submit_pressed();
        // Tabs still switch while the request is under way; Enter there sends nothing either.
        screen->set_register_mode(false);
        type_into(screen->login_identifier(), QStringLiteral("ana"));
        type_into(screen->login_password(), QStringLiteral("segredo1"));
        press_enter(screen->login_password());
        QVERIFY(vd::test::pump_until([&] { return rig.requests_to(REGISTER).size() == 1; }));
        // Leaves time for a wrongly sent second request to arrive before the counts are taken.
        vd::test::pump_for(100);
        QCOMPARE(rig.requests_to(REGISTER).size(), 1);
        QCOMPARE(rig.requests_to(LOGIN).size(), 0);

        // The registration times out; then Enter in the identifier signs in and leads to the lobby.
        rig.advance(10.1);
        QVERIFY(vd::test::pump_until([&] { return !screen->flow().is_submitting(); }));
        QCOMPARE(screen->feedback_label()->text(),
                 QStringLiteral("Sem conexão no momento. Tente novamente em instantes."));
        QVERIFY(!screen->submit_button()->is_disabled());
        // Switched off before the next attempt, which is why no token is stored although the
        // sign-in succeeds.
        screen->remember_toggle()->set_on(false);
        // The identifier and password typed during the registration are still in their fields. In
        // this form Enter works from the identifier as well.
        press_enter(screen->login_identifier());
        QVERIFY(vd::test::pump_until([&] { return rig.session->is_logged_in(); }));
        QCOMPARE(rig.requests_to(LOGIN)[0].body, QByteArray(R"({"identifier":"ana","password":"segredo1"})"));
        QCOMPARE(rig.env.remembered_token(), std::nullopt);
        // The switch to the lobby takes effect in a later frame, so the current name is read only
        // after some have run.
        shown.settle_frames();
        QCOMPARE(shown.host.current_name(), ScreenNames::LOBBY);
    }

    void submit_button_sends_the_form() {
        AccountTestRig rig;
        rig.reply("POST", LOGIN, 401, R"({"error":"Usuário ou senha inválidos"})");
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        shown.settle_frames();
        type_into(screen->login_identifier(), QStringLiteral("ana"));
        type_into(screen->login_password(), QStringLiteral("errada"));
        click(shown, screen->submit_button());
        // Waits for the arrival first and for the end second, so a failure tells a request that
        // was never sent from one that was never finished.
        QVERIFY(vd::test::pump_until([&] { return rig.requests_to(LOGIN).size() == 1; }));
        QVERIFY(vd::test::pump_until([&] { return !screen->flow().is_submitting(); }));
        QCOMPARE(screen->feedback_label()->text(), QStringLiteral("Usuário ou senha inválidos"));
        // The message comes from the server, so the label must show it as plain text; otherwise
        // tags in it would be interpreted.
        QVERIFY(!screen->feedback_label()->is_markup());
        QCOMPARE(shown.host.current_name(), AuthScreen::SCREEN_NAME);
    }

    void automatic_sign_in_leads_to_the_lobby() {
        AccountTestRig rig(true, QStringLiteral("tok-1"));
        rig.reply("GET", ME, 200, R"({"user":{"id":"u1","username":"ana"}})");
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        // Nothing has been pumped yet: the automatic sign-in starts on entry, and it blocks the
        // button just as a submitted form does.
        QCOMPARE(screen->feedback_label()->text(), QStringLiteral("Entrando automaticamente..."));
        QVERIFY(screen->submit_button()->is_disabled());
        QVERIFY(vd::test::pump_until([&] { return !rig.requests_to(ME).isEmpty(); }));
        QVERIFY(vd::test::pump_until([&] { return !screen->flow().is_submitting(); }));
        shown.settle_frames();
        QCOMPARE(shown.host.current_name(), ScreenNames::LOBBY);
        QVERIFY(vd::test::pump_until([&] { return !rig.requests_to(HEALTH).isEmpty(); }));
    }

    void automatic_sign_in_waits_for_the_remembered_token() {
        // The third argument makes the credential store hold its answer back, so the session is
        // still loading when the screen appears.
        AccountTestRig rig(true, QStringLiteral("tok-1"), true);
        rig.reply("GET", ME, 200, R"({"user":{"id":"u1","username":"ana"}})");
        QVERIFY(rig.session->is_loading());
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        shown.settle_frames();
        // Frames and events both run here, so an attempt made too early, without the token, would
        // show up in the two checks below.
        vd::test::pump_for(30);
        QVERIFY(rig.requests_to(ME).isEmpty());
        QVERIFY(screen->feedback_label()->text().isEmpty());

        // Everything up to the progress line follows synchronously from this answer: the session
        // finishes loading and the screen, already shown, starts the sign-in.
        rig.slow_keyring->answer();
        QVERIFY(!rig.session->is_loading());
        QCOMPARE(screen->feedback_label()->text(), QStringLiteral("Entrando automaticamente..."));
        QVERIFY(vd::test::pump_until([&] { return !rig.requests_to(ME).isEmpty(); }));
        QCOMPARE(rig.requests_to(ME).first().header("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(vd::test::pump_until([&] { return !screen->flow().is_submitting(); }));
        shown.settle_frames();
        QCOMPARE(shown.host.current_name(), ScreenNames::LOBBY);
    }

    void an_expired_session_is_signed_out() {
        AccountTestRig rig(true, QStringLiteral("tok-1"));
        // The body holds no error text, so the message below is the flow's own.
        rig.reply("GET", ME, 401, "{}");
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        QVERIFY(vd::test::pump_until([&] { return !screen->flow().is_submitting(); }));
        QCOMPARE(screen->feedback_label()->text(), QStringLiteral("Sua sessão expirou. Entre novamente."));
        QCOMPARE(screen->feedback_label()->colour(), AuthScreen::FEEDBACK_ERROR);
        // Signing out clears the token in memory and the stored one; with either left, the next
        // start could try the expired session again.
        QVERIFY(rig.session->auth_token().isEmpty());
        QCOMPARE(rig.env.remembered_token(), std::nullopt);
        // Runs the frames a switch would need, so that staying on this screen is a real result.
        shown.settle_frames();
        QCOMPARE(shown.host.current_name(), AuthScreen::SCREEN_NAME);
    }

    void without_a_display_nothing_starts_by_itself() {
        // A token is remembered, so with a display this same setup would sign in by itself.
        AccountTestRig rig(false, QStringLiteral("tok-1"));
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        // Covers two retry intervals of 6 seconds, so a health retry would have been seen as well.
        rig.advance(13);
        vd::test::pump_for(100);
        QVERIFY(rig.server.http_requests().isEmpty());
        QVERIFY(!screen->flow().is_submitting());
        QVERIFY(!screen->updater());
        QCOMPARE(screen->health_label()->text(), QStringLiteral("Conectando..."));
        // The forms still work.
        type_into(screen->login_identifier(), QStringLiteral("ana"));
        type_into(screen->login_password(), QStringLiteral("segredo1"));
        // Only what starts by itself is held back; submitting by hand still reaches the server.
        screen->_on_submit_pressed();
        QVERIFY(vd::test::pump_until([&] { return rig.requests_to(LOGIN).size() == 1; }));
    }

    void leaving_drops_the_pending_requests() {
        AccountTestRig rig;
        rig.stay_silent("GET", HEALTH);
        rig.reply("POST", LOGIN, 200, SIGNED_IN);
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        type_into(screen->login_identifier(), QStringLiteral("ana"));
        type_into(screen->login_password(), QStringLiteral("segredo1"));
        // The sign-in has started but no events are pumped before the switch, so its answer can
        // only come in after the screen was left.
        screen->_on_submit_pressed();
        // The screen pointer is not used from here on, since leaving may destroy what it points
        // to.
        shown.host.change_screen(ScreenNames::STORY);
        shown.settle_frames();
        vd::test::pump_for(200);
        // Long enough for the 10 second sign-in limit and for two health retries, had any timer
        // survived.
        rig.advance(12);
        QVERIFY(!rig.session->is_logged_in());
        QCOMPARE(shown.host.current_name(), ScreenNames::STORY);
        // The first check may or may not have reached the server before the switch, so both 0 and
        // 1 are accepted.
        QVERIFY(rig.requests_to(HEALTH).size() <= 1); // no retries after leaving
    }

    void android_offers_a_new_package() {
        AccountTestRig rig;
        // Set before the screen is created, because the updater is there on entry and asks for the
        // manifest by itself.
        PlatformIdentity::instance().set_platform_name(QStringLiteral("Android"));
        rig.reply("GET", QStringLiteral("/version.json"), 200,
                  "{\"version\":\"1.40.0\",\"version_code\":80,\"android_apk\":{\"direct_url\":\"https:/"
                  "/a.example/x.apk\"}}");
        ShownScreens shown;
        AuthScreen* screen = shown.show_auth();
        QVERIFY(screen->updater());
        QVERIFY(vd::test::pump_until([&] { return screen->apk_update_button()->is_visible(); }));
        QCOMPARE(screen->apk_update_button()->text(), QStringLiteral("⬇ ATUALIZAR APK PARA v1.40.0"));
        // Reads the server's list afresh on each call, so the wait below sees requests as they
        // arrive.
        const auto paths = [&] {
            QStringList out;
            for (const auto& request : rig.server.http_requests()) {
                out << request.path;
            }
            return out;
        };
        // The health check travels on a connection of its own and may arrive after the manifest.
        QVERIFY(vd::test::pump_until([&] { return paths().contains(HEALTH); }));
        // One question for the manifest is enough; unlike the health check it is not repeated.
        QCOMPARE(paths().count(QStringLiteral("/version.json")), 1);
    }

    void both_forms_fit_and_hold_still_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    // Either form fits the window without scrolling, its button clear of the window's edge; the
    // panel keeps its width whichever form and whatever message it shows.
    void both_forms_fit_and_hold_still() {
        QFETCH(QSize, size);
        AccountTestRig rig;
        ShownScreens shown(size);
        AuthScreen* screen = shown.show_auth();
        auto* panel = screen->find_as<Control>(QStringLiteral("Scroll/Centre/Margin/Panel"));
        QVERIFY(panel);
        shown.settle_frames();
        // Taken from the sign-in form without a message. The four combinations below must all
        // match it to the pixel fraction QCOMPARE allows.
        const qreal width = panel->size().width();
        // Mixes a 30-letter word that offers no break with ordinary words that can wrap, so the
        // message tries to widen the panel and to make it taller.
        const QString long_text = QStringLiteral("O servidor recusou: ") + QString(30, u'x') +
                                  QStringLiteral(" nome de usuário já existe, escolha outro e tente de novo");
        for (bool register_mode : {false, true}) {
            screen->set_register_mode(register_mode);
            for (const QString& text : {QString(), long_text}) {
                screen->_set_feedback(text, true);
                shown.settle_frames();
                // A maximum of zero on both axes means the content fits the scroll area
                // completely.
                QCOMPARE(screen->scroll_box()->max_scroll(), QPointF(0, 0));
                QCOMPARE(panel->size().width(), width);
                Button* submit = screen->submit_button();
                const QRectF button(submit->to_global(QPointF(0, 0)), submit->size());
                // Keeps 12 pixels free below the button: in the 720 pixel window it may end at 708
                // at most. The message prints the actual edge when it does not.
                QVERIFY2(button.bottom() <= size.height() - 12, qPrintable(QString::number(button.bottom())));
                QVERIFY(button.top() >= 0);
            }
        }
    }

    void phone_layout_keeps_the_panel_and_scrolls() {
        AccountTestRig rig;
        // These arguments take the place of the current ones, so the fake server's address has to
        // be given along with the layout switch.
        rig.env.set_args({QStringLiteral("--android-layout-test"), QStringLiteral("--server-host=127.0.0.1"),
                          QStringLiteral("--server-port=%1").arg(rig.server.port())});
        // Too low for the registration form, the taller of the two, so vertical scrolling is
        // expected here while the width must still fit.
        ShownScreens shown(QSize(900, 420));
        AuthScreen* screen = shown.show_auth();
        screen->set_register_mode(true);
        shown.settle_frames();
        auto* panel = screen->find_as<Control>(QStringLiteral("Scroll/Centre/Margin/Panel"));
        QVERIFY(panel->size().width() >= AuthScreen::PANEL_MIN_WIDTH);
        QVERIFY(screen->scroll_box()->max_scroll().y() > 0);
        QCOMPARE(screen->scroll_box()->max_scroll().x(), 0.0);
        save_screenshot(shown.render(), QStringLiteral("auth_screen_phone.png"));
    }

    void either_form_passes_the_scene_audit_data() { vd::test::SceneAudit::add_window_rows(); }
    // Either form, with a message shown: nothing a player would see go wrong.
    void either_form_passes_the_scene_audit() {
        QFETCH(vd::test::SceneAudit::Window, window);
        AccountTestRig rig;
        // A row without arguments keeps the rig's own setup. The others need the server's address
        // added, as in the phone test.
        if (!window.args.isEmpty()) {
            rig.env.set_args(window.args +
                             QStringList{QStringLiteral("--server-host=127.0.0.1"),
                                         QStringLiteral("--server-port=%1").arg(rig.server.port())});
        }
        ShownScreens shown(window.size.toSize());
        AuthScreen* screen = shown.show_auth();
        for (bool register_mode : {false, true}) {
            screen->set_register_mode(register_mode);
            // Set after the mode, because switching tabs clears the line and the audit would then
            // see the form without a message.
            screen->_set_feedback(QStringLiteral("Usuário ou senha incorretos."), true);
            shown.settle_frames();
            const QStringList faults = vd::test::SceneAudit().faults(shown.host.tree());
            // Joins the faults into the failure text, one to a line, so that one run shows them
            // all for this form.
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
    }
};

VD_TEST(TestAuthScreen)
#include "test_auth_screen.moc"
