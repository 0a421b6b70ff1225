/*
 * Plays scripted card matches for clients of the development server. Commands arrive through the
 * handlers set up in the constructor and go to _handle(), which seats players, pairs them, answers
 * queries or moves a match along its script. _new_match() builds a match, _begin() registers it
 * under its players' user names, and _show_step() sends each step and may start a timer for the
 * next one. _finish() unregisters the match and sends the closing state. Snapshots pass through
 * _send_state(), which builds a separate view for each connected seat.
 */
#include "devserver/dev_game_hub.h"

#include "core/card_database.h"
#include "devserver/step_replies.h"
#include "platform/json.h"
#include "platform/time/frame_clock.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QSet>
#include <QUrlQuery>
#include <algorithm>

namespace {

const QString ROOM_ALPHABET = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
constexpr int ROOM_CODE_LENGTH = 6;

// Any of these moves the match one script step on, whatever card or choice it names; only ATTACK
// also leaves its two uids behind for the next step. The constructor registers the set and
// _handle() tests against it, so a new step command needs adding only here.
const QSet<QString> STEP_COMMANDS{QStringLiteral("PLAY_CARD"),      QStringLiteral("ATTACK"),
                                  QStringLiteral("USE_HERO_POWER"), QStringLiteral("PRIMORDIAL_POWER"),
                                  QStringLiteral("PREPARE_CARD"),   QStringLiteral("RESOLVE_CHOICE"),
                                  QStringLiteral("END_TURN"),       QStringLiteral("CONFIRM_MULLIGAN")};

QJsonObject packet(const QString& type) {
    return {{QStringLiteral("type"), type}};
}

// Gives HERO_0 or HERO_1, numbered by the player's index in the state.
QString hero_uid(int player) {
    return QStringLiteral("HERO_%1").arg(player);
}

// Adds to the list without clearing it, so a caller can gather several boards and heroes in one
// array. Minions without a uid are skipped, as nothing could aim at them.
void append_board_uids(const QJsonObject& player, QJsonArray& into) {
    for (const QJsonValue& minion : Json::get_array(player, u"board")) {
        const QString uid = Json::get_string(Json::to_object(minion), u"uid");
        if (!uid.isEmpty()) {
            into.append(uid);
        }
    }
}

// The catalogue's lookup falls back to a first hero; here only the named one will do.
QJsonObject hero_named(const CardDatabase& catalogue, const QString& id) {
    const QJsonObject hero = catalogue.get_hero(id);
    return !id.isEmpty() && Json::get_string(hero, u"id") == id ? hero : QJsonObject();
}

// How long a step's opening-hand choice runs, from its "mulligan" record's "deadline_in_ms"; 0 for
// a step without one.
int mulligan_deadline_in_ms(const QJsonObject& step) {
    // Missing and negative lengths both come out as 0, which _step_delay_ms() reads as no
    // deadline.
    return std::max(0, Json::get_int(Json::get_object(step, u"mulligan"), u"deadline_in_ms"));
}

// The step as a client sees it: the choice's length becomes the server time at which it closes.
QJsonObject with_mulligan_deadline(const QJsonObject& step, double shown_at_ms) {
    if (!step.value(u"mulligan").isObject()) {
        return step;
    }
    // This is a copy, so take() below removes the length from the outgoing record while the step
    // keeps it for the calculation that follows.
    QJsonObject mulligan = Json::get_object(step, u"mulligan");
    const QJsonValue length = mulligan.take(QStringLiteral("deadline_in_ms"));
    if (length.isUndefined()) {
        return step;
    }
    // A step shown at 1,000,000 with a length of 30,000 closes at 1,030,000. Counting from the
    // time of showing, not of sending, gives a returning player the same deadline as before.
    mulligan.insert(QStringLiteral("deadline_utc_ms"), shown_at_ms + mulligan_deadline_in_ms(step));
    QJsonObject out = step;
    out.insert(QStringLiteral("mulligan"), mulligan);
    return out;
}

} // namespace

// Every action gets the same handler, which returns an empty list because answers are pushed from
// within _handle(), possibly to both players. The handlers capture this, so the hub has to live as
// long as the server may call them.
DevGameHub::DevGameHub(FakeGameServer& server, DevStore& store, const MatchScripts& scripts,
                       const CardDatabase& catalogue, QObject* parent)
    : QObject(parent), _server(server), _store(store), _scripts(scripts), _catalogue(catalogue) {
    connect(&_server, &FakeGameServer::connection_opened, this, &DevGameHub::_on_opened);
    connect(&_server, &FakeGameServer::connection_closed, this, &DevGameHub::_on_closed);
    const QStringList actions{QStringLiteral("CREATE_PVE"),    QStringLiteral("CREATE_STORY"),
                              QStringLiteral("CREATE_PVP"),    QStringLiteral("JOIN_PVP"),
                              QStringLiteral("FIND_MATCH"),    QStringLiteral("CANCEL_MATCHMAKING"),
                              QStringLiteral("LEAVE_MATCH"),   QStringLiteral("CLOCK_TIMEOUT"),
                              QStringLiteral("QUERY_TARGETS"), QStringLiteral("QUERY_ATTACK_TARGETS"),
                              QStringLiteral("SET_MULLIGAN"),  QStringLiteral("CLOCK_PING")};
    for (const QString& action : actions + STEP_COMMANDS.values()) {
        _server.on_command(action, [this, action](const QJsonObject& command, int connection) {
            _handle(action, command, connection);
            return QList<QByteArray>();
        });
    }
}

