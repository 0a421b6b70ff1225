#pragma once
// What the match screen asks of one side's legendary quest panel: its side, its compact sizes and
// the player record of each snapshot. The panel derives from this and registers its template under
// TEMPLATE_NAME; these members do nothing.
#include "platform/scene/controls/control.h"

#include <QJsonObject>

class LegendaryPanelSatellite : public Control {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("LegendaryQuestPanel");

    explicit LegendaryPanelSatellite(Element* parent = nullptr) : Control(parent) {}

    bool enemy = false;

    virtual void apply_compact(int font_size, int pad) { (void)font_size, (void)pad; }
    virtual void update_snapshot(const QJsonObject& player) { (void)player; }

signals:
    void card_requested(const QString& card_id);
    void details_requested(Element* panel, const QString& text);
};
