#pragma once
// What the match screen asks of the quest and secret event router: the routing of a snapshot's
// quest and secret events into its notifications, the reveals a snapshot holds
// ({player_id, secret_id, card_data}, in event order) and the notice of a reveal about to play. The
// router derives from this and registers its template under TEMPLATE_NAME; these members do nothing.
#include "platform/scene/element.h"

#include <QJsonObject>
#include <QList>

class QuestSecretRouterSatellite : public Element {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("QuestSecretEventRouter");

    explicit QuestSecretRouterSatellite(Element* parent = nullptr) : Element(parent) {}

    virtual void route(const QJsonObject& snapshot) { (void)snapshot; }
    virtual QList<QJsonObject> collect_secret_reveals(const QJsonObject& snapshot) const {
        (void)snapshot;
        return {};
    }
    virtual void emit_secret_triggered(const QJsonObject& reveal) { (void)reveal; }

signals:
    void quest_started(int player_index, const QJsonObject& quest_card, int progress, int target);
    void quest_progressed(int player_index, int progress, int target);
    void quest_completed(int player_index, const QJsonObject& quest_card);
    void secret_added(int player_index, const QJsonObject& secret);
    void secret_triggered(int player_index, const QJsonObject& reveal);
};
