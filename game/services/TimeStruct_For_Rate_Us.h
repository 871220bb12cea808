#pragma once
// The rate-us countdown's record: the same record and encoding as the power-up timers'.
#include "game/powerups/TimeStruct.h"

using TimeStruct_For_Rate_Us = TimeStruct;
