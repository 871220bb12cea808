/*
 * Ties UI component types to fixed names in the caller's registry. The names are separate strings,
 * so renaming a class does not change them.
 */
#include "engine/ui/register_ui.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_label.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<WorldLabel>("WorldLabel");
    registry.add<Canvas>("Canvas");
    registry.add<UiRect>("UiRect");
}

} // namespace engine
