#pragma once
// The lobby: the hub between matches. It shows the equipped saved deck as a hero showcase, the
// saved decks as a carousel, the connection and the account, and a menu column with the play panel
// (against the computer, online matchmaking, private rooms), the story screen, the deck studio and
// one feedback line. A play action waits, queued (one at a time), until the saved-deck list has
// arrived, a saved deck is equipped and the socket is open. It builds itself on entering.
#include "core/saved_decks_api.h"
#include "platform/scene/controls/control.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class BoxContainer;
class Button;
class ButtonGroup;
class CardDatabase;
class DropDown;
class GameSession;
class Label;
class MobilePatchUpdater;
class Panel;
class PanelContainer;
class PictureRect;
class SavedDeckGallery;
class ScreenHost;
class ScreenHttpRequest;
class ScrollBox;
class TextField;

class MainMenu : public Control {
    Q_OBJECT
public:
    static inline const QString SCREEN_NAME = QStringLiteral("MainMenu");
    static inline const QStringList MODE_NAMES = {QStringLiteral("Contra a IA"), QStringLiteral("Online"),
                                                  QStringLiteral("Sala privada")};
    static inline const QString DECKS_PATH = SavedDecksApi::DECKS_PATH;
    static constexpr double DECKS_TIMEOUT_SEC = 15.0;
    // Deletion has no time limit of its own in the game; this one only keeps a lost answer from
    // leaving the drawer waiting for good.
    static constexpr double DELETE_TIMEOUT_SEC = 30.0;
    static constexpr int ROOM_CODE_LENGTH = 6;

    static inline const QString PVE = QStringLiteral("PVE");
    static inline const QString FIND_MATCH = QStringLiteral("FIND_MATCH");
    static inline const QString CREATE_PVP = QStringLiteral("CREATE_PVP");
    static inline const QString JOIN_PVP = QStringLiteral("JOIN_PVP");

    static inline const QString TEXT_LOADING_DECKS = QStringLiteral("Carregando seus baralhos salvos…");
    static inline const QString TEXT_CHOOSE_DECK =
        QStringLiteral("Escolha um baralho salvo. Crie seu primeiro na Coleção.");
    static inline const QString TEXT_CONNECTING = QStringLiteral("Conectando à partida...");
    static inline const QString TEXT_ROOM_CODE_EMPTY = QStringLiteral("Digite o código da sala para entrar.");
    static inline const QString TEXT_SESSION_EXPIRED =
        QStringLiteral("Sessão expirada. Clique em 'Entrar' para continuar.");

    // host: where the lobby switches screens (may be null in tests of its parts).
    explicit MainMenu(ScreenHost* host = nullptr, Element* parent = nullptr);
    ~MainMenu() override;

    // Registers the lobby with the host under "MainMenu" (replacing a builder of that name).
    static void register_screen(ScreenHost& host);

    // The DELETE path of a deck: its id percent-encoded as one path segment; empty for an id that
    // cannot name one deck ("", "." or "..").
    static QString deck_delete_path(const QString& deck_id);
    // "%d Heróis · %d Cartas · %d Orixás" of the catalogue.
    static QString _catalog_line(const CardDatabase* catalogue);
    // The summary line of a deck selection: its pieces and what the match will hold.
    static QString summary_text(const CardDatabase* catalogue, const QString& hero_id,
                                const QStringList& cards, const QString& orixa_id, bool has_conde);
    static QString queue_time_text(double seconds);
    static QString searching_heading(double seconds);
    // The items of the opponent deck drop-down: (text, value) pairs, the random choice first.
    static QList<QPair<QString, int>> opponent_deck_items(const CardDatabase* catalogue,
                                                          const QString& hero_id);

