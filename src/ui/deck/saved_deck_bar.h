#pragma once
// The deck studio's saved decks: the account's list from the game server, the saved-deck drop-down,
// loading a deck from it, saving (or saving a copy) and deleting, through the saved-deck API. Only one of
// the signed-in account's decks (listed by the server, or issued by a save) is updated or deleted in
// place: a deck id of another account (the remembered selection outlives a sign-out) is forgotten
// and the deck saved anew.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class DeckEditor;
class DropDown;
class GameSession;
class ScreenHttpRequest;

class SavedDeckBar : public QObject {
    Q_OBJECT
public:
    static inline const QString PRESET_PREFIX = QStringLiteral("preset_");
    static inline const QString STORY_PREFIX = QStringLiteral("session_story_");
    static constexpr double LIST_TIMEOUT_SEC = 15.0;
    static constexpr double SAVE_TIMEOUT_SEC = 15.0;
    static constexpr double DELETE_TIMEOUT_SEC = 30.0;
    static inline const QString TEXT_UNAUTHENTICATED =
        QStringLiteral("Sessão não autenticada. Faça login para acessar seus baralhos.");
    static inline const QString TEXT_NO_CONNECTION =
        QStringLiteral("Sem conexão no momento. Baralho mantido na sessão.");

    SavedDeckBar(GameSession* session, CardDatabase* catalogue, DeckEditor* editor,
                 QObject* parent = nullptr);

    // The drop-down beside the name field.
    void _build_dropdown(BoxContainer* name_row);
    // The save row with "Excluir".
    void _build_save_buttons(BoxContainer* column);

    int _custom_deck_count() const;
    bool _is_list_pending() const;
    void _fetch_saved_decks();
    // The list request's answer: an array replaces the held list; 401 has its text.
    void _on_saved_decks_answer(int status, const QByteArray& body);
    void _populate_saved_deck_dropdown();
    void _on_saved_deck_picked(int index);
    void _on_save_deck_pressed(bool as_copy);
    void _on_delete_deck_pressed();
    bool _is_editing_saved_deck() const;
    void _update_edit_buttons();
    // The id a save sends: empty to create a deck.
    QString _save_target_id(bool as_copy) const;
    QJsonObject _deck_record(const QString& target_id) const;

    QJsonArray _saved_decks;
    // The ids of the signed-in account's decks: listed by the server or issued by a save.
    QSet<QString> _account_deck_ids;
    bool _save_pending = false;

    DropDown* _saved_deck_option = nullptr;
    Button* _save_btn = nullptr;
    Button* _save_copy_btn = nullptr;
    Button* _delete_btn = nullptr;

signals:
    void message_shown(const QString& text);

private:
    QString _account_id() const;
    // Another account signed in (or none): its decks are not this one's.
    void _on_account_changed();
    // Forgets a saved deck's id that is not one of the signed-in account's decks.
    void _forget_deck_of_another_account();
    void _on_save_answer(int status, const QByteArray& body, const QString& target, const QJsonObject& sent);
    void _on_delete_answer(int status, const QString& id);

    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    DeckEditor* _editor = nullptr;
    QPointer<ScreenHttpRequest> _list_request;
    QPointer<ScreenHttpRequest> _save_request;
    QPointer<ScreenHttpRequest> _delete_request;
    QString _account;
};
