/*
 * Keeps accounts, sessions, decks and campaign progress in memory and mirrors them to one JSON
 * file. An operation that changes state takes a copy of what it is about to touch, edits the
 * lists, then calls _save(), which writes the whole state; when that fails the copy is put back,
 * so memory and file keep agreeing. load() belongs before the first change, because _from_json()
 * replaces all four collections and both id counters. Registration and login meet in _signed_in(),
 * which issues the token that user_for_token() later turns back into an account id. Nothing here
 * locks, so calls must not overlap between threads.
 */
#include "devserver/dev_store.h"

#include "platform/json.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr int SALT_BYTES = 16;
// 32 random bytes become a 43-character token: base64 gives 44 with its padding sign, which
// _signed_in() leaves out.
constexpr int TOKEN_BYTES = 32;
// Used both as the length of the derived password key and as the length _from_json() demands of a
// stored token digest, which SHA-256 fixes at 32. With another value, stored sessions would be
// dropped on load and existing passwords would stop matching, since same_bytes() refuses unequal
// lengths.
constexpr int DIGEST_BYTES = 32;
// Experience needed for each level; record_stage_win() derives the level from the total with it.
constexpr int XP_PER_LEVEL = 300;

QByteArray random_bytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    // The system generator draws from the operating system's secure source, as salts and tokens
    // need. Each byte of the uninitialized buffer is overwritten here.
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// Equal-time comparison, so a digest check tells nothing by its duration.
bool same_bytes(const QByteArray& a, const QByteArray& b) {
    // Lengths are no secret, so a mismatch may return early; it also keeps the loop below within
    // both arrays.
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Differences are gathered with OR instead of leaving at the first one, so the loop runs
        // its full length whatever the contents. One differing bit anywhere leaves diff nonzero.
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

DevStore::Outcome failure(int status, const QString& text) {
    return {status, QJsonObject{{QStringLiteral("error"), text}}};
}

// Appends the value unless it is empty or already listed. An empty value stands for "no reward of
// this kind", which lets record_stage_win() call this without testing first.
QJsonArray with_once(QJsonArray list, const QString& value) {
    if (!value.isEmpty() && !list.contains(value)) {
        list.append(value);
    }
    return list;
}

} // namespace

// At least one iteration is enforced, because Qt's PBKDF2 returns an empty key for a count below
// 1.
DevStore::DevStore(QString file_path, int pbkdf2_iterations)
    : _path(std::move(file_path)), _iterations(qMax(1, pbkdf2_iterations)) {}

bool DevStore::load() {
    _error.clear();
    if (_path.isEmpty()) {
        return true;
    }
    QFile file(_path);
    if (!file.exists()) {
        return true;
    }
    std::optional<QJsonObject> state;
    if (file.open(QIODevice::ReadOnly)) {
        state = Json::parse_object(file.readAll());
        file.close();
    }
    // Reached with no state both when the file would not open and when its text did not parse.
    // Moving it away matters because the next _save() writes to the same path and would replace
    // it.
    if (!state) {
        const QString aside = _path + QStringLiteral(".unreadable-") +
                              QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss");
        QFile::rename(_path, aside);
        _error = QStringLiteral("state file unreadable, moved to %1").arg(aside);
        return false;
    }
    _from_json(*state);
    return true;
}

QByteArray DevStore::digest_password(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              DIGEST_BYTES);
}

