#pragma once
// Sends the game's first-time milestones as named design events. One instance
// per game (world); senders skip the event while there is none.
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class World;
}

class CustomAnaltyics : public engine::Component {
public:
    // The world's first instance created; later ones destroy their own object.
    // Null before the first one, and in a world that runs no game.
    static CustomAnaltyics* instance(const engine::World& world);
    // Also write every event name to the error log.
    bool showEventLogsForEditor = false;

    void visitFields(engine::FieldVisitor& v) override;
    // The first becomes the instance, survives scene loads and switches the
    // log off for the rest of the process; a later one destroys its object.
    void awake() override;
    // Clears the instance when it is this one.
    void onDestroy() override;

    // Hands the event to the analytics service at once, with no parameters.
    void CustomEvent(std::string_view name);
};