// A match between two users is stored once under each of them, so the pointers are gathered in a
// set. One such match and one against the computer make three entries but a count of 2.
int DevGameHub::match_count() const {
    QSet<const Match*> matches;
    for (const auto& match : _match_of_user) {
        matches.insert(match.get());
    }
    return int(matches.size());
}

// Ties the connection to a user when the address carries a token. A connection without one stays
// open and can still name its user later, through the "token" field that _seat_from() reads from a
// command.
void DevGameHub::_on_opened(int connection) {
    const FakeGameServer::Connection* record = _server.connection(connection);
    const QUrlQuery query(record ? record->query : QString());
    if (!query.hasQueryItem(QStringLiteral("token"))) {
        return; // a visitor: may connect, but starts nothing
    }
    // The value is fully decoded first, so that percent-encoded characters in the address compare
    // equal to the stored token.
    const std::optional<QString> user =
        _store.user_for_token(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded));
    if (!user) {
        _error(connection, QStringLiteral("Sessão inválida. Entre novamente."));
        _server.close_connection(connection, QWebSocketProtocol::CloseCodePolicyViolated);
        return;
    }
    // Recorded before the seat is looked for, so that later commands on this connection resolve to
    // the user through _match_of() and _seat_from().
    _user_of_connection.insert(connection, *user);
    // A player who comes back to a running match is seated again and sees where it stands.
    if (const auto match = _match_of_user.value(*user)) {
        for (int s = 0; s < 2; ++s) {
            if (match->seats[s].user == *user) {
                match->seats[s].connection = connection;
                // Only the returning seat is sent the state. The step is not shown anew, so
                // match->shown and shown_at_ms keep their values and a pending timer still counts.
                _send_state(*match, QStringLiteral("STATE_UPDATE"), _current_step(*match), {}, s);
            }
        }
    }
}

// A waiting place or an open room dies with its connection, but a running match stays registered
// and its timers go on, so the player can come back to it.
void DevGameHub::_on_closed(int connection) {
    _user_of_connection.remove(connection);
    _queue.removeIf([connection](const Waiting& w) { return w.connection == connection; });
    _rooms.removeIf([connection](const auto& it) { return it.value().connection == connection; });
    for (const auto& match : std::as_const(_match_of_user)) {
        for (Seat& seat : match->seats) {
            // Compared by connection, not by user: if the player has already returned on a newer
            // connection, the late closing of the old one leaves the seat alone.
            if (seat.connection == connection) {
                seat.connection = 0; // kept for a return
            }
        }
    }
}

void DevGameHub::_handle(const QString& action, const QJsonObject& command, int connection) {
    if (action == u"CREATE_PVE") {
        _start_pve(command, connection);
    } else if (action == u"CREATE_STORY") {
        _start_story(command, connection);
    } else if (action == u"CREATE_PVP") {
        _create_room(command, connection);
    } else if (action == u"JOIN_PVP") {
        _join_room(command, connection);
    } else if (action == u"FIND_MATCH") {
        _find_match(command, connection);
    } else if (action == u"CANCEL_MATCHMAKING") {
        _cancel_matchmaking(connection);
    } else if (action == u"LEAVE_MATCH") {
        _leave(connection);
    } else if (action == u"CLOCK_TIMEOUT") {
        _timeout(connection);
    } else if (action == u"QUERY_TARGETS") {
        _query_targets(command, connection);
    } else if (action == u"QUERY_ATTACK_TARGETS") {
        _query_attack_targets(connection);
    } else if (action == u"CLOCK_PING") {
        _clock_ping(command, connection);
    } else if (STEP_COMMANDS.contains(action)) {
        // The order matters. A refused command must leave both the step and the remembered attack
        // untouched, and the attack has to be noted before _advance(), because showing the next
        // step may echo it. Without a match the first two do nothing and _advance() sends the
        // error.
        if (!_refuse_scripted(action, command, connection)) {
            _note_attack(action, command, connection);
            _advance(connection);
        }
    }
    // SET_MULLIGAN marks cards only; the scripted match moves on with the confirmation.
}

