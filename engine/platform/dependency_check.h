#pragma once
// The first analytics service's check that its platform dependencies are in
// place. Its answer may arrive on another thread (the window's backend answers
// from a worker thread): whoever asks must hand it to the main thread itself.
#include <functional>
#include <string_view>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The status's name as reported in the log ("Available", "UnavailableMissing", ...).
std::string_view dependencyStatusName(DependencyStatus status);

class DependencyCheck {
public:
    using Done = std::function<void(DependencyStatus status)>;
    virtual ~DependencyCheck() = default;
    // `done` runs once, on any thread.
    virtual void checkAndFixDependencies(Done done) = 0;
};

} // namespace engine