QByteArray DevStore::token_digest(const QString& token) {
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

// Adds the account with its optional seed progress and first deck, then signs it in. The only
// write to disk is the one inside _signed_in(), so account, progress, deck and session reach the
// file together or not at all.
DevStore::Outcome DevStore::register_account(const QString& username, const QString& email,
                                             const QString& display_name, const QString& password) {
    for (const Account& account : _accounts) {
        // Letter case is ignored here as in login(); otherwise "Ana" and "ana" could both exist
        // and login() would only ever reach the first.
        if (account.username.compare(username, Qt::CaseInsensitive) == 0) {
            return failure(409, QStringLiteral("Este nome de usuário já está em uso."));
        }
        if (account.email.compare(email, Qt::CaseInsensitive) == 0) {
            return failure(409, QStringLiteral("Este e-mail já está cadastrado."));
        }
    }
    Account account;
    account.id = QString::number(_next_user);
    account.username = username;
    account.email = email;
    account.display_name = display_name.isEmpty() ? username : display_name;
    account.salt = random_bytes(SALT_BYTES);
    // The count is stored with the account, so a later run with another setting still checks this
    // password using the count its digest was made with.
    account.iterations = _iterations;
    account.digest = digest_password(password, account.salt, account.iterations);
    // Copies for the rollback below, taken before anything is added. Qt lists share their data
    // until one side changes, so they cost little.
    const auto accounts = _accounts;
    const auto decks = _decks;
    const qint64 next_deck = _next_deck;
    _accounts.append(account);
    ++_next_user;
    if (!_seed_progress.isEmpty()) {
        _progress.insert(account.id, _seed_progress);
    }
    if (!_first_deck.isEmpty()) {
        // Something to play with at once, before any deck is built.
        QJsonObject record = _first_deck;
        // The id is written over whatever the template carried, and the counter advances so that
        // the next deck gets another one.
        record.insert(QStringLiteral("id"), QStringLiteral("deck_%1").arg(_next_deck++));
        _decks.append({account.id, record});
    }
    // The account must already be in _accounts at this point: _signed_in() saves the whole list
    // and looks the account up again through user_record().
    Outcome outcome = _signed_in(_accounts.last());
    // Undoes everything added above. The session is not among it, because _signed_in() has already
    // put its own list back.
    if (!outcome.ok()) {
        _accounts = accounts;
        _progress.remove(account.id);
        _decks = decks;
        _next_deck = next_deck;
        --_next_user;
    }
    return outcome;
}

// Accepts the username or the e-mail, in any letter case. An unknown name and a wrong password get
// the same answer, so the reply does not tell which accounts exist.
DevStore::Outcome DevStore::login(const QString& identifier, const QString& password) {
    for (const Account& account : _accounts) {
        if (account.username.compare(identifier, Qt::CaseInsensitive) == 0 ||
            account.email.compare(identifier, Qt::CaseInsensitive) == 0) {
            // The digest is computed anew with the account's own salt and iteration count, since
            // the password itself is not stored.
            if (same_bytes(digest_password(password, account.salt, account.iterations), account.digest)) {
                return _signed_in(account);
            }
            // The first account that matches the identifier decides; a wrong password does not
            // continue the search.
            break;
        }
    }
    return failure(401, QStringLiteral("Usuário ou senha incorretos."));
}

// Opens a session for an account whose identity is already settled; no password is checked here.
// The plain token exists only in the returned body, while the list and the file get its digest, so
// a lost token cannot be read back and a new sign-in is needed.
DevStore::Outcome DevStore::_signed_in(const Account& account) {
    const QString token = QString::fromLatin1(
        random_bytes(TOKEN_BYTES).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    const auto sessions = _sessions;
    _sessions.append({token_digest(token), account.id});
    // Old sessions of the account give way, so the file does not grow with every sign-in.
    int count = 0;
    // Walks from the newest session to the oldest, counting only this account's. With 20 stored
    // and one just added, the 21st met is the oldest, and it goes. Going backwards also keeps
    // removeAt() from shifting entries still to be visited.
    for (qsizetype i = _sessions.size() - 1; i >= 0; --i) {
        if (_sessions[i].second == account.id && ++count > MAX_SESSIONS_PER_ACCOUNT) {
            _sessions.removeAt(i);
        }
    }
    if (!_save()) {
        _sessions = sessions;
        return failure(500, QStringLiteral("O servidor não conseguiu gravar seus dados."));
    }
    return {200,
            QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("user"), user_record(account.id)}}};
}

