#pragma once
// An optional scene reference that is missing turns the step that needs it
// into a no-op; this says so once per field, naming the object and the field,
// so content mistakes show without flooding the log when the step runs every
// physics step. Links the game cannot do without are declared required
// instead, and the load refuses content that leaves them unset.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

class ReferenceCheck {
public:
    static constexpr std::size_t kFields = 16;

    // True when `ref` is null; the first time for `field` it logs
    // "<Class.field> on '<path>' is not set; <effect>". `field` is a literal:
    // fields are told apart by its text.
    template <class T>
    bool missing(const T* ref, const engine::Component& owner, std::string_view field,
                 std::string_view effect) {
        if (ref) return false;
        warn(owner, field, effect);
        return true;
    }

    // The warning alone, for conditions other than a null reference.
    void warn(const engine::Component& owner, std::string_view field, std::string_view effect) {
        if (!first(field)) return;
        engine::logWarning(std::string(field) + " on '" + owner.gameObject().path() + "' is not set; " +
                           std::string(effect));
    }

    // Any other content fault, said once per `key` (a literal) as "<path>: <message>".
    void once(const engine::Component& owner, std::string_view key, const std::string& message) {
        if (first(key)) engine::logWarning(owner.gameObject().path() + ": " + message);
    }

private:
    bool first(std::string_view key) {
        for (std::size_t i = 0; i < count_; ++i)
            if (warned_[i] == key) return false;
        if (count_ < kFields) warned_[count_++] = key;
        return true;
    }

    std::string_view warned_[kFields];
    std::size_t count_ = 0;
};
