#pragma once
#include "core/reaches_up.h"
#include "platform/json.h"
#include "ui/board/arena/arena_metrics.h"
#include "ui/board/token/token_part.h"
