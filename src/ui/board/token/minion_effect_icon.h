#pragma once
// The small round icon under a board token whose card has an after-death effect (a skull, "eco")
// or another repeating trigger (a lightning bolt, "trigger"); empty kind draws only the disc.
#include "platform/scene/element.h"

class MinionEffectIcon : public Element {
    Q_OBJECT
public:
    explicit MinionEffectIcon(Element* parent = nullptr);

    QString kind() const { return _kind; }
    void set_kind(const QString& kind);

    void draw(QPainter& painter, const DrawState& state) override;

private:
    QString _kind;
};