// Checks everything a player must bring to a match and fills a seat from it. On failure the error
// has already been sent, so callers just return when they get nothing.
std::optional<DevGameHub::Seat> DevGameHub::_seat_from(const QJsonObject& command, int connection) {
    QString user = _user_of_connection.value(connection);
    if (user.isEmpty()) {
        user = _store.user_for_token(Json::get_string(command, u"token")).value_or(QString());
    }
    if (user.isEmpty()) {
        _error(connection, QStringLiteral("Entre na sua conta para jogar."));
        return std::nullopt;
    }
    const QJsonValue name = command.value(u"player_name");
    const QJsonValue hero = command.value(u"hero_id");
    const QJsonValue cards = command.value(u"deck_cards");
    // The name may be absent but not of another type; hero and deck are required. Checking types
    // here lets the code below convert without losing a wrong value silently.
    if (!(name.isUndefined() || name.isString()) || !hero.isString() || !cards.isArray()) {
        _error(connection, QStringLiteral("Comando inválido."));
        return std::nullopt;
    }
    if (hero_named(_catalogue, hero.toString()).isEmpty()) {
        _error(connection, QStringLiteral("Herói desconhecido."));
        return std::nullopt;
    }
    const QJsonArray deck = cards.toArray();
    // The deck passes only with exactly DECK_SIZE entries, each a string the catalogue knows.
    // Repeated cards are not counted. The error text spells out 30, so it has to change along with
    // the constant.
    bool deck_ok = deck.size() == DECK_SIZE;
    for (const QJsonValue& card : deck) {
        deck_ok = deck_ok && card.isString() && !_catalogue.get_card(card.toString()).isEmpty();
    }
    if (!deck_ok) {
        _error(connection, QStringLiteral("Baralho inválido: são precisas 30 cartas conhecidas."));
        return std::nullopt;
    }
    Seat seat;
    seat.user = user;
    seat.connection = connection;
    seat.hero_id = hero.toString();
    // Trimming comes before cutting, so leading blanks do not use up the allowed length. A name
    // that is missing or only blanks ends up empty and is replaced by the account's display name,
    // then by a fixed word.
    seat.name = name.toString().trimmed().left(MAX_PLAYER_NAME);
    if (seat.name.isEmpty()) {
        seat.name = Json::get_string(_store.user_record(user), u"display_name", QStringLiteral("Jogador"));
    }
    return seat;
}

void DevGameHub::_start_pve(const QJsonObject& command, int connection) {
    const std::optional<Seat> player = _seat_from(command, connection);
    if (!player) {
        return;
    }
    QString opponent_hero = Json::get_string(command, u"opponent_hero_id");
    QJsonObject hero = hero_named(_catalogue, opponent_hero);
    // An unknown or missing opponent is replaced by a random hero. bounded() excludes its upper
    // limit, so the index stays within the list, and the emptiness test keeps at() from being
    // called on an empty one.
    if (hero.isEmpty() && !_catalogue.all_heroes().isEmpty()) {
        const auto& heroes = _catalogue.all_heroes();
        hero = heroes.at(int(QRandomGenerator::global()->bounded(qsizetype(heroes.size()))));
    }
    // The user is left empty, which is how the rest of the hub recognises the computer: it is
    // never registered, and _view() marks it as a bot.
    Seat computer;
    computer.hero_id = Json::get_string(hero, u"id");
    computer.name = Json::get_string(hero, u"name", QStringLiteral("Oponente"));
    _begin(_new_match(QStringLiteral("pve"), *player, computer));
}

void DevGameHub::_start_story(const QJsonObject& command, int connection) {
    const QJsonObject stage = _catalogue.get_story_stage(Json::get_string(command, u"stage_id"));
    if (stage.isEmpty()) {
        _error(connection, QStringLiteral("Fase desconhecida."));
        return;
    }
    const std::optional<Seat> player = _seat_from(command, connection);
    if (!player) {
        return;
    }
    // No hero is set for a stage's enemy, so _view() finds none in the catalogue for this seat and
    // the hero fields written in the step stand.
    Seat enemy;
    enemy.name = Json::get_string(stage, u"enemy_name", QStringLiteral("Oponente"));
    auto match = _new_match(QStringLiteral("story"), *player, enemy);
    // Must be set before _begin(), which sends the first snapshot at once; without it that
    // snapshot would lack the "story_stage" record.
    match->stage = stage;
    _begin(match);
}

void DevGameHub::_create_room(const QJsonObject& command, int connection) {
    const std::optional<Seat> host = _seat_from(command, connection);
    if (!host) {
        return;
    }
    // Drops the host's earlier room and waiting place, so one user is never offered to opponents
    // twice. A running match is left alone until _begin() replaces it.
    _withdraw(host->user);
    const QString code = _new_room_code();
    _rooms.insert(code, {connection, *host});
    QJsonObject reply = packet(QStringLiteral("ROOM_CREATED"));
    reply.insert(QStringLiteral("room_code"), code);
    reply.insert(QStringLiteral("message"), QStringLiteral("Sala criada"));
    _server.push(connection, reply);
}

void DevGameHub::_join_room(const QJsonObject& command, int connection) {
    const QString code = Json::get_string(command, u"room_code").trimmed().toUpper();
    const auto room = _rooms.constFind(code);
    if (room == _rooms.constEnd()) {
        _error(connection, QStringLiteral("Sala não encontrada."));
        return;
    }
    const std::optional<Seat> guest = _seat_from(command, connection);
    if (!guest) {
        return;
    }
    // Compares users, not connections, so a second window of the same account is turned away too.
    if (guest->user == room->seat.user) {
        _error(connection, QStringLiteral("Você não pode entrar na sua própria sala."));
        return;
    }
    // Copied before the erase, which destroys the entry the iterator points to. The host takes
    // seat 0 and the guest seat 1.
    const Seat host = room->seat;
    _rooms.erase(room);
    _withdraw(guest->user);
    _begin(_new_match(QStringLiteral("pvp"), host, *guest, code));
}

