#pragma once
// What the development server remembers: accounts, sign-in sessions, saved decks and campaign
// progress, kept in one JSON file of its data folder and rewritten atomically after every change.
// Passwords are kept only as salted PBKDF2 digests and session tokens only as SHA-256 digests.
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DevStore {
public:
    static constexpr int MAX_DECKS = 10;
    static constexpr int MAX_SESSIONS_PER_ACCOUNT = 20;
    static constexpr int DEFAULT_ITERATIONS = 120000;

    struct Outcome {
        int status = 200;
        QJsonObject body; // the answer, or {"error": text}
        bool ok() const { return status == 200; }
    };

    // An empty path keeps everything in memory only.
    explicit DevStore(QString file_path, int pbkdf2_iterations = DEFAULT_ITERATIONS);

    // Reads the state file. A missing file is an empty state; an unreadable one is moved aside
    // (so nothing in it is lost) and the state starts empty; false then, with the reason in error().
    bool load();
    QString error() const { return _error; }
    QString file_path() const { return _path; }

    // A new account starts with one saved deck, this record under an id of its own (none when empty).
    void set_first_deck(const QJsonObject& deck) { _first_deck = deck; }
    Outcome register_account(const QString& username, const QString& email, const QString& display_name,
                             const QString& password);
    Outcome login(const QString& identifier, const QString& password);
    // The account id a session token belongs to.
    std::optional<QString> user_for_token(const QString& token) const;
    QJsonObject user_record(const QString& user_id) const;

    QJsonArray decks_of(const QString& user_id) const;
    // Creates (empty id) or updates one of the owner's decks; the deck is already checked.
    Outcome save_deck(const QString& user_id, const QJsonObject& deck);
    Outcome delete_deck(const QString& user_id, const QString& deck_id);

    QJsonObject progress_of(const QString& user_id) const;
    // The campaign record every account registered from now on starts with (none when empty).
    void set_seed_progress(const QJsonObject& record) { _seed_progress = record; }
    // Records a won story stage and returns the reward to show (the keys both of the campaign
    // record's mirror and of the game-over panel). campaign_stages are every stage of the stage's
    // campaign, campaign_key the name it gets in completed_campaigns once all are won. Nothing
    // when the record could not be written.
    QJsonObject record_stage_win(const QString& user_id, const QJsonObject& stage,
                                 const QStringList& campaign_stages, const QString& campaign_key,
                                 const QString& unlocked_card_name);

private:
    struct Account {
        QString id;
        QString username;
        QString email;
        QString display_name;
        QByteArray salt;
        QByteArray digest;
        int iterations = 0;
    };
    struct Deck {
        QString owner;
        QJsonObject record;
    };

    static QByteArray digest_password(const QString& password, const QByteArray& salt, int iterations);
    static QByteArray token_digest(const QString& token);
    Outcome _signed_in(const Account& account);
    const Account* _account(const QString& user_id) const;
    bool _save();
    QJsonObject _to_json() const;
    void _from_json(const QJsonObject& state);

    QString _path;
    int _iterations;
    QString _error;
    QList<Account> _accounts;
    QList<QPair<QByteArray, QString>> _sessions; // token digest, account id; oldest first
    QList<Deck> _decks;
    QHash<QString, QJsonObject> _progress;
    QJsonObject _seed_progress;
    QJsonObject _first_deck;
    qint64 _next_user = 1;
    qint64 _next_deck = 1;
};