// Hashes the presented token and searches for that digest. Sessions carry no expiry time: one ends
// when newer sign-ins of the account push it out.
std::optional<QString> DevStore::user_for_token(const QString& token) const {
    if (token.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray digest = token_digest(token);
    for (const auto& [stored, user] : _sessions) {
        if (same_bytes(stored, digest)) {
            return user;
        }
    }
    return std::nullopt;
}

const DevStore::Account* DevStore::_account(const QString& user_id) const {
    for (const Account& account : _accounts) {
        if (account.id == user_id) {
            return &account;
        }
    }
    return nullptr;
}

// The part of an account that may be sent out: e-mail, salt and digest are left out. An unknown id
// gives an empty object.
QJsonObject DevStore::user_record(const QString& user_id) const {
    const Account* account = _account(user_id);
    if (!account) {
        return {};
    }
    return {{QStringLiteral("id"), account->id},
            {QStringLiteral("username"), account->username},
            {QStringLiteral("display_name"), account->display_name}};
}

QJsonArray DevStore::decks_of(const QString& user_id) const {
    QJsonArray list;
    for (const Deck& deck : _decks) {
        if (deck.owner == user_id) {
            list.append(deck.record);
        }
    }
    return list;
}

// The id in the record chooses the path: empty creates, anything else must name a deck this user
// owns. Both refusals return before the list is changed, so only a failed write needs the
// rollback.
DevStore::Outcome DevStore::save_deck(const QString& user_id, const QJsonObject& deck) {
    const QString id = Json::get_string(deck, u"id");
    const auto decks = _decks;
    const qint64 next_deck = _next_deck;
    QJsonObject record = deck;
    if (id.isEmpty()) {
        // The limit applies to creation only, so an account with 10 decks can still update them.
        // The first deck given at registration counts too.
        if (decks_of(user_id).size() >= MAX_DECKS) {
            return failure(
                409, QStringLiteral("Limite de 10 decks na conta. Exclua um baralho para salvar outro."));
        }
        record.insert(QStringLiteral("id"), QStringLiteral("deck_%1").arg(_next_deck++));
        _decks.append({user_id, record});
    } else {
        auto owned = std::find_if(_decks.begin(), _decks.end(), [&](const Deck& d) {
            return d.owner == user_id && Json::get_string(d.record, u"id") == id;
        });
        // Another account's deck is answered exactly like a missing one.
        if (owned == _decks.end()) {
            return failure(404, QStringLiteral("Baralho não encontrado."));
        }
        // Replaces the whole record: a field missing from the new one is gone, not merged from the
        // old.
        owned->record = record;
    }
    if (!_save()) {
        _decks = decks;
        _next_deck = next_deck;
        return failure(500, QStringLiteral("O servidor não conseguiu gravar o baralho."));
    }
    return {200, record};
}

// Owner and id must both match, so another account's deck is reported as not found and stays. The
// id counter is not lowered, which keeps a deleted deck's id from being given to a new one.
DevStore::Outcome DevStore::delete_deck(const QString& user_id, const QString& deck_id) {
    const auto decks = _decks;
    const qsizetype removed = _decks.removeIf(
        [&](const Deck& d) { return d.owner == user_id && Json::get_string(d.record, u"id") == deck_id; });
    if (removed == 0) {
        return failure(404, QStringLiteral("Baralho não encontrado."));
    }
    if (!_save()) {
        _decks = decks;
        return failure(500, QStringLiteral("O servidor não conseguiu excluir o baralho."));
    }
    return {200, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("id"), deck_id}}};
}

// Returns a copy in which missing keys have starting values, so a partial seed record or an
// account without any record still yields a complete one. Stored values win over the defaults, and
// nothing is written back here.
QJsonObject DevStore::progress_of(const QString& user_id) const {
    QJsonObject progress = _progress.value(user_id);
    const QJsonObject defaults{{QStringLiteral("gold"), 0},
                               {QStringLiteral("xp"), 0},
                               {QStringLiteral("level"), 1},
                               {QStringLiteral("completed_stages"), QJsonArray()},
                               {QStringLiteral("unlocked_cards"), QJsonArray()},
                               {QStringLiteral("unlocked_titles"), QJsonArray()},
                               {QStringLiteral("completed_campaigns"), QJsonArray()}};
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (!progress.contains(it.key())) {
            progress.insert(it.key(), it.value());
        }
    }
    return progress;
}

