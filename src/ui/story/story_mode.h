#pragma once
// The story screen: the two campaign seasons, one class's campaign at a time. The class list and
// the rewards area on the left; on the right the campaign's heading, the deck row for the class, the
// act tabs of the second season and the stage cards with their unlock chain; the player's progress
// at the top and one message line at the bottom. It builds itself on entering and leaves the jobs
// to its parts: the season and stage browser (StoryStageBrowser), the deck choice, briefing and
// story start (StoryBriefing), the progress and rewards (StoryProgress) and the dialog frame
// (StoryDialog).
#include "core/screen_names.h"
#include "platform/scene/controls/control.h"
#include "ui/story/story_briefing.h"
#include "ui/story/story_progress.h"
#include "ui/story/story_stage_browser.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class GameSession;
class Label;
class PictureRect;
class ScreenHost;
class StoryDialog;

class StoryMode : public Control {
    Q_OBJECT
public:
    static inline const QString& SCREEN_NAME = ScreenNames::STORY;
    static inline const QString& LOBBY_SCREEN = ScreenNames::LOBBY;
    static inline const QString& DECK_STUDIO_SCREEN = ScreenNames::DECK_STUDIO;
    static inline const QString& MATCH_SCREEN = ScreenNames::MATCH;
    static inline const QString& DEFAULT_CLASS = StoryStageBrowser::DEFAULT_CLASS;
    static inline const QString& DECKS_PATH = StoryBriefing::DECKS_PATH;
    static inline const QString& PROGRESS_PATH = StoryProgress::PROGRESS_PATH;
    static constexpr double REQUEST_TIMEOUT_SEC = StoryBriefing::REQUEST_TIMEOUT_SEC;
    static constexpr int STAGE_COLUMNS_PC = StoryStageBrowser::STAGE_COLUMNS_PC;
    static inline const QString& EPIC_CARD_ID = StoryProgress::EPIC_CARD_ID;

    static inline const QString& TEXT_RECONNECTING = StoryBriefing::TEXT_RECONNECTING;
    static inline const QString& TEXT_LOCKED_DECK = StoryBriefing::TEXT_LOCKED_DECK;

    explicit StoryMode(ScreenHost* host = nullptr, Element* parent = nullptr);
    ~StoryMode() override;

    // Registers the screen with the host under "StoryMode" (replacing a builder of that name).
    static void register_screen(ScreenHost& host);

    bool _mobile = false;

    // Everything but the stage cards: the lists, the deck row and the progress and rewards.
    void _refresh_campaign_list();
    void _refresh_stages_grid();
    BoxContainer* _details_panel(const QString& title);
    void _close_details();
    bool is_details_open() const;

    void _on_connection_changed(bool connected, const QString& status);
    void _on_match_started(const QJsonObject& snapshot);
    void _on_server_error(const QString& message);

    // The parts (made on entering).
    StoryStageBrowser* _browser = nullptr;
    StoryBriefing* _briefing = nullptr;
    StoryProgress* _progress = nullptr;
    StoryDialog* _dialog = nullptr;

    // Elements of the frame (built on entering).
    PictureRect* _background = nullptr;
    Button* _back_btn = nullptr;
    Button* _sync_btn = nullptr;
    Label* _toast_lbl = nullptr;

protected:
    void on_enter_screen() override;

private:
    void _enter();
    void _build_ui();
    void _build_header(BoxContainer* page);
    void _build_left_panel(BoxContainer* body);
    void _build_right_panel(BoxContainer* body);
    void _layout();
    void _on_stage_start_requested(const QJsonObject& stage);
    void _show_toast(const QString& text);
    void _change_screen(const QString& name);
    int _px(int pc, int phone) const { return _mobile ? phone : pc; }

    QPointer<ScreenHost> _host;
    GameSession* _session = nullptr;
    CardDatabase* _catalogue = nullptr;
    bool _entered = false;
};
