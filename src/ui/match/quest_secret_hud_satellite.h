#pragma once
// What the match screen asks of one side's quest and secret display: its clock holder and effect
// layer, the quest and secret updates, the number of secret badges it shows and the reveal of a
// triggered secret, which the screen awaits before applying the snapshot that revealed it. The
// display derives from this and registers its template under TEMPLATE_NAME; these members do
// nothing and a reveal ends at once.
#include "platform/scene/controls/control.h"
#include "platform/time/task.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

class AnimationLockHolder;

class QuestSecretHudSatellite : public Control {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("HeroQuestSecretHUD");

    explicit QuestSecretHudSatellite(Element* parent = nullptr) : Control(parent) {}

    // The viewer's side, whose secrets may show their cards; set before the display enters.
    bool is_local_player = true;
    // Held while a reveal plays; the screen passes itself.
    AnimationLockHolder* clock_owner = nullptr;
    Element* vfx_layer = nullptr;

    virtual void show_quest(const QJsonObject& quest_card, int progress, int target) {
        (void)quest_card, (void)progress, (void)target;
    }
    virtual void update_quest_progress(int progress, int target) { (void)progress, (void)target; }
    virtual void complete_quest(const QJsonObject& quest_card) { (void)quest_card; }
    virtual void add_secret(const QJsonObject& secret) { (void)secret; }
    virtual int secret_badge_count() const { return 0; }
    virtual void sync_quest(const std::optional<QJsonObject>& legendary_quest) { (void)legendary_quest; }
    // The opponent's side gets only the count and an empty list.
    virtual void sync_secrets(int count, const QJsonArray& active_secrets) {
        (void)count, (void)active_secrets;
    }
    virtual Task<> trigger_secret_reveal(QString secret_id, QJsonObject card_data);

signals:
    void card_preview_requested(const QJsonObject& card, Element* source);
    void card_preview_dismissed();
    void screen_shake_requested(double intensity);
};
