#pragma once
// The lobby: the hub between matches. It shows the equipped saved deck as a hero showcase, the
// saved decks as a carousel, the connection and the account, and a menu column with the play panel
// (against the computer, online matchmaking, private rooms), the story screen, the deck studio and
// one feedback line. It builds its tree on entering, answers the session's notifications, runs the
// lobby's endless animations and leaves the jobs to its parts: the showcase (LobbyShowcase), the
// menu column with its controls (LobbyMenuColumn), the connection chip (LobbyStatusChip), the
// saved-deck list (LobbyDeckList), the play gating (LobbyPlayGate), the matchmaking overlay and the
// account popup.
#include "core/mobile_patch_updater.h"
#include "core/screen_names.h"
#include "platform/scene/controls/control.h"
#include "ui/lobby/lobby_deck_list.h"
#include "ui/lobby/lobby_menu_column.h"
#include "ui/lobby/lobby_play_gate.h"
#include "ui/lobby/lobby_showcase.h"
#include "ui/lobby/lobby_status_chip.h"
#include "ui/lobby/matchmaking_overlay.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class AccountPopup;
class BoxContainer;
class Button;
class CardDatabase;
class DropDown;
class GameSession;
class Label;
class PanelContainer;
class PictureRect;
class SavedDeckGallery;
class ScreenHost;
class ScrollBox;
class TextField;

class MainMenu : public Control {
    Q_OBJECT
public:
    static inline const QString& SCREEN_NAME = ScreenNames::LOBBY;
    static inline const QStringList& MODE_NAMES = LobbyMenuColumn::MODE_NAMES;
    static inline const QString& DECKS_PATH = LobbyDeckList::DECKS_PATH;
    static constexpr double DECKS_TIMEOUT_SEC = LobbyDeckList::DECKS_TIMEOUT_SEC;
    static constexpr double DELETE_TIMEOUT_SEC = LobbyDeckList::DELETE_TIMEOUT_SEC;
    static constexpr int ROOM_CODE_LENGTH = LobbyMenuColumn::ROOM_CODE_LENGTH;

    static inline const QString& PVE = LobbyPlayGate::PVE;
    static inline const QString& FIND_MATCH = LobbyPlayGate::FIND_MATCH;
    static inline const QString& CREATE_PVP = LobbyPlayGate::CREATE_PVP;
    static inline const QString& JOIN_PVP = LobbyPlayGate::JOIN_PVP;

    static inline const QString& TEXT_LOADING_DECKS = LobbyPlayGate::TEXT_LOADING_DECKS;
    static inline const QString& TEXT_CHOOSE_DECK = LobbyPlayGate::TEXT_CHOOSE_DECK;
    static inline const QString& TEXT_CONNECTING = LobbyPlayGate::TEXT_CONNECTING;
    static inline const QString& TEXT_ROOM_CODE_EMPTY = LobbyPlayGate::TEXT_ROOM_CODE_EMPTY;
    // The expired-session text names the way back the lobby offers: the account button of the
    // account menu ("Sair da conta", or "Entrar" for a visitor), which leads to the sign-in screen.
    static QString session_expired_text(const GameSession& session);

    // host: where the lobby switches screens (may be null in tests of its parts).
    explicit MainMenu(ScreenHost* host = nullptr, Element* parent = nullptr);
    ~MainMenu() override;

    // Registers the lobby with the host under "MainMenu" (replacing a builder of that name).
    static void register_screen(ScreenHost& host);

    static QString deck_delete_path(const QString& deck_id) {
        return LobbyDeckList::deck_delete_path(deck_id);
    }
    // "%d Heróis · %d Cartas · %d Orixás" of the catalogue.
    static QString _catalog_line(const CardDatabase* catalogue);
    static QString queue_time_text(double seconds) { return MatchmakingOverlay::queue_time_text(seconds); }
    static QString searching_heading(double seconds) {
        return MatchmakingOverlay::searching_heading(seconds);
    }

    // Operations of the controls.
    void _toggle_account_popup();
    void _on_account_btn_pressed();
    void _set_play_open(bool open, bool animate);
    void _select_mode(int index);
    void _leave_to(const QString& screen);
    void _on_play_pve();
    void _on_find_match();
    void _on_create_pvp();
    void _on_join_pvp();
    void _on_cancel_matchmaking_pressed();
    void _delete_saved_deck(const QJsonObject& deck);
    void _apply_deck_meta(const QJsonObject& deck);
    void _fetch_decks_from_server();
    void _refresh_deck_dropdown();
    void _update_patron_summary();
    void _ensure_connected_and_run(const QString& action);
    void _execute_pending(const QString& action);
    void _show_matchmaking_searching(int queue_size, const QString& message);