void DevGameHub::_find_match(const QJsonObject& command, int connection) {
    const std::optional<Seat> player = _seat_from(command, connection);
    if (!player) {
        return;
    }
    // Has to come before the queue is read: a player who asks twice would otherwise be paired with
    // themselves.
    _withdraw(player->user);
    if (!_queue.isEmpty()) {
        // Whoever waited first gets seat 0. Since a new arrival is paired as soon as someone is
        // waiting, the queue grows no longer than one entry.
        const Waiting other = _queue.takeFirst();
        _begin(_new_match(QStringLiteral("pvp"), other.seat, *player));
        return;
    }
    _queue.append({connection, *player});
    QJsonObject reply = packet(QStringLiteral("MATCHMAKING_SEARCHING"));
    reply.insert(QStringLiteral("queue_size"), int(_queue.size()));
    reply.insert(QStringLiteral("message"), QStringLiteral("Buscando oponente..."));
    _server.push(connection, reply);
}

// Answers even if the connection was not waiting, so a repeated cancel gets the same reply. Open
// rooms are not touched.
void DevGameHub::_cancel_matchmaking(int connection) {
    _queue.removeIf([connection](const Waiting& w) { return w.connection == connection; });
    _server.push(connection, packet(QStringLiteral("MATCHMAKING_CANCELLED")));
}

void DevGameHub::_leave(int connection) {
    int seat = 0;
    // The leaver's connection is cleared before _finish(), so the closing state goes to the
    // opponent alone and the leaver gets just MATCH_LEFT. Against the computer, removing the
    // registration is enough to stop a pending timer.
    if (const auto match = _match_of(connection, &seat)) {
        const Seat& other = match->seats[1 - seat];
        // The opponent who stays wins; against the computer the match simply ends.
        match->seats[seat].connection = 0;
        if (!other.user.isEmpty()) {
            _finish(match, 1 - seat, QStringLiteral("O oponente saiu da partida."));
        } else {
            _match_of_user.remove(match->seats[seat].user);
        }
    }
    _server.push(connection, packet(QStringLiteral("MATCH_LEFT")));
}

// Any step command other than ATTACK clears the pair, so that an old attack is not echoed by a
// later step.
void DevGameHub::_note_attack(const QString& action, const QJsonObject& command, int connection) {
    if (const auto match = _match_of(connection)) {
        match->last_attack = action == u"ATTACK" ? std::pair{Json::get_string(command, u"attacker_uid"),
                                                             Json::get_string(command, u"target_uid")}
                                                 : std::pair<QString, QString>{};
    }
}

QJsonObject DevGameHub::_current_step(const Match& match) const {
    const QJsonObject& step = match.script->step(match.step);
    // The player's own attack replaces the scripted one only if the step asks for it and an
    // attacker is known; otherwise the step goes out as written.
    if (!match.script->echo_attack(match.step) || match.last_attack.first.isEmpty()) {
        return step;
    }
    return MatchScript::with_attack_pair(step, match.last_attack.first, match.last_attack.second);
}

void DevGameHub::_advance(int connection) {
    const auto match = _match_of(connection);
    if (!match) {
        _error(connection, QStringLiteral("Nenhuma partida em andamento."));
        return;
    }
    _advance_match(match);
}

void DevGameHub::_advance_match(const std::shared_ptr<Match>& match) {
    // The step stops at the last one: in a script of five, step 3 moves to 4, and 4 stays at 4 and
    // is shown again.
    match->step = qMin(match->step + 1, match->script->step_count() - 1);
    const QJsonObject& state = match->script->step(match->step);
    if (Json::get_bool(state, u"is_game_over")) {
        // Counting up without showing makes a timer set for the previous step out of date. The
        // winner passed on is -1 when the step names none.
        ++match->shown;
        _finish(match, Json::get_int(state, u"winner_player_index", -1),
                Json::get_string(state, u"game_over_reason"));
        return;
    }
    _show_step(match, QStringLiteral("STATE_UPDATE"));
}

// The count and the time are set before sending, because the mulligan deadline and the running
// clock in the snapshot are both worked out from shown_at_ms.
void DevGameHub::_show_step(const std::shared_ptr<Match>& match, const QString& type) {
    const quint64 shown = ++match->shown;
    match->shown_at_ms = FrameClock::instance().unix_time_ms_fractional();
    _send_state(*match, type, _current_step(*match));
    const int delay_ms = _step_delay_ms(*match);
    if (delay_ms <= 0) {
        return;
    }
    // The weak pointer keeps a waiting timer from holding a finished match alive. The captured
    // count tells whether the step is still the one on show: a timer set at 3 does nothing if a
    // command has since raised the count to 4.
    const std::weak_ptr<Match> weak = match;
    FrameClock::instance().start_timer(delay_ms / 1000.0, this, [this, weak, shown] {
        const auto still = weak.lock();
        // A command that came first, the end of the match or a player leaving keep it where it is.
        if (still && still->shown == shown && _match_of_user.values().contains(still)) {
            // No player acted here, so the previous attack must not be echoed by the step that
            // follows on its own.
            still->last_attack = {};
            _advance_match(still);
        }
    });
}

