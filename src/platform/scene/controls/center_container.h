#pragma once
// Keeps each child at its minimum size in the middle of the container.
#include "platform/scene/controls/container.h"

class CenterContainer : public Container {
    Q_OBJECT
public:
    explicit CenterContainer(Element* parent = nullptr);

protected:
    QSizeF own_minimum_size() const override;
    void layout_children() override;
};
