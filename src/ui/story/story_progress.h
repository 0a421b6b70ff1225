#pragma once
// The story screen's campaign progress and rewards: the progress line under the title, the rewards
// area (the class quest button, the epic reward's picture, the rewards summary and its button), the
// progress fetch that replaces the session's record whole, and the epic and class quest dialogs.
#include "core/campaign_progress_fetch.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class BoxContainer;
class Button;
class CardDatabase;
class GameSession;
class Label;
class PictureRect;
class StoryDialog;

class StoryProgress : public QObject {
    Q_OBJECT
public:
    static inline const QString& PROGRESS_PATH = CampaignProgressFetch::PATH;
    static constexpr double REQUEST_TIMEOUT_SEC = 15.0;
    static inline const QString EPIC_CARD_ID = QStringLiteral("s2_guardiao_das_eras");

    // The class quest dialog's reward line: "RECOMPENSA: %s · 5 Mana · %d/%d".
    static QString reward_line(const QJsonObject& reward);

    StoryProgress(GameSession* session, CardDatabase* catalogue, StoryDialog* dialog, bool mobile,
                  QObject* parent);

    // The progress line, into the title block.
    void build_progress_line(BoxContainer* title_block);
    // The rewards area: the quest button and the picture go to `scrolled` (on the phone they scroll
    // with the classes), the summary and the epic button to `column`.
    void build_rewards_area(BoxContainer* column, BoxContainer* scrolled);

    // The progress line and the rewards area for a season and the class shown.
    void refresh(int season, const QString& hero_class);

    void _fetch_campaign_progress();
    // The progress answer: a 200 holding an object replaces the session's record whole.
    void _take_progress_reply(int status, const QByteArray& body);
    QJsonObject _class_quest(const QString& hero_class) const;
    void _show_reward();
    void _show_class_reward();

    Label* _progress_lbl = nullptr;
    Button* _quest_btn = nullptr;
    PictureRect* _reward_picture = nullptr;
    Label* _rewards_summary = nullptr;
    Button* _epic_btn = nullptr;

signals:
    // A fetched record replaced the session's.
    void progress_replaced();

private:
    void _refresh_progress_line(int season);
    void _refresh_rewards_area(int season);
    Label* _line(BoxContainer* column, const QString& text, int size, const QColor& colour);
    int _px(int pc, int phone) const { return _mobile ? phone : pc; }

    GameSession* _session;
    CardDatabase* _catalogue;
    StoryDialog* _dialog;
    bool _mobile;
    QString _hero_class;
};
