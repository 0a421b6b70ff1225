#pragma once
// The story screen: the two campaign seasons, one class's campaign at a time. The class list and
// the rewards area on the left; on the right the campaign's heading, the deck row for the class, the
// act tabs of the second season and the stage cards with their unlock chain; the player's progress
// at the top and one message line at the bottom. A stage starts at once in the first season and
// through its briefing in the second; the chosen deck is handed to the session's deck selection and
// remembered per class. It builds itself on entering.
#include "core/campaign_progress_fetch.h"
#include "core/saved_decks_api.h"
#include "core/screen_names.h"
#include "platform/scene/controls/control.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class DropDown;
class GameSession;
class GridContainer;
class Label;
class ModalLayer;
class PanelContainer;
class PictureRect;
class ScreenHost;
class ScrollBox;
class StoryStageCard;

class StoryMode : public Control {
    Q_OBJECT
public:
    static inline const QString& SCREEN_NAME = ScreenNames::STORY;
    static inline const QString& LOBBY_SCREEN = ScreenNames::LOBBY;
    static inline const QString& DECK_STUDIO_SCREEN = ScreenNames::DECK_STUDIO;
    static inline const QString& MATCH_SCREEN = ScreenNames::MATCH;
    static inline const QString DEFAULT_CLASS = QStringLiteral("CHUPACABRA");
    static inline const QString& DECKS_PATH = SavedDecksApi::DECKS_PATH;
    static inline const QString& PROGRESS_PATH = CampaignProgressFetch::PATH;
    static constexpr double REQUEST_TIMEOUT_SEC = 15.0;
    static constexpr int STAGE_COLUMNS_PC = 2;
    static inline const QString EPIC_CARD_ID = QStringLiteral("s2_guardiao_das_eras");

    static inline const QString TEXT_RECONNECTING = QStringLiteral("Reconectando...");
    static inline const QString TEXT_LOCKED_DECK =
        QStringLiteral("O baralho contém uma recompensa da Season 2 ainda bloqueada.");

    explicit StoryMode(ScreenHost* host = nullptr, Element* parent = nullptr);
    ~StoryMode() override;

    // Registers the screen with the host under "StoryMode" (replacing a builder of that name).
    static void register_screen(ScreenHost& host);

    // Screen state.
    int _season = 2;
    QString _active_hero_class = DEFAULT_CLASS;
    int _active_act = 0;
    bool _mobile = false;
    QString _pending_stage_id;
    QJsonArray _available_decks;

    // Seasons, classes and stages.
    void _select_season(int season);
    void _select_class(const QString& hero_class);
    void _select_act(int act);
    void _rebuild_hero_selector();
    void _refresh_campaign_list();
    void _refresh_stages_grid();
    BoxContainer* _details_panel(const QString& title);
    void _close_details();
    bool is_details_open() const;

    // Decks and starting.
    void _refresh_story_decks();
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
    void _on_connection_changed(bool connected, const QString& status);
    void _on_match_started(const QJsonObject& snapshot);
    void _on_server_error(const QString& message);

    // Progress and rewards.
    void _fetch_campaign_progress();
    // The progress answer: a 200 holding an object replaces the session's record whole.
    void _take_progress_reply(int status, const QByteArray& body);
    QJsonObject _class_quest(const QString& hero_class) const;
    void _refresh_rewards_area();
    void _show_reward();
    void _show_class_reward();

    // The campaign shown: the active class's stages of the season, in order.
    QList<QJsonObject> _campaign() const;
    bool _takes_part(const QString& hero_class, int season) const;
    QString _hero_name(const QString& hero_class) const;
    // Whether a card keeps a deck from being used (a campaign reward not yet earned); remembered for
    // the current refresh.
    bool _is_card_locked(const QString& card_id);
    bool _has_locked_card(const QJsonObject& entry);

    // Elements (built on entering).
    PictureRect* _background = nullptr;
    Button* _back_btn = nullptr;
    Label* _progress_lbl = nullptr;
    Button* _sync_btn = nullptr;
    Button* _season1_btn = nullptr;
    Button* _season2_btn = nullptr;
    Label* _season_heading = nullptr;
    ScrollBox* _class_scroll = nullptr;
    BoxContainer* _class_list = nullptr;
    QList<Button*> _class_buttons;
    QList<QString> _class_button_classes;
    Button* _quest_btn = nullptr;
    PictureRect* _reward_picture = nullptr;
    Label* _rewards_summary = nullptr;
    Button* _epic_btn = nullptr;
    Label* _campaign_header = nullptr;
    DropDown* _deck_choice = nullptr;
    Button* _edit_deck_btn = nullptr;
    Label* _deck_info_lbl = nullptr;
    BoxContainer* _act_tabs = nullptr;
    QList<Button*> _act_buttons;
    ScrollBox* _stage_scroll = nullptr;
    GridContainer* _stage_grid = nullptr;
    QList<StoryStageCard*> _stage_cards;
    Label* _toast_lbl = nullptr;
    QPointer<ModalLayer> _details_layer;
    PanelContainer* _details_frame = nullptr;
    Button* _details_close = nullptr;
    QPointer<DropDown> _briefing_deck_choice;

protected:
    void on_enter_screen() override;

private:
    void _enter();
    void _build_ui();
    void _build_header(BoxContainer* page);
    void _build_season_row(BoxContainer* page);
    void _build_left_panel(BoxContainer* body);
    void _build_right_panel(BoxContainer* body);
    void _layout();
    void _layout_details();
    Button* _push_button(const QString& text, int font_size, const QColor& background, const QColor& border,
                         Element* parent);
    Label* _dialog_line(BoxContainer* column, const QString& text, int size, const QColor& colour);
    void _show_toast(const QString& text);
    void _change_screen(const QString& name);
    int _px(int pc, int phone) const { return _mobile ? phone : pc; }

    QPointer<ScreenHost> _host;
    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    bool _entered = false;
    bool _decks_fetched = false;
    QHash<QString, bool> _lock_memo;
};
