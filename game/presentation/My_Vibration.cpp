/*
 * Turns a game state into one haptic pattern and plays it if the player's setting and the platform
 * allow it. A failure, whether returned or thrown, ends as one line in the error log.
 */
#include "game/presentation/My_Vibration.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/haptics.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"

// A world without a store skips the setting check, so the pattern plays there too.
void My_Vibration::Vibrate_It(const engine::World& world, State state) {
    // Absent means allowed: the game never writes the setting.
    if (world.hasStore() && world.store().getInt("SettingVibration", 1) == 0) return;
    engine::Haptics* haptics = world.platform().haptics;
    if (!haptics) return;
    // Any state other than Success gets the light impact, Fail included.
    const engine::HapticPattern pattern =
        state == State::Success ? engine::HapticPattern::Success : engine::HapticPattern::LightImpact;
    std::string error;
    bool played = false;
    // Exceptions become error text here, so feedback that fails cannot interrupt the game action
    // that asked for it.
    try {
        played = haptics->play(pattern, &error);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    if (!played)
        engine::logError("My_Vibration: the haptics device could not play " +
                         std::string(engine::hapticPatternName(pattern)) + ": " +
                         (error.empty() ? std::string("no reason given") : error));
}
