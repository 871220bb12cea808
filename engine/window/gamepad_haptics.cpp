/*
 * Looks up a pattern's motor strengths and duration, then sends them to whichever controller the
 * getter returns at that moment, so a change of gamepad needs no update here.
 */
#include "engine/window/gamepad_haptics.h"

#include <SDL.h>

namespace engine {

GamepadHaptics::Rumble GamepadHaptics::rumbleFor(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::LightImpact:
        // A tap: short and soft, mostly the small fast motor.
        return {0x1800, 0x3000, 60};
    case HapticPattern::Success:
        return {0x7000, 0x9000, 250};
    }
    // A pattern without a case gets zero strength and zero duration.
    return {};
}

bool GamepadHaptics::play(HapticPattern pattern, std::string* error) {
    // The getter is tested first because calling an empty std::function throws.
    SDL_GameController* controller = controller_ ? controller_() : nullptr;
    if (!controller || !SDL_GameControllerHasRumble(controller)) return true;
    const Rumble rumble = rumbleFor(pattern);
    if (SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds) == 0) return true;
    if (error) {
        // SDL may have no name for the controller, and a null pointer must not reach the string.
        const char* name = SDL_GameControllerName(controller);
        *error = std::string("gamepad \"") + (name ? name : "unnamed") + "\" refused to rumble for " +
                 std::string(hapticPatternName(pattern)) + ": " + SDL_GetError();
    }
    return false;
}

} // namespace engine