int DevGameHub::_step_delay_ms(const Match& match) const {
    const int scripted = match.script->advance_after_ms(match.step);
    // The choice of the opening hand moves on at its deadline, or earlier when the step says so.
    const int deadline = mulligan_deadline_in_ms(match.script->step(match.step));
    // If either time is unset, the larger is the one that was given, or 0 for no timer. With 0 and
    // 30,000 the result is 30,000; with 5,000 and 30,000 the smaller, 5,000, wins.
    if (scripted <= 0 || deadline <= 0) {
        return std::max(scripted, deadline);
    }
    return std::min(scripted, deadline);
}

// Works out the clocks from the step's written value at each call and stores nothing, so calling
// it repeatedly does not subtract the same time twice. Steps that do not enable the server clock
// pass through unchanged.
QJsonObject DevGameHub::_clocked(const Match& match, const QJsonObject& state) const {
    if (!Json::get_bool(state, u"server_clock_enabled")) {
        return state;
    }
    const double now = FrameClock::instance().unix_time_ms_fractional();
    const double paused_until = match.shown_at_ms + match.script->clock_pause_ms(match.step);
    // Time counts from the end of the pause. Shown at 1,000,000 with a pause of 2,000, the clock
    // starts at 1,002,000; at 1,005,000 it has used 3,000 ms, so 600 seconds become 597. During
    // the pause the difference is negative and is held at 0.
    const double counted_ms = std::max(0.0, now - std::max(match.shown_at_ms, paused_until));
    const int running = Json::get_int(state, u"current_turn_player_index");
    QJsonArray players = Json::get_array(state, u"players");
    // Only the player whose turn it is loses time, and nobody does once the game is over. An index
    // outside the list leaves both clocks as written.
    if (running >= 0 && running < players.size() && !Json::get_bool(state, u"is_game_over")) {
        QJsonObject player = Json::to_object(players.at(running));
        const double scripted = Json::get_double(player, u"chess_clock_seconds", 600.0);
        player.insert(QStringLiteral("chess_clock_seconds"), std::max(0.0, scripted - counted_ms / 1000.0));
        players.replace(running, player);
    }
    QJsonObject out = state;
    out.insert(QStringLiteral("players"), players);
    out.insert(QStringLiteral("server_utc_ms"), now);
    // A pause that has already ended is sent as 0, which _clock_ping() takes as no pause.
    out.insert(QStringLiteral("clock_paused_until_utc_ms"), paused_until > now ? paused_until : 0.0);
    return out;
}

void DevGameHub::_clock_ping(const QJsonObject& command, int connection) {
    const auto match = _match_of(connection);
    QJsonObject reply = packet(QStringLiteral("CLOCK_PONG"));
    // Handed back untouched, so the client can match the answer to its own sending time. If the
    // command lacks it, Qt leaves the key out of the reply.
    reply.insert(QStringLiteral("client_send_ms"), command.value(u"client_send_ms"));
    reply.insert(QStringLiteral("server_utc_ms"), FrameClock::instance().unix_time_ms_fractional());
    // The reply is sent without a match as well, carrying the server time alone. Clock values are
    // added only if the current step enables the server clock.
    if (match) {
        const QJsonObject state = _clocked(*match, match->script->step(match->step));
        if (Json::get_bool(state, u"server_clock_enabled")) {
            const QJsonArray players = Json::get_array(state, u"players");
            // The fallback of 600 seconds has to agree with the one in _clocked(), or the idle
            // player's clock would start from a different figure than when their turn comes.
            reply.insert(QStringLiteral("p0_clock_seconds"),
                         Json::get_double(Json::to_object(players.at(0)), u"chess_clock_seconds", 600.0));
            reply.insert(QStringLiteral("p1_clock_seconds"),
                         Json::get_double(Json::to_object(players.at(1)), u"chess_clock_seconds", 600.0));
            reply.insert(QStringLiteral("active_player_index"),
                         Json::get_int(state, u"current_turn_player_index"));
            const double paused = Json::get_double(state, u"clock_paused_until_utc_ms");
            if (paused > 0) {
                reply.insert(QStringLiteral("paused_until_utc_ms"), paused);
            }
        }
    }
    _server.push(connection, reply);
}

// The seat that sends the command is the one that loses, so the win goes to 1 - seat. Without a
// match it is ignored silently.
void DevGameHub::_timeout(int connection) {
    int seat = 0;
    if (const auto match = _match_of(connection, &seat)) {
        _finish(match, 1 - seat, QStringLiteral("Tempo esgotado."));
    }
}

