#pragma once
// The lobby's play gating: one requested play action (against the computer, online search,
// creating or joining a private room) is held, the newest replacing an older one, until the
// saved-deck list has arrived, a saved deck is equipped and the socket is open; then it is run
// through the session. It writes its waiting and refusal texts through feedback.
#include <QObject>
#include <QString>
#include <functional>

class GameSession;

class LobbyPlayGate : public QObject {
    Q_OBJECT
public:
    static inline const QString PVE = QStringLiteral("PVE");
    static inline const QString FIND_MATCH = QStringLiteral("FIND_MATCH");
    static inline const QString CREATE_PVP = QStringLiteral("CREATE_PVP");
    static inline const QString JOIN_PVP = QStringLiteral("JOIN_PVP");

    static inline const QString TEXT_LOADING_DECKS = QStringLiteral("Carregando seus baralhos salvos…");
    static inline const QString TEXT_CHOOSE_DECK =
        QStringLiteral("Escolha um baralho salvo. Crie seu primeiro na Coleção.");
    static inline const QString TEXT_CONNECTING = QStringLiteral("Conectando à partida...");
    static inline const QString TEXT_ROOM_CODE_EMPTY = QStringLiteral("Digite o código da sala para entrar.");
    static inline const QString TEXT_SEARCHING = QStringLiteral("Buscando oponente online...");

    // What the gate reads of the lobby, and asks of it.
    struct Lobby {
        std::function<bool()> list_loaded;
        std::function<bool()> deck_equipped;
        std::function<void()> fetch_list;
    };

    LobbyPlayGate(GameSession* session, Lobby lobby, QObject* parent);

    // _ensure_connected_and_run: queue, refuse or run the action.
    void ensure_connected_and_run(const QString& action);
    // _execute_pending: runs it now, or gates it again when the deck conditions no longer hold.
    void execute(const QString& action);
    // The room code for JOIN_PVP, trimmed and upper-cased; false (and the empty-code text) when blank.
    bool take_room_code(const QString& typed);
    // A queued action taken off the queue when the list arrives (gated again) or the socket opens (run).
    void on_list_arrived();
    void on_connected();

    QString pending_action() const { return _pending_action; }
    QString pending_room_code() const { return _pending_room_code; }

signals:
    // A text for the lobby's feedback line; is_connection_text marks the lobby's own waiting text,
    // which the next connection clears.
    void feedback(const QString& text, bool is_connection_text);
    // The online search is about to be asked for: the lobby shows its search at once.
    void search_starting(int queue_size, const QString& message);

private:
    GameSession* _session;
    Lobby _lobby;
    QString _pending_action;
    QString _pending_room_code;
};
