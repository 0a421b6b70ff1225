#pragma once
// What the match screen asks of the match history drawer: every snapshot and the menu's open and
// close. The drawer derives from this and registers its template under TEMPLATE_NAME; these members
// do nothing.
#include "platform/scene/controls/control.h"

#include <QJsonObject>

class HistoryDrawerSatellite : public Control {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("MatchHistoryPanel");

    explicit HistoryDrawerSatellite(Element* parent = nullptr) : Control(parent) {}

    virtual void update_snapshot(const QJsonObject& snapshot) { (void)snapshot; }
    virtual void toggle() {}

signals:
    void card_requested(const QString& card_id);
    void closed();
};
