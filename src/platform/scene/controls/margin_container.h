#pragma once
// Keeps its children inside margins: each child fits the inner rectangle by its size flags.
#include "platform/scene/controls/container.h"

#include <QMarginsF>

class MarginContainer : public Container {
    Q_OBJECT
public:
    explicit MarginContainer(const QMarginsF& margins = QMarginsF(), Element* parent = nullptr);

    QMarginsF margins() const { return _margins; }
    void set_margins(const QMarginsF& margins);
    void set_margins_all(qreal margin) { set_margins(QMarginsF(margin, margin, margin, margin)); }

protected:
    QSizeF own_minimum_size() const override;
    void layout_children() override;
    // The margins in force: the container's own, or a style box's content margins (panels).
    virtual QMarginsF inner_margins() const { return _margins; }

private:
    QMarginsF _margins;
};