QJsonObject DevStore::record_stage_win(const QString& user_id, const QJsonObject& stage,
                                       const QStringList& campaign_stages, const QString& campaign_key,
                                       const QString& unlocked_card_name) {
    const QString stage_id = Json::get_string(stage, u"id");
    const QJsonObject reward = Json::get_object(stage, u"reward");
    QJsonObject progress = progress_of(user_id);
    QJsonArray completed = Json::get_array(progress, u"completed_stages");
    // Rewards are granted on the first win of a stage only; later wins only count as played.
    const bool first_time = !completed.contains(stage_id);
    // A negative reward counts as zero, so a win cannot take gold or experience away.
    const int gold = first_time ? qMax(0, Json::get_int(reward, u"gold")) : 0;
    const int xp = first_time ? qMax(0, Json::get_int(reward, u"xp")) : 0;
    const QString card = first_time ? Json::get_string(reward, u"unlocked_card_id") : QString();
    const QString title = first_time ? Json::get_string(reward, u"unlocked_title") : QString();

    completed = with_once(completed, stage_id);
    const int total_gold = Json::get_int(progress, u"gold") + gold;
    const int total_xp = Json::get_int(progress, u"xp") + xp;
    // The level is computed from the total and replaces the stored one. Integer division makes 299
    // experience level 1, 300 level 2 and 650 level 3.
    const int level = 1 + total_xp / XP_PER_LEVEL;
    // Starts false for a stage without a campaign, since an empty list would otherwise pass as
    // fully won. The stage just won is already in the completed list, so winning the last open one
    // finishes the campaign at once. Replaying a stage of a finished campaign reports it as
    // completed again, but with_once() keeps the stored key single.
    bool campaign_done = !campaign_stages.isEmpty();
    for (const QString& id : campaign_stages) {
        campaign_done = campaign_done && completed.contains(id);
    }
    progress.insert(QStringLiteral("completed_stages"), completed);
    progress.insert(QStringLiteral("gold"), total_gold);
    progress.insert(QStringLiteral("xp"), total_xp);
    progress.insert(QStringLiteral("level"), level);
    progress.insert(QStringLiteral("unlocked_cards"),
                    with_once(Json::get_array(progress, u"unlocked_cards"), card));
    progress.insert(QStringLiteral("unlocked_titles"),
                    with_once(Json::get_array(progress, u"unlocked_titles"), title));
    if (campaign_done) {
        progress.insert(QStringLiteral("completed_campaigns"),
                        with_once(Json::get_array(progress, u"completed_campaigns"), campaign_key));
    }
    // Kept for the rollback; for an account without a record this is an empty object, which
    // progress_of() reads the same way.
    const QJsonObject previous = _progress.value(user_id);
    _progress.insert(user_id, progress);
    if (!_save()) {
        // Nothing is promised that was not kept.
        _progress.insert(user_id, previous);
        return {};
    }

    QJsonArray card_names;
    if (!card.isEmpty()) {
        // The card's id stands in when no display name was supplied, so the reward always has
        // something to show.
        card_names.append(unlocked_card_name.isEmpty() ? card : unlocked_card_name);
    }
    return {{QStringLiteral("stage_id"), stage_id},
            {QStringLiteral("first_time_clear"), first_time},
            {QStringLiteral("gold_awarded"), gold},
            {QStringLiteral("xp_awarded"), xp},
            {QStringLiteral("new_total_gold"), total_gold},
            {QStringLiteral("new_level"), level},
            {QStringLiteral("unlocked_card_id"), card},
            {QStringLiteral("unlocked_card_name"),
             card_names.isEmpty() ? QString() : card_names.first().toString()},
            {QStringLiteral("unlocked_card_names"), card_names},
            {QStringLiteral("unlocked_title"), title},
            {QStringLiteral("campaign_completed"), campaign_done}};
}

// Writes the complete state, so a change must be in memory before the call. With an empty path
// there is nothing to write and it reports success.
bool DevStore::_save() {
    if (_path.isEmpty()) {
        return true;
    }
    // The result is not tested, because a folder that could not be made shows up as a failed open
    // below.
    QDir().mkpath(QFileInfo(_path).absolutePath());
    // QSaveFile writes to a temporary file and renames it on commit(), so a failure midway leaves
    // the previous state file intact.
    QSaveFile file(_path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QJsonDocument(_to_json()).toJson(QJsonDocument::Indented));
    // Only the owner may read the digests.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Also false when the write above failed, since QSaveFile remembers write errors; callers roll
    // back on it.
    return file.commit();
}

