#pragma once
// What the match screen calls of the clock panel it keeps hidden beside its own clock (of which
// only the tick of the last seconds is heard). Made from the template "ChessClockHUD".
#include "platform/scene/controls/control.h"

class ChessClockContract;

class ChessClockPanelContract : public Control {
    Q_OBJECT
public:
    static inline const QString TEMPLATE_NAME = QStringLiteral("ChessClockHUD");

    using Control::Control;

    virtual void bind_controller(ChessClockContract* controller, int local_player) {
        (void)controller, (void)local_player;
    }
    virtual void set_local_player_id(int local_player) { (void)local_player; }
};
