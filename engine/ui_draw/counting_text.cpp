/*
 * Turns a changing text into the one to draw, frame by frame. advance() splits old and new text
 * into a leading number and a tail, decides whether the change is a rise, and then either copies
 * the target or draws an eased number with the target's tail. The count and the pulse have
 * separate clocks, both moved only by advance(), so it has to be called each frame for either to
 * progress.
 */
#include "engine/ui_draw/counting_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The number at the front of `text`: digits with at most one point. Its
// length (0: none), value and count of decimals.
struct Leading {
    int length = 0;
    double value = 0.0;
    int decimals = 0;
};

Leading leadingNumber(std::string_view text) {
    Leading n;
    bool point = false;
    double scale = 0.1;
    for (char c : text) {
        // A point counts only after a digit, so ".5" has no leading number; a second point ends
        // the number.
        if (c == '.' && !point && n.length > 0) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                n.value += (c - '0') * scale;
                scale *= 0.1;
                ++n.decimals;
            } else {
                n.value = n.value * 10.0 + (c - '0');
            }
        } else {
            break;
        }
        ++n.length;
    }
    if (point && n.decimals == 0) --n.length; // "12." ends before its point
    return n;
}

float easeOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

} // namespace

void CountingText::setShown(std::string_view text) {
    shownLength_ = static_cast<unsigned>(std::min<size_t>(text.size(), kCapacity));
    std::copy_n(text.data(), shownLength_, shown_);
}

std::string_view CountingText::advance(std::string_view target, float dt) {
    // Aged before a rise is detected, so a rise found in this call leaves the age at 0 and pulse()
    // returns exactly 1.
    if (pulseAge_ >= 0.0f && (pulseAge_ += dt) > kPulseFor) pulseAge_ = -1.0f;
    const bool fits = target.size() < static_cast<size_t>(kCapacity);
    const bool changed =
        targetLength_ < 0 || !fits || std::string_view(target_, static_cast<size_t>(targetLength_)) != target;
    if (!fits) {
        // Too long to count with: drawn as it is.
        targetLength_ = -1;
        // Forgetting the target makes the next text that fits count as the first one, shown
        // without counting.
        age_ = -1.0f;
        return target;
    }
    if (changed) {
        const bool first = targetLength_ < 0;
        const Leading old =
            leadingNumber(std::string_view(target_, static_cast<size_t>(std::max(0, targetLength_))));
        // This view points into target_, so the tails must be compared before the new target is
        // copied over it.
        const std::string_view oldTail =
            first ? std::string_view()
                  : std::string_view(target_ + old.length, static_cast<size_t>(targetLength_ - old.length));
        const Leading now = leadingNumber(target);
        const std::string_view tail = target.substr(static_cast<size_t>(now.length));
        // Counting starts from what is drawn now, so a rise during a count goes on smoothly.
        const double drawnNow = leadingNumber(shown()).value;
        const bool rise =
            !first && old.length > 0 && now.length > 0 && tail == oldTail && now.value > old.value;
        std::copy(target.begin(), target.end(), target_);
        targetLength_ = static_cast<int>(target.size());
        tailAt_ = now.length;
        decimals_ = now.decimals;
        to_ = now.value;
        if (rise) {
            // With 100 to 200 under way and 150 drawn, a new target of 300 counts from 150; when
            // idle it counts from the old value.
            from_ = age_ >= 0.0f ? std::min(drawnNow, now.value) : old.value;
            age_ = 0.0f;
            pulseAge_ = 0.0f;
        } else {
            age_ = -1.0f;
        }
    }
    if (age_ < 0.0f) {
        setShown(target);
        return shown();
    }
    age_ += dt;
    if (age_ >= kCountFor) {
        age_ = -1.0f;
        setShown(target);
        return shown();
    }
    // Halfway through, at 0.3 s, easeOut gives 0.75, so a count from 100 to 200 stands at 175.
    const double at = from_ + (to_ - from_) * easeOut(age_ / kCountFor);
    // Truncated, not rounded: the drawing never shows more than the wallet holds.
    const double step = std::pow(10.0, -decimals_);
    // The 1e-6 keeps a quotient such as 122.9999999 from dropping a whole step; 12.37 with one
    // decimal still gives 12.3.
    const double value = std::floor(at / step + 1e-6) * step;
    char number[kCapacity];
    const int n = std::snprintf(number, sizeof number, "%.*f", decimals_, value);
    if (n <= 0 || n >= kCapacity) {
        setShown(target);
        return shown();
    }
    // target_ has no terminating null, so the tail is printed with an explicit length.
    const std::string_view tail(target_ + tailAt_, static_cast<size_t>(targetLength_ - tailAt_));
    char out[kCapacity * 2];
    const int m =
        std::snprintf(out, sizeof out, "%s%.*s", number, static_cast<int>(tail.size()), tail.data());
    setShown(std::string_view(out, static_cast<size_t>(std::clamp(m, 0, kCapacity))));
    return shown();
}

float CountingText::pulse() const {
    return pulseAge_ < 0.0f ? 0.0f : 1.0f - pulseAge_ / kPulseFor;
}

} // namespace engine
