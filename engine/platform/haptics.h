#pragma once
// Haptic feedback by preset pattern. The window build rumbles a gamepad when
// there is one; without one, and headless, nothing is felt.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_visitor.h"

namespace engine {

// The presets the game plays.
enum class HapticPattern { LightImpact, Success };

} // namespace engine

ENGINE_ENUM_NAMES(engine::HapticPattern, "LightImpact", "Success")

namespace engine {

std::string_view hapticPatternName(HapticPattern pattern);

class Haptics {
public:
    virtual ~Haptics() = default;
    // False when the device refused; `error` (when given) then says why.
    virtual bool play(HapticPattern pattern, std::string* error = nullptr) = 0;
};

class NullHaptics final : public Haptics {
public:
    bool play(HapticPattern, std::string*) override { return true; }
};

// Keeps every pattern played, in order; can be told to fail, to exercise the
// caller's error handling.
class RecordingHaptics final : public Haptics {
public:
    bool play(HapticPattern pattern, std::string* error = nullptr) override;

    const std::vector<HapticPattern>& played() const { return played_; }
    void clear() { played_.clear(); }
    // Every later play fails with this message (empty: succeed again). Failed
    // plays are recorded too.
    void failWith(std::string message) { failure_ = std::move(message); }

private:
    std::vector<HapticPattern> played_;
    std::string failure_;
};

} // namespace engine
