#pragma once
// The load's last check: every link a component declares required
// (visitRequired) is set once references are resolved, in every object of the
// file, template copies included. A scene or template that leaves one unset
// does not load:
//     content/scenes/Gameplay.json: Env0/Chairs/Cut1: Chair_System.Customer_Point is required but not set
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class ComponentRegistry;
class ContentErrors;
class GameObject;

// The required fields `component` leaves unset, as named in files
// ("Customer_Point", "Stats.Target", "Slots[2].Point").
std::vector<std::string> unsetRequiredFields(Component& component);

// Reports each unset required field of the trees under `roots`, except those
// listed in `skip` (object, "Type.field") because a message already names them;
// returns false when there was one.
bool checkRequiredFields(const std::vector<GameObject*>& roots, const ComponentRegistry& registry,
                         const std::vector<std::pair<const GameObject*, std::string>>& skip,
                         ContentErrors& errors);

} // namespace engine
