#pragma once
// The money counter's drawing: when its text goes up, the drawn number counts
// up to it over a short time and the counter pulses. The Text keeps the value
// the game set (tests and scripts read that); only what is drawn lags behind.
//
// A text is a number with an optional tail ("565", "12.3 K"). A rise within
// the same tail counts up in that tail's units, with the target's decimals;
// anything else (a fall, a new tail, no number at all) is shown at once.
// Fixed buffers: nothing is allocated.
#include <string_view>

namespace engine {

class CountingText {
public:
    static constexpr float kCountFor = 0.6f; // seconds from the old value to the new
    static constexpr float kPulseFor = 0.35f;

    // Advances by `dt` seconds towards `target` (the Text's value now) and
    // returns what to draw this frame.
    std::string_view advance(std::string_view target, float dt);
    // The pulse's strength, 1 as a rise begins, falling to 0 over kPulseFor.
    float pulse() const;
    // What advance() last returned.
    std::string_view shown() const { return {shown_, shownLength_}; }

private:
    static constexpr int kCapacity = 40;
    void setShown(std::string_view text);

    char target_[kCapacity] = {};
    int targetLength_ = -1; // < 0: no text seen yet
    char shown_[kCapacity] = {};
    unsigned shownLength_ = 0;
    double from_ = 0.0; // the value drawn when the count began
    double to_ = 0.0;
    int decimals_ = 0;
    int tailAt_ = 0;    // where the target's tail begins
    float age_ = -1.0f; // seconds into the count; < 0: not counting
    float pulseAge_ = -1.0f;
};

} // namespace engine
