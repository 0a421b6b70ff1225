#pragma once
// The emerald golem's two numbers per absolute player, written by every applied snapshot: the
// golem's level and whether the next golem's trigger counts twice. Nothing on the screen reads them
// back. A holder of that name may register its template under TEMPLATE_NAME.
#include "platform/scene/element.h"

#include <QHash>

class GolemHolderSatellite : public Element {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("EmeraldGolemController");

    explicit GolemHolderSatellite(Element* parent = nullptr) : Element(parent) {}

    QHash<int, int> golem_level{{0, 0}, {1, 0}};
    QHash<int, bool> double_next_golem_trigger{{0, false}, {1, false}};
};
