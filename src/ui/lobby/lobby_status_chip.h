#pragma once
// The lobby's connection chip: a small square and the socket's status text, green while connected
// and amber otherwise.
#include "platform/scene/controls/panel_container.h"

#include <QString>

class Label;
class Panel;

class LobbyStatusChip : public PanelContainer {
    Q_OBJECT
public:
    LobbyStatusChip(bool connected, const QString& status, bool mobile, Element* parent = nullptr);

    void set_status(bool connected, const QString& status);

    Label* status_label() const { return _status_label; }
    Panel* status_dot() const { return _status_dot; }

private:
    Panel* _status_dot = nullptr;
    Label* _status_label = nullptr;
};
