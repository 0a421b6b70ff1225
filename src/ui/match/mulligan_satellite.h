#pragma once
// What the match screen asks of the opening-hand window: the refresh from each snapshot and the
// release of a confirmation waiting for the server after an error. The window derives from this
// and registers its template under TEMPLATE_NAME; these members do nothing.
#include "platform/scene/controls/control.h"

#include <QJsonObject>

class MulliganSatellite : public Control {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("MulliganOverlay");

    explicit MulliganSatellite(Element* parent = nullptr) : Control(parent) {}

    virtual void sync_from_snapshot(const QJsonObject& snapshot) { (void)snapshot; }
    virtual void release_confirmation() {}
};
