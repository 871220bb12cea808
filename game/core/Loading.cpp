#include "game/core/Loading.h"

#include "engine/core/field_visitor.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"

// Skeleton: the start flow fills this in.

void Loading::visitFields(engine::FieldVisitor& v) {
    v.visit("SceneToLoad", SceneToLoad);
    v.visit("FillBar", FillBar);
    v.visit("FirstScene", FirstScene);
}
void Loading::awake() {}
void Loading::LoadGamePlayScene() {}
