#pragma once
// Haptics on the gamepad the player is using: one rumble per pattern. The
// window's input knows which controller that is and hands it over through
// the getter, so this never opens devices of its own.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/haptics.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class GamepadHaptics final : public Haptics {
public:
    // Null, or a getter that gives null, means there is no gamepad.
    using ControllerGetter = std::function<SDL_GameController*()>;

    // How strongly and how long a pattern shakes: low and high are the two
    // motors' strengths (0..0xFFFF).
    struct Rumble {
        std::uint16_t low = 0;
        std::uint16_t high = 0;
        std::uint32_t milliseconds = 0;
    };
    static Rumble rumbleFor(HapticPattern pattern);

    explicit GamepadHaptics(ControllerGetter controller) : controller_(std::move(controller)) {}

    // No gamepad, or one without motors: nothing is felt and that is no error.
    // False only when the gamepad refused the rumble; `error` then says why.
    bool play(HapticPattern pattern, std::string* error = nullptr) override;

private:
    ControllerGetter controller_;
};

} // namespace engine
