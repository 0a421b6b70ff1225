#pragma once
#include "ui/board/token/token_part.h"