    // State, for the screen's owner and tests.
    bool is_mobile() const { return _mobile; }
    int play_mode() const { return _menu->play_mode(); }
    bool has_saved_selection() const { return _has_saved_selection; }
    LobbyDeckList* deck_list() const { return _deck_list; }
    LobbyPlayGate* play_gate() const { return _play_gate; }
    bool is_searching() const { return _matchmaking_overlay && _matchmaking_overlay->is_searching(); }
    MobilePatchUpdater* updater() const { return _updater; }

    // Pieces of the tree (built on entering).
    LobbyShowcase* showcase() const { return _showcase; }
    LobbyMenuColumn* menu() const { return _menu; }
    LobbyStatusChip* status_chip() const { return _status_chip; }
    Label* subtitle_label() const { return _subtitle_lbl; }
    Label* status_label() const { return _status_chip->status_label(); }
    Button* account_chip() const { return _account_chip; }
    PictureRect* hero_art() const { return _showcase->hero_art(); }
    Label* deck_kicker() const { return _showcase->deck_kicker(); }
    Label* deck_name_label() const { return _showcase->deck_name_label(); }
    Label* deck_sub_label() const { return _showcase->deck_sub_label(); }
    Label* patron_summary_label() const { return _showcase->patron_summary_label(); }
    SavedDeckGallery* deck_gallery() const { return _deck_gallery; }
    ScrollBox* menu_column() const { return _menu; }
    Button* play_button() const { return _menu->play_button(); }
    BoxContainer* play_panel() const { return _menu->play_panel(); }
    const QList<Button*>& mode_tabs() const { return _menu->mode_tabs(); }
    const QList<Control*>& mode_boxes() const { return _menu->mode_boxes(); }
    DropDown* opponent_option() const { return _menu->opponent_option(); }
    DropDown* opponent_deck_option() const { return _menu->opponent_deck_option(); }
    Button* pve_button() const { return _menu->pve_button(); }
    Button* find_button() const { return _menu->find_button(); }
    Button* create_room_button() const { return _menu->create_room_button(); }
    TextField* room_code_field() const { return _menu->room_code_field(); }
    Button* join_room_button() const { return _menu->join_room_button(); }
    Button* story_button() const { return _menu->story_button(); }
    Button* collection_button() const { return _menu->collection_button(); }
    Label* toast_label() const { return _menu->toast_label(); }
    AccountPopup* account_popup() const { return _account_popup; }
    MatchmakingOverlay* matchmaking_overlay() const { return _matchmaking_overlay; }

protected:
    void on_enter_screen() override;

private:
    void _enter();
    void _build_ui();
    void _build_top_bar(BoxContainer* page);
    void _build_body(BoxContainer* page);
    void _refresh_account_bar();
    void _apply_starter_fallback();
    void _setup_mobile_updater();
    void _layout();
    void _fit_page();
    void _queue_fit();
    void _start_breathing();
    void _end_search_display();
    void _on_list_arrived();
    void _on_deck_deleted(const QString& deck_id);
    void _on_connection_changed(bool connected, const QString& status);
    void _on_room_created(const QString& code, const QString& message);
    void _on_match_started(const QJsonObject& state);
    void _on_server_error(const QString& message);
    void _on_matchmaking_searching(int queue_size, const QString& message);
    void _on_matchmaking_cancelled();
    void _show_toast(const QString& text, bool is_connection_text = false);
    void _change_screen(const QString& name);
    QString _selected_hero_class() const;
    int _fs(int size) const;

    QPointer<ScreenHost> _host;
    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    bool _entered = false;
    bool _mobile = false;
    bool _has_saved_selection = false;
    LobbyDeckList* _deck_list = nullptr;
    LobbyPlayGate* _play_gate = nullptr;
    QPointer<MobilePatchUpdater> _updater;

    PictureRect* _background = nullptr;
    LobbyShowcase* _showcase = nullptr;
    LobbyMenuColumn* _menu = nullptr;
    LobbyStatusChip* _status_chip = nullptr;
    Label* _subtitle_lbl = nullptr;
    Button* _apk_update_btn = nullptr;
    Button* _account_chip = nullptr;
    SavedDeckGallery* _deck_gallery = nullptr;
    AccountPopup* _account_popup = nullptr;
    MatchmakingOverlay* _matchmaking_overlay = nullptr;
    Element* _veil_side = nullptr;
    Element* _veil_bottom = nullptr;
    Control* _page = nullptr;
    Control* _body = nullptr;
    bool _fit_queued = false;
};
