/*
 * Holds a wall-clock deadline in memory and, as JSON, in the save store. awake deletes the stored
 * record before start looks for one, so start normally writes a new deadline, and update asks the
 * facade once when it has passed.
 */
#include "game/services/Rate_Us_Caller.h"

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"
#include "game/services/Orvanta.h"

namespace {

// Only timer id 0 is used.
constexpr const char* kTimeKey = "Time_For_RateUs0";
constexpr const char* kStartedKey = "Time_For_RateUs_IsStarted0";
constexpr std::chrono::minutes kCountdown{10};

} // namespace

engine::WallTime Rate_Us_Caller::now() const {
    return engine::orNull(world().platform().wallClock).now();
}

void Rate_Us_Caller::awake() {
    // No countdown survives a restart: every start begins ten new minutes.
    world().store().deleteKey(kTimeKey);
}

void Rate_Us_Caller::start() {
    engine::SaveStore& store = world().store();
    if (store.hasKey(kTimeKey)) {
        TimeStruct_For_Rate_Us stored;
        std::string error;
        // A record that cannot be parsed is not fatal: the warning is logged and the code below
        // overwrites it with a new countdown.
        if (TimeStruct_For_Rate_Us::fromJson(store.getString(kTimeKey), stored, error)) {
            _Time = stored;
            return;
        }
        engine::logWarning(std::string("rate-us countdown: the stored \"") + kTimeKey + "\" is unusable (" +
                           error + "); a new countdown starts");
    }
    store.setInt(kStartedKey, 1);
    // A start at 12:00 stores 12:10 as the end.
    _Time = TimeStruct_For_Rate_Us::endingAt(now() + kCountdown);
    store.setString(kTimeKey, _Time->toJson());
}

void Rate_Us_Caller::update() {
    if (!_Time || !_Time->CanBeUsed(now())) return;
    // Cleared before the facade is asked, so later frames stop at the first test. A refused dialog
    // is not tried again until start runs anew.
    _Time.reset();
    if (Orvanta* facade = Orvanta::Instance(world())) facade->ShowRateUsDialog();
    world().store().deleteKey(kTimeKey);
}
