#pragma once
// The pool of one supply type's items. Items circulate between racks, stacks
// and chair stores and come back when deactivated; the pool never destroys one.
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/template.h"

namespace engine {
class GameObject;
}

class Item_Pool : public engine::Component {
public:
    // Made at start.
    std::vector<engine::GameObject*> Item_List;
    engine::TemplateRef Item_to_Spawn;
    int Item_PoolSize = 0;
    bool Item_canExpand = true;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;

    // A free item, a new one when the pool may grow, else nullptr.
    engine::GameObject* GetPooledObject();
    void ResetData();
    void InitializePool();

private:
    engine::GameObject* make();
};
