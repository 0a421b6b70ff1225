#pragma once
// The development server's game socket: checks the token of each connection, keeps private rooms
// and the matchmaking queue, and runs matches against the computer, between two players and of the
// story campaign as scripted snapshot sequences (one step per player command). No game rules.
#include "devserver/dev_store.h"
#include "devserver/match_script.h"
#include "fakeserver/fake_game_server.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class CardDatabase;

class DevGameHub : public QObject {
    Q_OBJECT
public:
    static constexpr int DECK_SIZE = 30;
    static constexpr qsizetype MAX_PLAYER_NAME = 40;

    DevGameHub(FakeGameServer& server, DevStore& store, const MatchScripts& scripts,
               const CardDatabase& catalogue, QObject* parent = nullptr);

    // For tests and logs: how many are waiting, how many rooms are open, how many matches run.
    int queue_size() const { return int(_queue.size()); }
    int room_count() const { return int(_rooms.size()); }
    int match_count() const;

private:
    struct Seat {
        QString user; // empty for the computer
        int connection = 0;
        QString name;
        QString hero_id;
    };
    struct Match {
        QString id;
        QString mode; // "pve", "pvp" or "story"
        QString room_code;
        QJsonObject stage;
        const MatchScript* script = nullptr;
        int step = 0;
        quint64 shown = 0;      // counts the steps shown, so a step's own timer knows it is still current
        double shown_at_ms = 0; // server time at which the current step was shown
        // The attacker and target of the ATTACK command that moved the match last; empty when
        // something else moved it.
        std::pair<QString, QString> last_attack;
        Seat seats[2];
    };
    struct Waiting {
        int connection = 0;
        Seat seat;
    };

    void _on_opened(int connection);
    // A script's server-run clock: the step's clocks with the running side's time since it was
    // shown taken off (less the held time), the server time and the hold.
    QJsonObject _clocked(const Match& match, const QJsonObject& state) const;
    void _clock_ping(const QJsonObject& command, int connection);
    void _on_closed(int connection);
    void _handle(const QString& action, const QJsonObject& command, int connection);

    std::optional<Seat> _seat_from(const QJsonObject& command, int connection);
    void _start_pve(const QJsonObject& command, int connection);
    void _start_story(const QJsonObject& command, int connection);
    void _create_room(const QJsonObject& command, int connection);
    void _join_room(const QJsonObject& command, int connection);
    void _find_match(const QJsonObject& command, int connection);
    void _cancel_matchmaking(int connection);
    void _leave(int connection);
    // Remembers the pair of an ATTACK command before it moves the match (any other command forgets it).
    void _note_attack(const QString& action, const QJsonObject& command, int connection);
    // The current step as shown: with the last attack's pair when the step echoes it.
    QJsonObject _current_step(const Match& match) const;
    void _advance(int connection);
    void _advance_match(const std::shared_ptr<Match>& match);
    // Milliseconds after which the current step moves on by itself (its own time or its opening-hand
    // deadline, whichever comes first); 0 when it waits for a command.
    int _step_delay_ms(const Match& match) const;
    // Sends the match's current step and, when the step moves on by itself, starts its timer.
    void _show_step(const std::shared_ptr<Match>& match, const QString& type);
    void _timeout(int connection);
    void _query_targets(const QJsonObject& command, int connection);
    void _query_attack_targets(int connection);
    // A command the current step refuses gets the step's ERROR; true when it did.
    bool _refuse_scripted(const QString& action, const QJsonObject& command, int connection);

    std::shared_ptr<Match> _new_match(const QString& mode, const Seat& first, const Seat& second,
                                      const QString& room_code = {});
    void _begin(const std::shared_ptr<Match>& match);
    // Ends the match with this winner (a seat index) and sends the game over to its players.
    void _finish(const std::shared_ptr<Match>& match, int winner, const QString& reason);
    void _abandon_match_of(const QString& user);
    void _withdraw(const QString& user);
    std::shared_ptr<Match> _match_of(int connection, int* seat = nullptr) const;
    QJsonObject _view(const Match& match, int viewer, QJsonObject state) const;
    // To both players, or only to the one of seat only_seat.
    void _send_state(const Match& match, const QString& type, const QJsonObject& state,
                     const QJsonObject& story_reward = {}, int only_seat = -1);
    void _error(int connection, const QString& text);
    QString _new_room_code() const;

    FakeGameServer& _server;
    DevStore& _store;
    const MatchScripts& _scripts;
    const CardDatabase& _catalogue;
    QHash<int, QString> _user_of_connection;
    QHash<QString, std::shared_ptr<Match>> _match_of_user;
    QList<Waiting> _queue;
    QHash<QString, Waiting> _rooms; // by room code
    int _next_match = 1;
};
