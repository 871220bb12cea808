#pragma once
// A game session with tweens in the frame, for the display helpers.
#include "tests/game/support/angles.h"
#include "tests/game/support/session_fixture.h"

namespace presentationtest {

struct DisplayFixture : gametest::SessionFixture {};

using gametest::degreesBetween;

} // namespace presentationtest
