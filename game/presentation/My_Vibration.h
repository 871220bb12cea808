#pragma once
// Haptic feedback: one preset pattern per state, unless the player switched
// haptics off ("SettingVibration" is 0).
namespace engine {
class World;
}

class My_Vibration {
public:
    enum class State { Success = 0, Fail = 1 };

    // Plays through the world's haptics. A failure of the device is written to
    // the error log; the caller is not told.
    static void Vibrate_It(const engine::World& world, State state);
};
