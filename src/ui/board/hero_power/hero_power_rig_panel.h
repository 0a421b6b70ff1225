#pragma once
// What the hero power button expects of the Count's relic panel, which it opens under the Count's
// medallion: a panel element registered as the template "CondeProgressPanel" that fills itself from
// the quest progress record and hides itself from its own close control.
#include "platform/scene/element.h"

#include <QJsonObject>
#include <QSizeF>

class HeroPowerRigPanel : public Element {
    Q_OBJECT
public:
    static constexpr const char* TEMPLATE_NAME = "CondeProgressPanel";

    explicit HeroPowerRigPanel(Element* parent = nullptr) : Element(parent) {}

    // Shows the panel filled from the record ("Ascensão das Sombras", then " — " and the title when
    // one is given) and shrinks it to its content.
    virtual void show_progress(const QJsonObject& progress, bool is_owner, const QString& title = {}) = 0;
    // The size its content needs; the button places the panel at that size.
    virtual QSizeF minimum_size() const { return size(); }

signals:
    void closed();
};