void DevGameHub::_query_targets(const QJsonObject& command, int connection) {
    const auto match = _match_of(connection);
    if (!match) {
        _error(connection, QStringLiteral("Nenhuma partida em andamento."));
        return;
    }
    const QJsonObject& state = match->script->step(match->step);
    QJsonArray targets;
    // A scripted list that is present but empty still counts as the answer and means no target;
    // only its absence leads to the general list.
    if (const std::optional<QJsonArray> scripted = StepReplies::targets(state, command)) {
        targets = *scripted;
    } else {
        // Without a scripted list every minion and both heroes may be aimed at.
        const QJsonArray players = Json::get_array(state, u"players");
        for (int p = 0; p < 2; ++p) {
            append_board_uids(Json::to_object(players.at(p)), targets);
            targets.append(hero_uid(p));
        }
    }
    QJsonObject reply = packet(QStringLiteral("VALID_TARGETS"));
    reply.insert(QStringLiteral("context_key"), Json::get_string(command, u"mode"));
    reply.insert(QStringLiteral("target_uids"), targets);
    _server.push(connection, reply);
}

void DevGameHub::_query_attack_targets(int connection) {
    int seat = 0;
    const auto match = _match_of(connection, &seat);
    if (!match) {
        _error(connection, QStringLiteral("Nenhuma partida em andamento."));
        return;
    }
    // Seat numbers double as indexes into the state's players, so the other seat's index also
    // picks the board and the hero uid.
    const int enemy = 1 - seat;
    QJsonArray targets;
    append_board_uids(
        Json::to_object(Json::get_array(match->script->step(match->step), u"players").at(enemy)), targets);
    targets.append(hero_uid(enemy));
    QJsonObject reply = packet(QStringLiteral("VALID_ATTACK_TARGETS"));
    reply.insert(QStringLiteral("context_key"), QStringLiteral("attack"));
    reply.insert(QStringLiteral("target_uids"), targets);
    _server.push(connection, reply);
}

// Only builds the match. Nothing is registered or sent until _begin(), which leaves the caller
// room to add data such as the story stage.
std::shared_ptr<DevGameHub::Match> DevGameHub::_new_match(const QString& mode, const Seat& first,
                                                          const Seat& second, const QString& room_code) {
    auto match = std::make_shared<Match>();
    match->id = QStringLiteral("dev_match_%1").arg(_next_match++);
    match->mode = mode;
    match->room_code = room_code; // only a private room has a code to show
    // The second seat's hero takes part in the choice of script. The result can be null, which
    // _begin() checks before anything uses it.
    match->script = _scripts.script_for_match(mode, second.hero_id);
    match->seats[0] = first;
    match->seats[1] = second;
    return match;
}

void DevGameHub::_begin(const std::shared_ptr<Match>& match) {
    // Tested before any registration, so a failed start costs the players neither their running
    // match nor their place in the queue.
    if (!match->script) {
        for (const Seat& seat : match->seats) {
            if (seat.connection != 0) {
                _error(seat.connection,
                       QStringLiteral("O servidor de desenvolvimento não tem partidas roteirizadas."));
            }
        }
        return;
    }
    for (const Seat& seat : match->seats) {
        if (!seat.user.isEmpty()) {
            // Must precede the insert: _abandon_match_of() ends whatever match is registered for
            // the user, and would end the new one if it were already there.
            _abandon_match_of(seat.user);
            _withdraw(seat.user);
            _match_of_user.insert(seat.user, match);
        }
    }
    _show_step(match, QStringLiteral("MATCH_STARTED"));
}

// Callers must hold their own shared pointer to the match rather than pass an entry of
// _match_of_user, since the entries are removed here before the last use of the match.
void DevGameHub::_finish(const std::shared_ptr<Match>& match, int winner, const QString& reason) {
    // The closing state is built on a copy of the script's last step, whichever step the match had
    // reached. Winner and end flag are overwritten, while an empty reason keeps the one written in
    // the step.
    QJsonObject state = match->script->step(match->script->step_count() - 1);
    state.insert(QStringLiteral("is_game_over"), true);
    state.insert(QStringLiteral("winner_player_index"), winner);
    if (!reason.isEmpty()) {
        state.insert(QStringLiteral("game_over_reason"), reason);
    }
    QJsonObject reward;
    // In a story match seat 0 is the player, so only a win by index 0 is recorded and rewarded.
    if (match->mode == u"story" && winner == 0) {
        const QString hero_class = Json::get_string(match->stage, u"hero_class");
        const int season = Json::get_int(match->stage, u"season", 1);
        // Collects the ids of the stages that share this stage's hero class and season, in
        // catalogue order, so the store is given the whole campaign along with the win.
        QStringList campaign;
        for (const QJsonValue& value : _catalogue.campaign_stages()) {
            const QJsonObject stage = Json::to_object(value);
            if (Json::get_string(stage, u"hero_class") == hero_class &&
                Json::get_int(stage, u"season", 1) == season) {
                campaign.append(Json::get_string(stage, u"id"));
            }
        }
        // Season 1 uses the bare class as its key; season 2 puts "S2:" in front, which keeps the
        // progress of the two seasons apart.
        const QString key = season == 1 ? hero_class : QStringLiteral("S%1:%2").arg(season).arg(hero_class);
        const QString card_id =
            Json::get_string(Json::get_object(match->stage, u"reward"), u"unlocked_card_id");
        reward = _store.record_stage_win(match->seats[0].user, match->stage, campaign, key,
                                         Json::get_string(_catalogue.get_card(card_id), u"name"));
    }
    for (const Seat& seat : match->seats) {
        // The comparison protects a registration that points to another match, and it skips the
        // computer, whose empty user name has no entry.
        if (_match_of_user.value(seat.user) == match) {
            _match_of_user.remove(seat.user);
        }
    }
    _send_state(*match, QStringLiteral("STATE_UPDATE"), state, reward);
}

