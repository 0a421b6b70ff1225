#pragma once
// The account screen's conversation with the game server: the health check and its retries, the
// automatic sign-in with a remembered token, the checks of both forms, sign-in and registration,
// and the texts of every answer. The screen shows what it reports; its requests die with it.
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class GameSession;

class AuthFlow : public QObject {
    Q_OBJECT
public:
    static constexpr double HEALTH_TIMEOUT_SEC = 6.0;
    static constexpr double HEALTH_RETRY_SEC = 6.0;
    static constexpr double SESSION_CHECK_TIMEOUT_SEC = 6.0;
    static constexpr double AUTH_TIMEOUT_SEC = 10.0;
    static inline const QString HEALTH_PATH = QStringLiteral("/health");
    static inline const QString ME_PATH = QStringLiteral("/api/auth/me");
    static inline const QString LOGIN_PATH = QStringLiteral("/api/auth/login");
    static inline const QString REGISTER_PATH = QStringLiteral("/api/auth/register");

    // Checking: a check is under way; Online: answered 200; Offline: any other answer, or none in
    // time; Unreachable: no request could be started.
    enum class Health { Checking, Online, Offline, Unreachable };
    Q_ENUM(Health)

    struct SignInForm {
        QString identifier;
        QString password;
    };
    struct RegistrationForm {
        QString username;
        QString display_name;
        QString email;
        QString password;
        QString confirmation;
    };
    // What a sign-in or registration answer means: a session (token and a user with an id), or
    // the error text to show.
    struct AuthOutcome {
        bool success = false;
        QString token;
        QJsonObject user;
        QString error;
    };
    // What the answer to the remembered-session check means.
    enum class SessionCheck { Confirmed, Expired, Unconfirmed };
    struct SessionOutcome {
        SessionCheck result = SessionCheck::Unconfirmed;
        QJsonObject user;
    };

    explicit AuthFlow(GameSession* session, QObject* parent = nullptr);
    ~AuthFlow() override;

    Health health() const { return _health; }
    static QString health_text(Health health);
    bool is_submitting() const { return _is_submitting; }
    bool server_online() const { return _server_online; }
    double retry_timer() const { return _retry_timer; }

    // A health check now. Checks may overlap; the answer of the most recently started check that
    // answered holds, and an older check's answer after it changes nothing.
    void _check_server_health();
    // Checks again every 6 s of frame time while the server is not online.
    void start_health_retries();
    // The automatic sign-in with the remembered token.
    void _try_restore_saved_session();
    // The forms. Nothing happens while a request is under way; a form that fails its checks shows
    // the first failure and sends nothing. remember: keep the session for the next start.
    void submit_sign_in(const SignInForm& form, bool remember);
    void submit_registration(const RegistrationForm& form, bool remember);

    // The first failing check of a form, or an empty text.
    static QString sign_in_error(const SignInForm& form);
    static QString registration_error(const RegistrationForm& form);
    // The bodies sent: compact JSON, keys in alphabetical order.
    static QByteArray sign_in_body(const SignInForm& form);
    static QByteArray registration_body(const RegistrationForm& form);
    static AuthOutcome read_auth_reply(int status, const QByteArray& body);
    static SessionOutcome read_session_reply(int status, const QByteArray& body);

signals:
    void health_changed(AuthFlow::Health health);
    // A text for the status line.
    void feedback(const QString& text, bool is_error);
    void submitting_changed(bool submitting);
    // The session service holds a confirmed session: the screen goes on to the lobby.
    void session_confirmed();

private:
    void _set_health(Health health);
    void _set_submitting(bool submitting, const QString& progress_text = {});
    void _submit_form(const QString& error, const QString& path, const QByteArray& body,
                      const QString& progress_text, bool remember);
    void _send_auth_request(const QString& path, const QByteArray& body, const QString& progress_text,
                            bool remember);
    void _retry_step(double dt);

    QPointer<GameSession> _session;
    Health _health = Health::Checking;
    bool _is_submitting = false;
    bool _server_online = false;
    bool _retrying = false;
    double _retry_timer = 0.0;
    quint64 _health_checks_started = 0;
    quint64 _newest_health_answer = 0;
};
