#include "game/presentation/WorldSpaceCanvasLookAtCamera.h"

#include "engine/core/transform.h"
#include "game/core/GameManager.h"

void WorldSpaceCanvasLookAtCamera::start() {
    canvasRectTransform = &transform();
    targetObject = GameManager::Instance ? GameManager::Instance->ChairsPos_Canvas : nullptr;
}

void WorldSpaceCanvasLookAtCamera::update() {
    if (!canvasRectTransform || !targetObject) return;
    canvasRectTransform->lookAt(targetObject->position(), canvasRectTransform->up());
}