// Takes a user out of their running match, with the win going to a human opponent. Clearing the
// connection first keeps the closing state from reaching the player who is moving on.
void DevGameHub::_abandon_match_of(const QString& user) {
    const auto match = _match_of_user.value(user);
    if (!match) {
        return;
    }
    for (int s = 0; s < 2; ++s) {
        if (match->seats[s].user == user) {
            match->seats[s].connection = 0;
            if (!match->seats[1 - s].user.isEmpty()) {
                _finish(match, 1 - s, QStringLiteral("O oponente saiu da partida."));
            }
        }
    }
    // Needed for a match against the computer, where _finish() is not called; after a match
    // between two users the entry is already gone.
    _match_of_user.remove(user);
}

// Works by user, so it also removes entries made from another connection of the same account.
void DevGameHub::_withdraw(const QString& user) {
    _queue.removeIf([&user](const Waiting& w) { return w.seat.user == user; });
    _rooms.removeIf([&user](const auto& it) { return it.value().seat.user == user; });
}

// Matches on the connection or on its user. The first covers players who gave their token only in
// a command; the second lets an older connection of the same user still act for the seat. The seat
// is written only when a match is found.
std::shared_ptr<DevGameHub::Match> DevGameHub::_match_of(int connection, int* seat) const {
    const QString user = _user_of_connection.value(connection);
    for (const auto& match : _match_of_user) {
        for (int s = 0; s < 2; ++s) {
            const Seat& candidate = match->seats[s];
            if (candidate.connection == connection || (!user.isEmpty() && candidate.user == user)) {
                if (seat) {
                    *seat = s;
                }
                return match;
            }
        }
    }
    return nullptr;
}

// True means the command was refused and the error is already sent. Without a match it returns
// false, leaving that error to _advance(), so the player gets only one message.
bool DevGameHub::_refuse_scripted(const QString& action, const QJsonObject& command, int connection) {
    const auto match = _match_of(connection);
    if (!match) {
        return false;
    }
    const std::optional<QString> message =
        StepReplies::refusal(match->script->step(match->step), action, command);
    if (message) {
        _error(connection, *message);
    }
    return message.has_value();
}

// The opponent's secrets reach a player as a count only, never as card ids.
static void hide_secret_ids(QJsonObject& opponent) {
    opponent.insert(QStringLiteral("active_secrets"), QJsonArray());
}

// A choice's options that name a catalogue card show that card: its art, text and numbers fill
// what the step leaves out.
static QJsonObject with_option_cards(const CardDatabase& catalogue, QJsonObject state) {
    QJsonObject choice = Json::get_object(state, u"pending_choice");
    QJsonArray options = Json::get_array(choice, u"options");
    // Returning here also keeps an empty "pending_choice" from being added to states that have
    // none.
    if (options.isEmpty()) {
        return state;
    }
    for (qsizetype i = 0; i < options.size(); ++i) {
        QJsonObject option = Json::to_object(options.at(i));
        const QJsonObject card = catalogue.get_card(Json::get_string(option, u"card_id"));
        if (card.isEmpty()) {
            continue;
        }
        for (const char* key :
             {"name", "card_type", "hero_class", "art_key", "description", "cost", "attack", "health"}) {
            const QString name = QString::fromLatin1(key);
            // What the step writes wins: an option with a cost of 0 keeps it, while its missing
            // attack and health come from the card. Options without a known card stay as they are.
            if (!option.contains(name) && card.contains(name)) {
                option.insert(name, card.value(name));
            }
        }
        options.replace(i, option);
    }
    choice.insert(QStringLiteral("options"), options);
    state.insert(QStringLiteral("pending_choice"), choice);
    return state;
}

