/*
 * Points the canvas at the GameManager's ChairsPos_Canvas every frame.
 */
#include "game/presentation/WorldSpaceCanvasLookAtCamera.h"

#include "engine/core/transform.h"
#include "game/core/SalonGame.h"

// Both fields are overwritten here, whatever the scene had set in them.
void WorldSpaceCanvasLookAtCamera::start() {
    canvasRectTransform = &transform();
    targetObject = Salon::get(*this, &GameManager::ChairsPos_Canvas, "ChairsPos_Canvas");
}

void WorldSpaceCanvasLookAtCamera::update() {
    if (!canvasRectTransform || !targetObject) return;
    // The canvas passes its own current up direction, not a fixed world one.
    canvasRectTransform->lookAt(targetObject->position(), canvasRectTransform->up());
}
