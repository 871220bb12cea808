#pragma once
// Sends the game's first-time milestones as named design events. One instance
// per process; senders skip the event while there is none.
#include <string_view>

#include "engine/core/component.h"

class CustomAnaltyics : public engine::Component {
  public:
    // The first instance created; later ones destroy their own object.
    inline static CustomAnaltyics* instance = nullptr;
    // Also write every event name to the error log.
    bool showEventLogsForEditor = false;

    void visitFields(engine::FieldVisitor& v) override;

    void CustomEvent(std::string_view name);
};