// Turns a step into what one viewer may see. The state is taken by value, so the script and the
// other viewer's snapshot are unaffected, and the replies scripted for queries and refusals are
// removed first.
QJsonObject DevGameHub::_view(const Match& match, int viewer, QJsonObject state) const {
    state = with_option_cards(_catalogue, StepReplies::without_replies(state));
    state.insert(QStringLiteral("match_id"), match.id);
    state.insert(QStringLiteral("viewer_player_index"), viewer);
    QJsonArray players = Json::get_array(state, u"players");
    for (int p = 0; p < 2 && p < players.size(); ++p) {
        QJsonObject player = Json::to_object(players.at(p));
        const Seat& seat = match.seats[p];
        player.insert(QStringLiteral("player_index"), p);
        player.insert(QStringLiteral("is_bot"), seat.user.isEmpty());
        if (!seat.name.isEmpty()) {
            player.insert(QStringLiteral("name"), seat.name);
        }
        // A step that gives the player a class of its own shows its own hero.
        const bool own_class = match.script && match.script->sets_hero_class(match.step, p);
        // Kept aside because the catalogue hero below overwrites "hero_class"; it is put back at
        // the end for a step that sets its own class.
        const QString scripted_class = Json::get_string(player, u"hero_class");
        // For such a step the seat's hero is not used as a fallback: if the step's hero is
        // unknown, its hero fields stay as written.
        const QJsonObject own_hero =
            own_class ? hero_named(_catalogue, Json::get_string(player, u"hero_id")) : QJsonObject();
        const QJsonObject hero = own_class ? own_hero : hero_named(_catalogue, seat.hero_id);
        if (!hero.isEmpty()) {
            player.insert(QStringLiteral("hero_id"), Json::get_string(hero, u"id"));
            player.insert(QStringLiteral("hero_class"), Json::get_string(hero, u"hero_class"));
            player.insert(QStringLiteral("hero_name"), Json::get_string(hero, u"name"));
            player.insert(QStringLiteral("hero_art_key"), Json::get_string(hero, u"art_key"));
            // Read again from the array, which still holds the step's own values, because player
            // has been changed by now.
            const QJsonObject scripted = Json::to_object(players.at(p));
            for (const char* key : {"hero_power_name", "hero_power_description", "hero_power_cost",
                                    "hero_power_type", "hero_power_targeting"}) {
                const QString name = QString::fromLatin1(key);
                // A step's own power name and kind stand over the catalogue's.
                const bool scripted_wins =
                    (name == u"hero_power_name" || name == u"hero_power_type") && scripted.contains(name);
                if (hero.contains(name) && !scripted_wins) {
                    player.insert(name, hero.value(name));
                }
            }
        }
        if (own_class) {
            player.insert(QStringLiteral("hero_class"), scripted_class);
        }
        // Each player sees only their own hand.
        if (p != viewer) {
            player.insert(QStringLiteral("hand"), QJsonArray());
            hide_secret_ids(player);
        }
        players.replace(p, player);
    }
    state.insert(QStringLiteral("players"), players);
    // Clients learn targets by asking, through the VALID_TARGETS reply, so the list is left out of
    // the snapshot.
    state.remove(QStringLiteral("valid_targets"));
    if (!match.stage.isEmpty()) {
        QJsonObject info;
        for (const char* key : {"title", "is_boss", "enemy_name", "modifier_name", "modifier_description",
                                "portrait_sheet", "portrait_frame", "fallback_art_key"}) {
            const QString name = QString::fromLatin1(key);
            // Qt drops a key whose value is undefined, so fields the stage lacks are absent from
            // the record rather than null.
            info.insert(name, match.stage.value(name));
        }
        info.insert(QStringLiteral("stage_id"), match.stage.value(u"id"));
        state.insert(QStringLiteral("story_stage"), info);
    }
    return state;
}

// Sends to both seats, or to one if only_seat is 0 or 1; a negative value means no restriction.
// Seats with connection 0, the computer or a player who is away, are skipped.
void DevGameHub::_send_state(const Match& match, const QString& type, const QJsonObject& state,
                             const QJsonObject& story_reward, int only_seat) {
    for (int viewer = 0; viewer < 2; ++viewer) {
        const Seat& seat = match.seats[viewer];
        if (seat.connection == 0 || (only_seat >= 0 && viewer != only_seat)) {
            continue;
        }
        // The deadline is filled in first, then the clocks, and the viewer's hiding comes last.
        // Clocks are read afresh for each viewer, so the two snapshots may differ by a moment.
        QJsonObject view =
            _view(match, viewer, _clocked(match, with_mulligan_deadline(state, match.shown_at_ms)));
        // The reward rides on the one game-over snapshot of its winner, so it is counted once.
        if (viewer == 0 && !story_reward.isEmpty()) {
            view.insert(QStringLiteral("story_reward"), story_reward);
        }
        QJsonObject out = packet(type);
        if (type == u"MATCH_STARTED") {
            out.insert(QStringLiteral("room_code"), match.room_code);
        }
        out.insert(QStringLiteral("state"), view);
        _server.push(seat.connection, out);
    }
}

void DevGameHub::_error(int connection, const QString& text) {
    QJsonObject reply = packet(QStringLiteral("ERROR"));
    reply.insert(QStringLiteral("message"), text);
    _server.push(connection, reply);
}

// Draws until the code is not among the open rooms. With 32 characters and six places there are
// about 1.07 billion codes, so a second draw is rare. A code becomes free again once its room is
// gone.
QString DevGameHub::_new_room_code() const {
    QString code;
    do {
        code.clear();
        for (int i = 0; i < ROOM_CODE_LENGTH; ++i) {
            code.append(
                ROOM_ALPHABET.at(int(QRandomGenerator::system()->bounded(quint32(ROOM_ALPHABET.size())))));
        }
    } while (_rooms.contains(code));
    return code;
}
