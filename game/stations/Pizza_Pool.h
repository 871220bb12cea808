#pragma once
// An object pool for the station family: a free object is an inactive one;
// a new copy of the template is made when none is free and the pool may grow.
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/template.h"

namespace engine {
class GameObject;
}

class Pizza_Pool : public engine::Component {
public:
    std::vector<engine::GameObject*> Pizza_List;
    engine::TemplateRef Pizza_to_Spawn;
    bool Pizza_canExpand = true;

    void visitFields(engine::FieldVisitor& v) override;

    // The first pooled object not active in the scene, else a new one (made
    // inactive under the pool) when the pool may grow, else nullptr.
    engine::GameObject* GetPooledObject();
    // Every pooled object back to idle.
    void ResetData();
};
