#pragma once
// The story screen's deck choice and start of a stage: the deck row of the active class (its
// drop-down of ready 30-card decks, "Editar deck" and the info line), the second season's stage
// briefing with its mirror of the drop-down, the hand-over of the chosen deck to the session's deck
// selection (remembered per class), the player's saved decks fetched once, and the story start that
// waits for the connection when the socket is closed.
#include "core/saved_decks_api.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class DropDown;
class GameSession;
class Label;
class StoryDialog;

class StoryBriefing : public QObject {
    Q_OBJECT
public:
    static inline const QString& DECKS_PATH = SavedDecksApi::DECKS_PATH;
    static constexpr double REQUEST_TIMEOUT_SEC = 15.0;
    static inline const QString TEXT_RECONNECTING = QStringLiteral("Reconectando...");
    static inline const QString TEXT_LOCKED_DECK =
        QStringLiteral("O baralho contém uma recompensa da Season 2 ainda bloqueada.");

    // The briefing's first line: "Ato %d · %s · %d de Vida · %d de Mana extra inicial".
    static QString enemy_line(const QJsonObject& stage);

    StoryBriefing(GameSession* session, CardDatabase* catalogue, StoryDialog* dialog, bool mobile,
                  QObject* parent);

    // The deck row and its info line, into the right panel's column.
    void build_deck_row(BoxContainer* column);

    // _refresh_story_decks: rebuilds the list of the class shown.
    void _refresh_story_decks(const QString& hero_class);
    void _update_story_deck_info();
    void _copy_deck_choices_to_briefing();
    void _on_story_deck_picked(int index);
    bool _apply_story_deck(const QJsonObject& entry, bool allow_locked = false);
    void _show_stage_briefing(const QJsonObject& stage);
    void _on_start_stage(const QString& stage_id);
    void _edit_story_deck(const QString& stage_id);
    void _fetch_existing_decks();
    // The saved-deck list's answer: a 200 holding an array replaces the list and rebuilds it.
    void _take_decks_reply(int status, const QByteArray& body);
    // A connection opened: the pending stage, if any, is asked for now.
    void send_pending();
    // The server refused the start: the stage is no longer pending, so a later connection does not
    // ask for it again.
    void start_refused() { _pending_stage_id.clear(); }

    // Whether a card keeps a deck from being used (a campaign reward not yet earned); remembered for
    // the current refresh.
    bool _is_card_locked(const QString& card_id);
    bool _has_locked_card(const QJsonObject& entry);

    QString _hero_class;
    QString _pending_stage_id;
    QJsonArray _available_decks;

    DropDown* _deck_choice = nullptr;
    Button* _edit_deck_btn = nullptr;
    Label* _deck_info_lbl = nullptr;
    QPointer<DropDown> _briefing_deck_choice;

signals:
    void toast(const QString& text);
    // The deck studio is to open on the applied deck.
    void deck_studio_requested();

private:
    int _px(int pc, int phone) const { return _mobile ? phone : pc; }

    GameSession* _session;
    CardDatabase* _catalogue;
    StoryDialog* _dialog;
    bool _mobile;
    bool _decks_fetched = false;
    QHash<QString, bool> _lock_memo;
};
