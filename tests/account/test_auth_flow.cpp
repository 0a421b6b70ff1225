/*
 * Drives AuthFlow against a fake server on loopback and checks what it sends, what it tells the
 * status line and what it leaves in the session. A test scripts the server's answers first, then
 * creates the flow and attaches its listeners, and only then submits. Network traffic moves while
 * the event loop is pumped, whereas time limits and retry intervals follow the frame clock, which
 * rig.advance() steps without real waiting. Limits are therefore pinned from both sides, by
 * stepping to just before and then just past them.
 */
#include "account_test_rig.h"
#include "support/test_registry.h"
#include "ui/account/auth_flow.h"

#include <QSignalSpy>
#include <QTest>

// Lets addColumn and QFETCH carry a whole form as a column value. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(AuthFlow::RegistrationForm)

namespace {
const QString LOGIN = AuthFlow::LOGIN_PATH;
const QString REGISTER = AuthFlow::REGISTER_PATH;
const QString ME = AuthFlow::ME_PATH;
const QString HEALTH = AuthFlow::HEALTH_PATH;
const QString NO_ANSWER = QStringLiteral("Sem conexão no momento. Tente novamente em instantes.");

// The spaces around the identifier are deliberate: the body check in sign_in_replies expects
// "ana", so it also covers the trimming.
const AuthFlow::SignInForm SIGN_IN{QStringLiteral("  ana  "), QStringLiteral("segredo1")};

// The defaults form a valid registration, so a test overrides only the fields it is about, from
// the left.
AuthFlow::RegistrationForm registration(const QString& username = QStringLiteral("ana"),
                                        const QString& email = QStringLiteral("ana@exemplo.com"),
                                        const QString& password = QStringLiteral("segredo1"),
                                        const QString& confirmation = QStringLiteral("segredo1"),
                                        const QString& display_name = {}) {
    // The form is filled by position, display name second, although the parameter comes last here.
    // All five are strings, so a swapped pair would still compile.
    return {username, display_name, email, password, confirmation};
}

// The texts the flow sent to the status line, in order; errors marked with a leading "!".
struct FeedbackLog {
    QStringList lines;
    // The slot captures this, so a log must stay where it was constructed. Within one thread the
    // connection is direct: a line is already in the list when the call that emitted it returns,
    // which lets tests check it before pumping.
    explicit FeedbackLog(AuthFlow& flow) {
        QObject::connect(&flow, &AuthFlow::feedback, &flow, [this](const QString& text, bool is_error) {
            lines << (is_error ? "!" : "") + text;
        });
    }
    // Gives an empty string when nothing was reported, so a comparison fails normally instead of
    // hitting the assertion of QStringList::last().
    QString last() const { return lines.isEmpty() ? QString() : lines.last(); }
};

// Pumps until the request under way has ended. A flow that never started one also counts as
// settled, so a test that cares checks is_submitting() before this.
bool settle(AuthFlow& flow) {
    return vd::test::pump_until([&] { return !flow.is_submitting(); });
}
} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class TestAuthFlow : public QObject {
    Q_OBJECT
private slots:
    void sign_in_replies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // empty: signed in
        QTest::newRow("200 with token and user")
            << 200 << QByteArray(R"({"token":"t1","user":{"id":7}})") << "";
        // An id may be a number or a text; both count as a user.
        QTest::newRow("200 with a text id")
            << 200 << QByteArray(R"({"token":"t1","user":{"id":"u7"}})") << "";
        // Status 200 alone does not sign in: without a user the generic message appears, carrying
        // the status code even though it is a success code.
        QTest::newRow("200 without user")
            << 200 << QByteArray(R"({"token":"t1"})") << "!Falha na autenticação (código 200).";
        QTest::newRow("200 with a user without id")
            << 200 << QByteArray(R"({"token":"t1","user":{"username":"ana"}})")
            << "!Falha na autenticação (código 200).";
        QTest::newRow("200 with an empty id") << 200 << QByteArray(R"({"token":"t1","user":{"id":""}})")
                                              << "!Falha na autenticação (código 200).";
        // A server message wins over the generic one whatever the status, here even with 200.
        QTest::newRow("200 without token, with error")
            << 200 << QByteArray(R"({"error":"Conta bloqueada"})") << "!Conta bloqueada";
        // The token must be a JSON string; the number 5 is not converted to "5".
        QTest::newRow("200 with a token that is no text")
            << 200 << QByteArray(R"({"token":5,"user":{"id":7}})") << "!Falha na autenticação (código 200).";
        QTest::newRow("401 with error")
            << 401 << QByteArray(R"({"error":"Senha incorreta"})") << "!Senha incorreta";
        QTest::newRow("401 without error")
            << 401 << QByteArray("{}") << "!Falha na autenticação (código 401).";
        // The server's text reaches the status line unchanged, tags included. Showing it as plain
        // text is left to the label, which the screen's tests check.
        QTest::newRow("500 with error")
            << 500 << QByteArray(R"({"error":"<b>falhou</b>"})") << "!<b>falhou</b>";
        // Unlike the token, an error that is a number is turned into text.
        QTest::newRow("500 with a number as error") << 500 << QByteArray(R"({"error":42})") << "!42";
        // An error of spaces alone counts as missing, so the player does not see an empty line.
        QTest::newRow("500 with a blank error")
            << 500 << QByteArray(R"({"error":"  "})") << "!Falha na autenticação (código 500).";
        QTest::newRow("500 without error")
            << 500 << QByteArray("oops") << "!Falha na autenticação (código 500).";
        // The 302 itself is the final answer, reported with its own code like another failure.
        QTest::newRow("redirect is not followed")
            << 302 << QByteArray() << "!Falha na autenticação (código 302).";
        // Answers are read up to 4 MiB; a longer one counts as none.
        const auto padded = [](qsizetype total) {
            // The filler sits inside a valid JSON string, so size is the only thing that varies.
            // Head and tail take 37 and 2 bytes, which leaves 4194265 filler bytes for a total of
            // 4194304.
            const QByteArray head = QByteArrayLiteral("{\"token\":\"t1\",\"user\":{\"id\":7},\"pad\":\"");
            const QByteArray tail = QByteArrayLiteral("\"}");
            return head + QByteArray(total - head.size() - tail.size(), 'x') + tail;
        };
        QTest::newRow("200 of exactly 4 MiB") << 200 << padded(4 * 1024 * 1024) << "";
        // One byte more than the row above, and the same valid answer is treated as no connection.
        QTest::newRow("200 over 4 MiB") << 200 << padded(4 * 1024 * 1024 + 1) << "!" + NO_ANSWER;
    }
    void sign_in_replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        AccountTestRig rig;
        rig.reply("POST", LOGIN, status, body);
        AuthFlow flow(rig.session.get());
        FeedbackLog log(flow);
        QSignalSpy confirmed(&flow, &AuthFlow::session_confirmed);

        // The second argument is the remember switch; true is what makes the stored token below
        // expected.
        flow.submit_sign_in(SIGN_IN, true);
        // Submitting changes the state and writes the progress line synchronously. Both are
        // checked before the event loop runs, since the answer could replace them afterwards.
        QVERIFY(flow.is_submitting());
        QCOMPARE(log.last(), QStringLiteral("Entrando..."));
        QVERIFY(settle(flow));

        const auto sent = rig.requests_to(LOGIN);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        // QJsonObject writes its keys in sorted order, so the body can be compared byte for byte.
        QCOMPARE(sent[0].body, QByteArray(R"({"identifier":"ana","password":"segredo1"})"));
        QCOMPARE(sent[0].header("Content-Type"), QByteArray("application/json"));
        // Signing in starts without a session, so no token may travel with it.
        QVERIFY(sent[0].header("Authorization").isEmpty());
        if (expected.isEmpty()) {
            QCOMPARE(confirmed.count(), 1);
            QVERIFY(rig.session->is_logged_in());
            QCOMPARE(rig.session->auth_token(), QStringLiteral("t1"));
            QCOMPARE(rig.env.remembered_token(), std::optional<QString>(QStringLiteral("t1")));
            // Success adds no line of its own: the confirmation signal is the only news, and the
            // progress text stays the last one.
            QCOMPARE(log.lines, QStringList{"Entrando..."});
        } else {
            QCOMPARE(confirmed.count(), 0);
            QVERIFY(!rig.session->is_logged_in());
            QCOMPARE(log.last(), expected);
        }
    }

    void no_answer_is_reported_as_no_connection() {
        AccountTestRig rig;
        rig.stay_silent("POST", LOGIN);
        AuthFlow flow(rig.session.get());
        FeedbackLog log(flow);
        flow.submit_sign_in(SIGN_IN, true);
        // The request has to reach the server before the clock moves, so that the silence measured
        // is the server's and not a request still on its way.
        QVERIFY(vd::test::pump_until([&] { return rig.requests_to(LOGIN).size() == 1; }));
        // Brackets the 10 second limit: at 9.9 s the request is still open, at 10.1 s it has
        // ended.
        rig.advance(9.9);
        QVERIFY(flow.is_submitting());
        rig.advance(0.2);
        QVERIFY(settle(flow));
        QCOMPARE(log.last(), "!" + NO_ANSWER);

        // A closed port answers nothing either, at once.
        rig.server.stop_listening();
        // The same flow is used again, which also shows that a timed-out request does not block
        // the next one.
        flow.submit_sign_in(SIGN_IN, true);
        QVERIFY(settle(flow));
        QCOMPARE(log.last(), "!" + NO_ANSWER);
    }

    void a_request_that_cannot_start() {
        AccountTestRig rig;
        // An empty host on the command line leaves the session without a usable server address, so
        // the request fails before anything is sent.
        rig.env.set_args({QStringLiteral("--server-host=")});
        rig.session->_apply_cli_server_overrides();
        AuthFlow flow(rig.session.get());
        FeedbackLog log(flow);
        QSignalSpy submitting(&flow, &AuthFlow::submitting_changed);
        flow.submit_registration(registration(), true);
        // No pumping here: the failure is reported inside submit_registration() itself.
        QVERIFY(!flow.is_submitting());
        QCOMPARE(log.lines, (QStringList{"Criando conta...", "!Erro ao iniciar conexão."}));
        // Once on and once off. Both changes are signalled although the flow is idle again on
        // return, so a listener that disables its button also enables it.
        QCOMPARE(submitting.count(), 2);

        flow._check_server_health();
        // A check that cannot start ends in Unreachable, a state apart from the Offline that a
        // failed answer gives.
        QCOMPARE(flow.health(), AuthFlow::Health::Unreachable);
        QCOMPARE(AuthFlow::health_text(flow.health()), QStringLiteral("Sem conexão"));
        QVERIFY(!flow.server_online());
    }

    void form_checks_data() {
        QTest::addColumn<AuthFlow::RegistrationForm>("form");
        QTest::addColumn<QString>("error");
        // Length is counted after trimming: six characters typed, two left, below the minimum of
        // three.
        QTest::newRow("two letters between spaces")
            << registration(QStringLiteral("  ab  ")) << "Nome de usuário deve ter pelo menos 3 caracteres.";
        QTest::newRow("three letters") << registration(QStringLiteral("abc")) << "";
        QTest::newRow("e-mail without a dot")
            << registration(QStringLiteral("ana"), QStringLiteral("ana@exemplo"))
            << "Informe um e-mail válido.";
        QTest::newRow("e-mail without an at")
            << registration(QStringLiteral("ana"), QStringLiteral("ana.exemplo.com"))
            << "Informe um e-mail válido.";
        // The e-mail check asks only for a dot and an at sign, in any order, so ".@" passes.
        QTest::newRow("dot and at anywhere")
            << registration(QStringLiteral("ana"), QStringLiteral(".@")) << "";
        QTest::newRow("short password") << registration(QStringLiteral("ana"), QStringLiteral("a@b.c"),
                                                        QStringLiteral("12345"), QStringLiteral("12345"))
                                        << "A senha deve ter no mínimo 6 caracteres.";
        // Passwords are not trimmed, so six spaces reach the minimum of six.
        QTest::newRow("six spaces are a password")
            << registration(QStringLiteral("ana"), QStringLiteral("a@b.c"), QStringLiteral("      "),
                            QStringLiteral("      "))
            << "";
        // The trailing space makes the two differ, because they are compared exactly as typed.
        QTest::newRow("confirmation differs")
            << registration(QStringLiteral("ana"), QStringLiteral("a@b.c"), QStringLiteral("segredo1"),
                            QStringLiteral("segredo1 "))
            << "As senhas não conferem.";
        // All the fields are invalid here. Only the user name's message comes back, so the checks
        // stop at the first failure.
        QTest::newRow("first failure wins") << registration(QStringLiteral("a"), QStringLiteral("x"),
                                                            QStringLiteral("1"), QStringLiteral("2"))
                                            << "Nome de usuário deve ter pelo menos 3 caracteres.";
    }
    void form_checks() {
        QFETCH(AuthFlow::RegistrationForm, form);
        QFETCH(QString, error);
        QCOMPARE(AuthFlow::registration_error(form), error);
    }

    void sign_in_needs_both_fields() {
        AccountTestRig rig;
        AuthFlow flow(rig.session.get());
        FeedbackLog log(flow);
        // Spaces alone count as an empty identifier, since it is trimmed before the check.
        flow.submit_sign_in({QStringLiteral("   "), QStringLiteral("segredo1")}, true);
        flow.submit_sign_in({QStringLiteral("ana"), QString()}, true);
        // One line for each of the two refused attempts, which also proves that no progress text
        // was written.
        QCOMPARE(log.lines, QStringList(2, QStringLiteral("!Preencha usuário/e-mail e senha.")));
        // A password of spaces is typed, not empty.
        QCOMPARE(AuthFlow::sign_in_error({QStringLiteral("ana"), QStringLiteral(" ")}), QString());
        // Gives a request sent by mistake time to arrive; without the wait the empty list would
        // prove nothing.
        vd::test::pump_for(50);
        QVERIFY(rig.server.http_requests().isEmpty());
    }

    void registration_sends_the_form_and_honours_the_switch() {
        AccountTestRig rig;
        rig.reply("POST", REGISTER, 200, R"({"token":"t2","user":{"id":"u2","username":"ana"}})");
        AuthFlow flow(rig.session.get());
        FeedbackLog log(flow);
        // User name and e-mail carry spaces that must go, the password carries spaces that must
        // stay. The final false is the remember switch.
        flow.submit_registration(registration(QStringLiteral(" ana "), QStringLiteral(" ana@exemplo.com "),
                                              QStringLiteral(" segredo "), QStringLiteral(" segredo ")),
                                 false);
        QCOMPARE(log.last(), QStringLiteral("Criando conta..."));
        QVERIFY(settle(flow));
        const auto sent = rig.requests_to(REGISTER);
        QCOMPARE(sent.size(), 1);
        // With no display name given, the trimmed user name takes its place.
        QCOMPARE(sent[0].body,
                 QByteArray(R"({"display_name":"ana","email":"ana@exemplo.com","password":" segredo ",)"
                            R"("username":"ana"})"));
        // The switch affects only what is stored; the running session is signed in either way.
        QVERIFY(rig.session->is_logged_in());
        // Switched off: nothing of the session is kept for the next start.
        QCOMPARE(rig.env.remembered_token(), std::nullopt);
        QVERIFY(!rig.env.cfg_text().contains("u2"));

        // A display name that was given is trimmed at its ends and keeps its inner spaces.
        QCOMPARE(
            AuthFlow::registration_body(registration(QStringLiteral("ana"), QStringLiteral("a@b.c"),
                                                     QStringLiteral("segredo"), QStringLiteral("segredo"),
                                                     QStringLiteral("  Ana da Silva "))),
            QByteArray(
                R"({"display_name":"Ana da Silva","email":"a@b.c","password":"segredo","username":"ana"})"));
    }

    void one_request_at_a_time() {
        AccountTestRig rig;
        // Silence keeps the first request open, so the calls that follow meet a busy flow.
        rig.stay_silent("POST", LOGIN);
        AuthFlow flow(rig.session.get());
        flow.submit_sign_in(SIGN_IN, true);
        flow.submit_sign_in(SIGN_IN, true);
        flow.submit_registration(registration(), true);
        flow._try_restore_saved_session();
        vd::test::pump_for(100);
        // Counts requests to every path, so a registration slipping through would show up as well.
        QCOMPARE(rig.server.http_requests().size(), 1);
    }

    void a_destroyed_flow_hears_no_answer() {
        AccountTestRig rig;
        rig.reply("POST", LOGIN, 200, R"({"token":"t1","user":{"id":7}})");
        // Created on the heap so that it can be deleted between sending and the answer.
        auto* flow = new AuthFlow(rig.session.get());
        flow->submit_sign_in(SIGN_IN, true);
        delete flow;
        vd::test::pump_for(200);
        // Goes past the 10 second limit too, in case a timer outlived the flow. The scripted
        // answer is a valid sign-in, so any handling of it would leave the session logged in.
        rig.advance(11);
        QVERIFY(!rig.session->is_logged_in());
    }

    void health_checks_and_retries_data() {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("status");
        // The status is not used for a silent server; 0 only fills the column.
        QTest::newRow("no answer") << true << 0;
        QTest::newRow("server error") << false << 503;
    }
    void health_checks_and_retries() {
        QFETCH(bool, silent);
        QFETCH(int, status);
        AccountTestRig rig;
        if (silent) {
            rig.stay_silent("GET", HEALTH);
        } else {
            rig.reply("GET", HEALTH, status, "{}");
        }
        AuthFlow flow(rig.session.get());
        QList<AuthFlow::Health> seen;
        connect(&flow, &AuthFlow::health_changed, &flow, [&](AuthFlow::Health health) { seen << health; });
        flow._check_server_health();
        // Called while the first check is open: the request count below shows that it sends
        // nothing of its own at once.
        flow.start_health_retries();
        QCOMPARE(flow.health(), AuthFlow::Health::Checking);
        QCOMPARE(AuthFlow::health_text(flow.health()), QStringLiteral("Conectando..."));
        // Retries come every 6 seconds. At 5.9 s only the first check has gone out; at 6.1 s there
        // are two.
        rig.advance(5.9);
        QCOMPARE(rig.requests_to(HEALTH).size(), 1);
        // A 503 turns the state Offline as soon as it arrives, while a silent server leaves it at
        // Checking until the check's own time limit.
        QCOMPARE(flow.health(), silent ? AuthFlow::Health::Checking : AuthFlow::Health::Offline);
        rig.advance(0.2);
        QVERIFY(vd::test::pump_until([&] { return rig.requests_to(HEALTH).size() == 2; }));
        // The clock now stands at 18.1 s, past the retries at 12 and 18, which makes four
        // requests.
        rig.advance(12);
        QVERIFY(vd::test::pump_until([&] { return rig.requests_to(HEALTH).size() == 4; }));
        // Looks through the recorded states instead of the current one, which depends on how far
        // the latest check has come.
        QVERIFY(seen.contains(AuthFlow::Health::Offline));
        QCOMPARE(AuthFlow::health_text(AuthFlow::Health::Offline), QStringLiteral("Reconectando..."));
        QVERIFY(!flow.server_online());
    }

    void an_online_server_is_not_asked_again() {
        AccountTestRig rig;
        rig.reply("GET", HEALTH, 200, "{\"ok\":true}");
        AuthFlow flow(rig.session.get());
        flow._check_server_health();
        flow.start_health_retries();
        QVERIFY(vd::test::pump_until([&] { return flow.server_online(); }));
        QCOMPARE(AuthFlow::health_text(flow.health()), QStringLiteral("Online"));
        // Five retry intervals pass without another request.
        rig.advance(30);
        QCOMPARE(rig.requests_to(HEALTH).size(), 1);

        // A later answer that is not 200 starts the retries again.
        rig.reply("GET", HEALTH, 500, "{}");
        flow._check_server_health();
        QVERIFY(vd::test::pump_until([&] { return flow.health() == AuthFlow::Health::Offline; }));
        rig.advance(6.1);
        // The third request is the retry; the first two are the checks the test started itself.
        QVERIFY(vd::test::pump_until([&] { return rig.requests_to(HEALTH).size() == 3; }));
    }

    void an_older_check_ending_late_leaves_the_answer() {
        // The first check hangs; a second one starts before the first runs out and is answered.
        AccountTestRig rig;
        rig.stay_silent("GET", HEALTH);
        AuthFlow flow(rig.session.get());
        QList<AuthFlow::Health> seen;
        connect(&flow, &AuthFlow::health_changed, &flow, [&](AuthFlow::Health health) { seen << health; });
        flow._check_server_health();
        flow.start_health_retries();
        rig.advance(5.9);
        // Changes the answer for later requests only. The first one has already been received and
        // stays without an answer.
        rig.reply("GET", HEALTH, 200, "{\"ok\":true}");
        flow._check_server_health();
        QVERIFY(vd::test::pump_until([&] { return flow.server_online(); }));
        // The first check's time runs out after that answer: the screen stays online and asks no more.
        seen.clear();
        // The clock passes 6 s, where the first check gives up. Its failure must not overwrite the
        // newer answer.
        rig.advance(0.2);
        vd::test::pump_for(50);
        rig.advance(12);
        vd::test::pump_for(50);
        QCOMPARE(flow.health(), AuthFlow::Health::Online);
        QVERIFY(!seen.contains(AuthFlow::Health::Offline));
        // Only the two checks started by hand: neither the late failure nor the following 12
        // seconds brought a retry.
        QCOMPARE(rig.requests_to(HEALTH).size(), 2);
    }

    void automatic_sign_in_data() {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // empty: signed in
        QTest::addColumn<bool>("token_kept");
        QTest::newRow("confirmed") << false << 200
                                   << QByteArray(R"({"user":{"id":"u1","display_name":"Aninha"}})") << ""
                                   << true;
        // Only a 401 proves the token invalid, so this is the one row where it is thrown away. The
        // server's own error text is not shown.
        QTest::newRow("expired") << false << 401 << QByteArray(R"({"error":"expired"})")
                                 << "!Sua sessão expirou. Entre novamente." << false;
        // The user has to sit under "user"; an id at the top level does not confirm the session.
        // The token stays, since the answer says nothing against it.
        QTest::newRow("200 without user")
            << false << 200 << QByteArray(R"({"id":"u1"})")
            << "!Não foi possível validar sua sessão. Clique em Entrar." << true;
        QTest::newRow("200 with a user without id")
            << false << 200 << QByteArray(R"({"user":{"username":"ana"}})")
            << "!Não foi possível validar sua sessão. Clique em Entrar." << true;
        QTest::newRow("server error") << false << 500 << QByteArray("{}")
                                      << "!Não foi possível validar sua sessão. Clique em Entrar." << true;
        QTest::newRow("no answer in 6 s")
            << true << 0 << QByteArray() << "!Não foi possível validar sua sessão. Clique em Entrar." << true;
    }
    void automatic_sign_in() {
        QFETCH(bool, silent);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(bool, token_kept);
        // The rig stores the token and a remembered user before it creates the session, so the
        // session reads them as it starts.
        AccountTestRig rig(true, QStringLiteral("tok-1"));
        if (silent) {
            rig.stay_silent("GET", ME);
        } else {
            rig.reply("GET", ME, status, body);
        }
        AuthFlow flow(rig.session.get());
        FeedbackLog log(flow);
        QSignalSpy confirmed(&flow, &AuthFlow::session_confirmed);
        flow._try_restore_saved_session();
        QVERIFY(flow.is_submitting());
        QCOMPARE(log.last(), QStringLiteral("Entrando automaticamente..."));
        QVERIFY(vd::test::pump_until([&] { return rig.requests_to(ME).size() == 1; }));
        QCOMPARE(rig.requests_to(ME)[0].header("Authorization"), QByteArray("Bearer tok-1"));
        if (silent) {
            // Automatic sign-in gives up at 6 seconds, sooner than the 10 of a submitted form.
            rig.advance(5.9);
            QVERIFY(flow.is_submitting());
            rig.advance(0.2);
        }
        QVERIFY(settle(flow));
        QCOMPARE(confirmed.count(), expected.isEmpty() ? 1 : 0);
        if (expected.isEmpty()) {
            QVERIFY(rig.session->is_logged_in());
            // The name comes from the answer just received; the remembered user is called "ana".
            QCOMPARE(rig.session->player_name(), QStringLiteral("Aninha"));
        } else {
            QCOMPARE(log.last(), expected);
        }
        // The stored token and the one in memory are kept or dropped together. After a server
        // error both stay, so a later attempt can still use them.
        QCOMPARE(rig.env.remembered_token().has_value(), token_kept);
        QCOMPARE(rig.session->auth_token().isEmpty(), !token_kept);
    }
};

VD_TEST(TestAuthFlow)
#include "test_auth_flow.moc"