    // Screen state.
    bool _mobile = false;
    int _play_mode = 0;
    bool _has_saved_selection = false;
    QJsonArray _available_decks;
    bool _decks_loaded_from_server = false;
    bool _decks_fetch_in_flight = false;
    QString _pending_action;
    QString _pending_room_code;
    bool _mm_searching = false;
    double _mm_elapsed = 0.0;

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
    void _refresh_opponent_deck_dropdown();
    void _update_patron_summary();
    void _refresh_showcase();
    void _ensure_connected_and_run(const QString& action);
    void _execute_pending(const QString& action);
    void _show_matchmaking_searching(int queue_size, const QString& message);

    // Elements (built on entering).
    PictureRect* _background = nullptr;
    Control* _hero_stage = nullptr;
    PictureRect* _hero_art = nullptr;
    Label* _subtitle_lbl = nullptr;
    Button* _apk_update_btn = nullptr;
    Panel* _status_dot = nullptr;
    Label* _status_label = nullptr;
    Button* _account_chip = nullptr;
    Label* _deck_kicker = nullptr;
    Label* _deck_name_lbl = nullptr;
    Label* _deck_sub_lbl = nullptr;
    Label* _patron_summary_lbl = nullptr;
    SavedDeckGallery* _deck_gallery = nullptr;
    ScrollBox* _menu_column = nullptr;
    Button* _play_btn = nullptr;
    BoxContainer* _play_panel = nullptr;
    QList<Button*> _mode_tabs;
    QList<Control*> _mode_boxes;
    DropDown* _opp_option = nullptr;
    DropDown* _opp_deck_option = nullptr;
    Button* _pve_btn = nullptr;
    Button* _find_btn = nullptr;
    Button* _create_room_btn = nullptr;
    TextField* _room_code_edit = nullptr;
    Button* _join_room_btn = nullptr;
    Button* _story_btn = nullptr;
    Button* _collection_btn = nullptr;
    Label* _toast_label = nullptr;
    PanelContainer* _account_popup = nullptr;
    Label* _account_lbl = nullptr;
    TextField* _player_name_edit = nullptr;
    Button* _account_btn = nullptr;
    PanelContainer* _matchmaking_overlay = nullptr;
    Label* _mm_status_lbl = nullptr;
    Label* _mm_detail_lbl = nullptr;
    Label* _mm_timer_lbl = nullptr;
    Button* _mm_cancel_btn = nullptr;
    QPointer<MobilePatchUpdater> _updater;

    void process(double dt) override;

protected:
    void on_enter_screen() override;

private:
    void _enter();
    void _build_ui();
    void _build_top_bar(BoxContainer* page);
    void _build_body(BoxContainer* page);
    void _build_menu_column(BoxContainer* body);
    void _build_play_panel(BoxContainer* column);
    void _build_account_popup();
    void _build_matchmaking_overlay();
    void _build_opponent_dropdown();
    void _refresh_account_bar();
    void _apply_starter_fallback();
    void _setup_mobile_updater();
    void _layout();
    void _start_breathing();
    void _end_search_display();
    void _on_connection_changed(bool connected, const QString& status);
    void _on_room_created(const QString& code, const QString& message);
    void _on_match_started(const QJsonObject& state);
    void _on_server_error(const QString& message);
    void _on_matchmaking_searching(int queue_size, const QString& message);
    void _on_matchmaking_cancelled();
    void _show_toast(const QString& text);
    void _change_screen(const QString& name);
    QString _selected_hero_class() const;
    int _fs(int size) const;
    int _px(int pc, int phone) const { return _mobile ? phone : pc; }

    QPointer<ScreenHost> _host;
    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    bool _entered = false;
    bool _toast_is_connection_text = false;
    QString _shown_art_key;
    bool _has_shown_art = false;
    QPointer<ScreenHttpRequest> _decks_request;
    ButtonGroup* _tab_group = nullptr;
    BoxContainer* _page_margin = nullptr;
    Element* _veil_side = nullptr;
    Element* _veil_bottom = nullptr;
    Control* _page = nullptr;
};
