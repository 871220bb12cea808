/*
 * Names haptic patterns by their place in the enum, with "unknown" outside the table, and records
 * each play before answering success or the set failure.
 */
#include "engine/platform/haptics.h"

namespace engine {

std::string_view hapticPatternName(HapticPattern pattern) {
    const int i = static_cast<int>(pattern);
    if (i < 0 || i >= EnumNames<HapticPattern>::count) return "unknown";
    return EnumNames<HapticPattern>::names[i];
}

bool RecordingHaptics::play(HapticPattern pattern, std::string* error) {
    played_.push_back(pattern);
    if (failure_.empty()) return true;
    if (error) *error = failure_;
    return false;
}

} // namespace engine
