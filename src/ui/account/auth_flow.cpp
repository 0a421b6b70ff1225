/*
 * Checks the sign-in and registration forms, sends them to the server and turns the replies into
 * session changes and feedback signals. A saved token is checked along a similar path, and both
 * paths share _is_submitting, so one request runs at a time. Separately, health checks report
 * whether the server answers, and a frame callback repeats them while it is not online. Replies
 * arrive later through callbacks, which clear the submitting state before they report an outcome.
 * The form checks, body builders and reply readers work only on their arguments.
 */
#include "ui/account/auth_flow.h"

#include "core/game_session.h"
#include "platform/json.h"
#include "platform/screen_http_request.h"
#include "platform/time/frame_clock.h"

namespace {
const QString TEXT_AUTO_SIGN_IN = QStringLiteral("Entrando automaticamente...");
const QString TEXT_SIGNING_IN = QStringLiteral("Entrando...");
const QString TEXT_REGISTERING = QStringLiteral("Criando conta...");
const QString TEXT_USERNAME_SHORT = QStringLiteral("Nome de usuário deve ter pelo menos 3 caracteres.");
const QString TEXT_EMAIL_INVALID = QStringLiteral("Informe um e-mail válido.");
const QString TEXT_PASSWORD_SHORT = QStringLiteral("A senha deve ter no mínimo 6 caracteres.");
const QString TEXT_PASSWORDS_DIFFER = QStringLiteral("As senhas não conferem.");
const QString TEXT_SIGN_IN_EMPTY = QStringLiteral("Preencha usuário/e-mail e senha.");
const QString TEXT_START_FAILED = QStringLiteral("Erro ao iniciar conexão.");
const QString TEXT_NO_ANSWER = QStringLiteral("Sem conexão no momento. Tente novamente em instantes.");
const QString TEXT_AUTH_FAILED = QStringLiteral("Falha na autenticação (código %1).");
const QString TEXT_SESSION_EXPIRED = QStringLiteral("Sua sessão expirou. Entre novamente.");
const QString TEXT_SESSION_UNCONFIRMED =
    QStringLiteral("Não foi possível validar sua sessão. Clique em Entrar.");

const QStringList JSON_HEADERS{QStringLiteral("Content-Type: application/json")};
// Frame times summed over many frames drift by a few ulps; a retry due at 6 s must not slip a frame.
constexpr double RETRY_EPSILON = 1e-6;

// Characters as a person counts them (code points, not UTF-16 units).
qsizetype char_count(const QString& text) {
    return text.toUcs4().size();
}

// A user record the session service counts as signed in: its id is a non-empty text or a number.
bool has_user_id(const QJsonObject& user) {
    // A missing id or a JSON null fails both tests, while any number passes, 0 included.
    const QJsonValue id = user.value(u"id");
    return id.isDouble() || (id.isString() && !id.toString().isEmpty());
}

// The server's `error` as text, whatever JSON value it is; empty when absent, null or blank.
QString error_text(const QJsonObject& reply) {
    const QJsonValue error = reply.value(u"error");
    if (error.isString()) {
        // Blank text counts as no error, so the caller falls back to its own message. Other text
        // is returned as it came, with its outer spaces.
        return error.toString().trimmed().isEmpty() ? QString() : error.toString();
    }
    if (error.isDouble()) {
        // Seventeen significant digits are enough to tell any two doubles apart, and whole numbers
        // stay short: 42 gives "42".
        return QString::number(error.toDouble(), 'g', 17);
    }
    if (error.isBool()) {
        return error.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (error.isObject()) {
        return QString::fromUtf8(Json::compact(error.toObject()));
    }
    if (error.isArray()) {
        return QString::fromUtf8(Json::compact(error.toArray()));
    }
    return {};
}
} // namespace

AuthFlow::AuthFlow(GameSession* session, QObject* parent) : QObject(parent), _session(session) {}

AuthFlow::~AuthFlow() = default;

QString AuthFlow::health_text(Health health) {
    switch (health) {
    case Health::Checking:
        return QStringLiteral("Conectando...");
    case Health::Online:
        return QStringLiteral("Online");
    case Health::Offline:
        return QStringLiteral("Reconectando...");
    case Health::Unreachable:
        return QStringLiteral("Sem conexão");
    }
    return {};
}

// The fields change before the signal, so a slot sees the new state. Checking also clears
// _server_online, which is why _retry_step keeps counting while an answer is pending. The signal
// is sent even if the state is the same as before.
void AuthFlow::_set_health(Health health) {
    _health = health;
    _server_online = health == Health::Online;
    emit health_changed(health);
}

void AuthFlow::_check_server_health() {
    // Numbers the checks by start order. If check 2 has answered, a late end of check 1 is dropped
    // since 1 < 2; if check 1 answers first, both results are shown in turn.
    const quint64 check = ++_health_checks_started;
    _set_health(Health::Checking);
    ScreenHttpRequest* request = nullptr;
    if (_session) {
        request = ScreenHttpRequest::send(
            this, QByteArrayLiteral("GET"), _session->get_http_base_url() + HEALTH_PATH, {}, {},
            HEALTH_TIMEOUT_SEC, [this, check](const ScreenHttpRequest::Reply& reply) {
                // Checks overlap when an answer is slow: the one due at 6 s runs out in the frame
                // that starts the next. An older check's late end says nothing after a newer
                // check's answer, and must not turn an answered "Online" back to "Reconectando...".
                if (check < _newest_health_answer) {
                    return;
                }
                _newest_health_answer = check;
                _set_health(reply.status == 200 ? Health::Online : Health::Offline);
            });
    }
    // Without a session or a started request the state becomes Unreachable. That is not online
    // either, so running retries go on.
    if (!request) {
        _set_health(Health::Unreachable);
    }
}

void AuthFlow::start_health_retries() {
    // A second frame callback would add dt twice per frame and halve the time between retries.
    if (_retrying) {
        return;
    }
    _retrying = true;
    FrameClock::instance().add_frame_callback(this, [this](double dt) { _retry_step(dt); });
}

void AuthFlow::_retry_step(double dt) {
    if (_server_online) {
        return;
    }
    // Counts from the start of the last retry, not from its answer, so a slow check can still be
    // open when the next one starts. Time spent online is not counted.
    _retry_timer += dt;
    if (_retry_timer >= HEALTH_RETRY_SEC - RETRY_EPSILON) {
        _retry_timer = 0.0;
        _check_server_health();
    }
}

// The flag is set before the signals, so a slot that submits again is already refused. Ending a
// submission sends no text; the caller reports the outcome afterwards.
void AuthFlow::_set_submitting(bool submitting, const QString& progress_text) {
    _is_submitting = submitting;
    emit submitting_changed(submitting);
    if (submitting && !progress_text.isEmpty()) {
        emit feedback(progress_text, false);
    }
}

void AuthFlow::_try_restore_saved_session() {
    if (_is_submitting || !_session || _session->auth_token().isEmpty()) {
        return;
    }
    // Copied into the callback, so that the token confirmed is the one that was checked, even if
    // the session holds another by then.
    const QString token = _session->auth_token();
    _set_submitting(true, TEXT_AUTO_SIGN_IN);
    ScreenHttpRequest* request = ScreenHttpRequest::send(
        this, QByteArrayLiteral("GET"), _session->get_http_base_url() + ME_PATH, _session->get_auth_headers(),
        {}, SESSION_CHECK_TIMEOUT_SEC, [this, token](const ScreenHttpRequest::Reply& reply) {
            // Cleared before the outcome is reported, so a slot reacting to it may start a new
            // submission.
            _set_submitting(false);
            const SessionOutcome outcome = read_session_reply(reply.status, reply.body);
            switch (outcome.result) {
            case SessionCheck::Confirmed:
                // The session is tested again because the reply comes later than the check at the
                // top.
                if (_session) {
                    _session->set_authenticated_session(token, outcome.user, true);
                    emit session_confirmed();
                }
                break;
            case SessionCheck::Expired:
                if (_session) {
                    _session->logout();
                }
                emit feedback(TEXT_SESSION_EXPIRED, true);
                break;
            // The session is left untouched: a timeout or a server error does not show that the
            // token was refused.
            case SessionCheck::Unconfirmed:
                emit feedback(TEXT_SESSION_UNCONFIRMED, true);
                break;
            }
        });
    // No reply will clear the flag if no request was made, and a flag left set would block every
    // later sign-in, registration and restore.
    if (!request) {
        _set_submitting(false);
        emit feedback(TEXT_START_FAILED, true);
    }
}

void AuthFlow::submit_sign_in(const SignInForm& form, bool remember) {
    // The error and the body are both computed before the call; with an error the body is simply
    // not sent.
    _submit_form(sign_in_error(form), LOGIN_PATH, sign_in_body(form), TEXT_SIGNING_IN, remember);
}

void AuthFlow::submit_registration(const RegistrationForm& form, bool remember) {
    _submit_form(registration_error(form), REGISTER_PATH, registration_body(form), TEXT_REGISTERING,
                 remember);
}

void AuthFlow::_submit_form(const QString& error, const QString& path, const QByteArray& body,
                            const QString& progress_text, bool remember) {
    // Tested before the error, so a second click during a request gives no message and leaves the
    // progress text standing.
    if (_is_submitting) {
        return;
    }
    if (!error.isEmpty()) {
        emit feedback(error, true);
        return;
    }
    _send_auth_request(path, body, progress_text, remember);
}

void AuthFlow::_send_auth_request(const QString& path, const QByteArray& body, const QString& progress_text,
                                  bool remember) {
    _set_submitting(true, progress_text);
    ScreenHttpRequest* request = nullptr;
    if (_session) {
        request = ScreenHttpRequest::send(
            this, QByteArrayLiteral("POST"), _session->get_http_base_url() + path, JSON_HEADERS, body,
            AUTH_TIMEOUT_SEC, [this, remember](const ScreenHttpRequest::Reply& reply) {
                _set_submitting(false);
                const AuthOutcome outcome = read_auth_reply(reply.status, reply.body);
                if (!outcome.success) {
                    emit feedback(outcome.error, true);
                    return;
                }
                // Signals above may have run other code, so the session is tested only now, just
                // before it is used.
                if (_session) {
                    _session->set_authenticated_session(outcome.token, outcome.user, remember);
                    emit session_confirmed();
                }
            });
    }
    if (!request) {
        _set_submitting(false);
        emit feedback(TEXT_START_FAILED, true);
    }
}

QString AuthFlow::sign_in_error(const SignInForm& form) {
    // The name is trimmed but the password is not, since spaces may belong to it: a name of blanks
    // is refused, a password of blanks is not.
    if (form.identifier.trimmed().isEmpty() || form.password.isEmpty()) {
        return TEXT_SIGN_IN_EMPTY;
    }
    return {};
}

QString AuthFlow::registration_error(const RegistrationForm& form) {
    // The checks run in a fixed order and the first failure is the one reported. Trimming comes
    // before counting, so " ab " has 2 characters and is too short.
    if (char_count(form.username.trimmed()) < 3) {
        return TEXT_USERNAME_SHORT;
    }
    const QString email = form.email.trimmed();
    if (!email.contains(u'@') || !email.contains(u'.')) {
        return TEXT_EMAIL_INVALID;
    }
    if (char_count(form.password) < 6) {
        return TEXT_PASSWORD_SHORT;
    }
    if (form.confirmation != form.password) {
        return TEXT_PASSWORDS_DIFFER;
    }
    return {};
}

QByteArray AuthFlow::sign_in_body(const SignInForm& form) {
    // Trimmed in the same way as in sign_in_error, so the text sent is the text that was checked.
    return Json::compact(QJsonObject{
        {QStringLiteral("identifier"), form.identifier.trimmed()},
        {QStringLiteral("password"), form.password},
    });
}

// A blank display name is replaced by the trimmed username. The confirmation serves only the check
// and is not sent.
QByteArray AuthFlow::registration_body(const RegistrationForm& form) {
    const QString username = form.username.trimmed();
    const QString display_name = form.display_name.trimmed();
    return Json::compact(QJsonObject{
        {QStringLiteral("username"), username},
        {QStringLiteral("display_name"), display_name.isEmpty() ? username : display_name},
        {QStringLiteral("email"), form.email.trimmed()},
        {QStringLiteral("password"), form.password},
    });
}

// Success needs status 200, a JSON object, a token and a user with an id. Anything else falls
// through to the error part, even with status 200.
AuthFlow::AuthOutcome AuthFlow::read_auth_reply(int status, const QByteArray& body) {
    AuthOutcome outcome;
    const std::optional<QJsonObject> reply = Json::parse_object(body);
    if (status == 200 && reply) {
        const QString token = Json::get_string(*reply, u"token");
        const QJsonObject user = Json::get_object(*reply, u"user");
        // A token without a user id would leave the client signed out in the lobby.
        if (!token.isEmpty() && has_user_id(user)) {
            outcome.success = true;
            outcome.token = token;
            outcome.user = user;
            return outcome;
        }
    }
    // The server's own text comes first. Without one, status 0 gives the no-answer message and
    // others show their number: a 500 with an unreadable body ends in "(código 500)".
    if (reply) {
        outcome.error = error_text(*reply);
    }
    if (outcome.error.isEmpty()) {
        outcome.error = status == 0 ? TEXT_NO_ANSWER : TEXT_AUTH_FAILED.arg(status);
    }
    return outcome;
}

AuthFlow::SessionOutcome AuthFlow::read_session_reply(int status, const QByteArray& body) {
    SessionOutcome outcome;
    // Only 401 counts as expired and makes the caller log out. Other failures, 403 or 500 for
    // example, return the outcome as constructed.
    if (status == 401) {
        outcome.result = SessionCheck::Expired;
        return outcome;
    }
    if (status != 200) {
        return outcome;
    }
    const std::optional<QJsonObject> reply = Json::parse_object(body);
    // An unreadable body gives a null value here, which fails isObject() just as a missing user
    // does.
    const QJsonValue user = reply ? reply->value(u"user") : QJsonValue();
    if (user.isObject() && has_user_id(user.toObject())) {
        outcome.result = SessionCheck::Confirmed;
        outcome.user = user.toObject();
    }
    return outcome;
}
