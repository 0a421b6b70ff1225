#pragma once
// What the match screen asks of the card showcase: the badges it leaves out, the cards of each
// snapshot and the emptying of its queue at the end of a match. The showcase derives from this and
// registers its template under TEMPLATE_NAME; these members do nothing.
#include "platform/scene/controls/control.h"

#include <QJsonObject>
#include <QStringList>

class CardShowcaseSatellite : public Control {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("CardShowcaseOverlay");

    explicit CardShowcaseSatellite(Element* parent = nullptr) : Control(parent) {}

    QStringList skip_badges;

    virtual void enqueue_from_state(const QJsonObject& snapshot) { (void)snapshot; }
    virtual void clear_queue() {}

signals:
    void showcase_started(const QString& card_id, const QString& target_uid, bool is_ally);
    void playback_state_changed(bool is_playing);
};
