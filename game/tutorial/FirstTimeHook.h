#pragma once
// The rule every first-time action of the tutorial shares: while the tutorial
// runs, the first time its key is still 0, store the key as 1, advance the
// tutorial and send the action's design event.
#include <string_view>

namespace engine {
class Component;
}

class FTUETutorial;

struct FirstTimeHook {
    enum class EventForm {
        WithStep, // the name followed by "CurrentTutorial_No" read after the checkpoint
        NameOnly,
    };

    // `key` is the full store key (per-salon keys carry their number already).
    // Returns whether the hook fired. Nothing happens once "TutorialDone" is
    // set or the key is 1. The checkpoint goes to the asker's salon's tutorial
    // (skipped when there is none, logged once for the asker); the event is
    // sent only while the design-event component exists.
    static bool Fire(const engine::Component& asker, std::string_view key, std::string_view eventName,
                     EventForm form = EventForm::WithStep);

    // Sends `eventName` followed by the current "CurrentTutorial_No", if the
    // design-event component exists. No allocation.
    static void SendWithStep(const engine::Component& asker, std::string_view eventName);
};