// The counterpart of _from_json(): key names must stay the same in both, or stored data is lost on
// the next load. Salts and digests go out as hex because JSON strings cannot carry raw bytes. The
// seed progress and first deck are not included and have to be set again in each run.
QJsonObject DevStore::_to_json() const {
    QJsonArray accounts;
    for (const Account& a : _accounts) {
        accounts.append(QJsonObject{{QStringLiteral("id"), a.id},
                                    {QStringLiteral("username"), a.username},
                                    {QStringLiteral("email"), a.email},
                                    {QStringLiteral("display_name"), a.display_name},
                                    {QStringLiteral("salt"), QString::fromLatin1(a.salt.toHex())},
                                    {QStringLiteral("pbkdf2_sha256"), QString::fromLatin1(a.digest.toHex())},
                                    {QStringLiteral("iterations"), a.iterations}});
    }
    QJsonArray sessions;
    for (const auto& [digest, user] : _sessions) {
        sessions.append(QJsonObject{{QStringLiteral("token_sha256"), QString::fromLatin1(digest.toHex())},
                                    {QStringLiteral("user_id"), user}});
    }
    QJsonArray decks;
    for (const Deck& d : _decks) {
        decks.append(QJsonObject{{QStringLiteral("owner"), d.owner}, {QStringLiteral("deck"), d.record}});
    }
    QJsonObject progress;
    for (auto it = _progress.begin(); it != _progress.end(); ++it) {
        progress.insert(it.key(), it.value());
    }
    return {{QStringLiteral("format"), 1},
            {QStringLiteral("next_user_id"), _next_user},
            {QStringLiteral("next_deck_id"), _next_deck},
            {QStringLiteral("accounts"), accounts},
            {QStringLiteral("sessions"), sessions},
            {QStringLiteral("decks"), decks},
            {QStringLiteral("progress"), progress}};
}

void DevStore::_from_json(const QJsonObject& state) {
    _accounts.clear();
    _sessions.clear();
    _decks.clear();
    _progress.clear();
    for (const QJsonValue& value : Json::get_array(state, u"accounts")) {
        const QJsonObject o = Json::to_object(value);
        Account a;
        a.id = Json::get_string(o, u"id");
        a.username = Json::get_string(o, u"username");
        a.email = Json::get_string(o, u"email");
        a.display_name = Json::get_string(o, u"display_name");
        a.salt = QByteArray::fromHex(Json::get_string(o, u"salt").toLatin1());
        a.digest = QByteArray::fromHex(Json::get_string(o, u"pbkdf2_sha256").toLatin1());
        a.iterations = Json::get_int(o, u"iterations");
        // An entry without an id or name cannot be found, and one without a digest or iteration
        // count cannot be checked against a password, so it is dropped.
        if (!a.id.isEmpty() && !a.username.isEmpty() && a.iterations > 0 && !a.digest.isEmpty()) {
            _accounts.append(a);
        }
    }
    for (const QJsonValue& value : Json::get_array(state, u"sessions")) {
        const QJsonObject o = Json::to_object(value);
        const QByteArray digest = QByteArray::fromHex(Json::get_string(o, u"token_sha256").toLatin1());
        // fromHex() skips characters that are not hex, so damaged text comes out shorter; the
        // length test rejects it.
        if (digest.size() == DIGEST_BYTES) {
            _sessions.append({digest, Json::get_string(o, u"user_id")});
        }
    }
    for (const QJsonValue& value : Json::get_array(state, u"decks")) {
        const QJsonObject o = Json::to_object(value);
        _decks.append({Json::get_string(o, u"owner"), Json::get_object(o, u"deck")});
    }
    const QJsonObject progress = Json::get_object(state, u"progress");
    for (auto it = progress.begin(); it != progress.end(); ++it) {
        _progress.insert(it.key(), Json::to_object(it.value()));
    }
    // New ids never repeat stored ones, even in a file edited by hand.
    _next_user = qMax<qint64>(1, Json::get_int64(state, u"next_user_id", 1));
    for (const Account& account : _accounts) {
        // With a stored counter of 3 and an account "7", the next id becomes 8. An id that is not
        // a number converts to 0 and changes nothing.
        _next_user = qMax(_next_user, account.id.toLongLong() + 1);
    }
    _next_deck = qMax<qint64>(1, Json::get_int64(state, u"next_deck_id", 1));
    for (const Deck& deck : _decks) {
        // mid(5) cuts off "deck_", so "deck_12" raises the counter to at least 13.
        _next_deck = qMax(_next_deck, Json::get_string(deck.record, u"id").mid(5).toLongLong() + 1);
    }
}
