#pragma once
// Relays a zone's enter reports to components that live on other objects.
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace CustomCollider {

class Generic_Trigger_Enter : public engine::Component {
public:
    // Raised with the object that entered the zone.
    engine::CallbackList<engine::GameObject&> TriggerEnterEvent;

    void onTriggerEnter(engine::Collider& other) override { TriggerEnterEvent.raise(other.gameObject()); }
};

} // namespace CustomCollider
