#pragma once
// What the match screen asks of the clock panel, which is never shown but sounds the clock's tick:
// the clock it follows and the viewer's seat. The panel derives from this and registers its
// template under TEMPLATE_NAME; these members do nothing.
#include "platform/scene/element.h"

class ChessClockSatellite;

class ClockPanelSatellite : public Element {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("ChessClockHUD");

    explicit ClockPanelSatellite(Element* parent = nullptr) : Element(parent) {}

    virtual void bind_controller(ChessClockSatellite* controller, int local_player_id) {
        (void)controller, (void)local_player_id;
    }
    virtual void set_local_player_id(int player_index) { (void)player_index; }
};
