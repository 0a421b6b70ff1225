#pragma once
// Turns a snapshot's quest and secret events into notifications for one player each: the quest
// starts, progress and completions and the secrets set while the snapshot is applied, and, before
// it is applied, the secrets that triggered with their catalogue cards, in event order. Holds no
// state of its own.
#include "ui/match/quest_secret_router_satellite.h"

class QuestSecretEventRouter : public QuestSecretRouterSatellite {
    Q_OBJECT
public:
    explicit QuestSecretEventRouter(Element* parent = nullptr) : QuestSecretRouterSatellite(parent) {}

    // Registers the template "QuestSecretEventRouter".
    static void register_template();

    // 0 for exactly "HERO_0", 1 for exactly "HERO_1", else -1.
    static int player_from_hero_uid(const QString& uid);

    void route(const QJsonObject& snapshot) override;
    // {player_id, secret_id, card_data} for every SECRET_REVEALED of a hero.
    QList<QJsonObject> collect_secret_reveals(const QJsonObject& snapshot) const override;
    void emit_secret_triggered(const QJsonObject& reveal) override;

    // The catalogue card of an id; empty for an empty id or without the catalogue.
    static QJsonObject _card(const QString& card_id);
};
