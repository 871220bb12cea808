// Component's routine and delayed-call members, declared in component.h and
// served by the world's routine scheduler.
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

RoutineHandle Component::startRoutine(Routine routine) {
    return world().routines().start(*this, std::move(routine));
}
void Component::stopRoutine(RoutineHandle handle) {
    world().routines().stop(*this, handle);
}
void Component::stopAllRoutines() {
    world().routines().stopAll(*this);
}

DelayedCallHandle Component::invoke(DelayedFn fn, double seconds, WhenInactive whenInactive) {
    return world().routines().invoke(*this, std::move(fn), seconds, whenInactive);
}
void Component::cancelInvoke(DelayedCallHandle handle) {
    world().routines().cancelInvoke(*this, handle);
}
void Component::cancelAllInvokes() {
    world().routines().cancelAllInvokes(*this);
}

} // namespace engine
