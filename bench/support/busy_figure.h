#pragma once
// A class figure kept at its busiest: an action whenever it is free, gems and levels changing.
#include "ui/board/hero_power/hero_power_rig.h"

#include <QPointF>

namespace BusyFigure {

inline void keep_busy(HeroPowerRig* figure, int frame) {
    if (!figure->is_busy()) {
        figure->throw_active_potion(QPointF(900, 200), {});
    }
    if (frame % 40 == 0) {
        const bool up = (frame / 40) % 2 == 0;
        figure->set_gems(up ? 31 : 0, up, up);
        figure->set_power_level(up ? 3 : 1, true);
    }
}

} // namespace BusyFigure
