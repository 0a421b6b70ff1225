#include "ui/board/hero_power/hero_power_rig_panel.h"
