#pragma once
// Relays a zone's stay (once per physics step) and exit reports to components
// that live on other objects.
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace CustomCollider {

class Generic_Trigger_Stay : public engine::Component {
public:
    // Raised with the object in, or leaving, the zone.
    engine::CallbackList<engine::GameObject&> TriggerStayEvent;
    engine::CallbackList<engine::GameObject&> TriggerExitEvent;

    void onTriggerStay(engine::Collider& other) override { TriggerStayEvent.raise(other.gameObject()); }
    void onTriggerExit(engine::Collider& other) override { TriggerExitEvent.raise(other.gameObject()); }
};

} // namespace CustomCollider
