#pragma once
// The load's last checks: every link a component declares required
// (visitRequired) is set once references are resolved, in every object of the
// file, template copies included, and no value is one its component refuses
// (FieldVisitor::check). A scene or template that fails either does not load:
//     content/scenes/Gameplay.json: Env0/Chairs/Cut1: Chair_System.Customer_Point is required but not set
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class ComponentRegistry;
class ContentErrors;
class DataAsset;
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

// The values `component` (or `asset`) refuses through FieldVisitor::refuse, as
// "field: why" ("Price: a price cannot be negative").
std::vector<std::string> refusedFieldValues(Component& component);
std::vector<std::string> refusedFieldValues(DataAsset& asset);

// Reports each refused value of the trees under `roots`:
//     content/scenes/Gameplay.json: Env1/Areas/Cut1: Lock_Area.Price: a price cannot be negative
// returns false when there was one.
bool checkFieldValues(const std::vector<GameObject*>& roots, const ComponentRegistry& registry,
                      ContentErrors& errors);

} // namespace engine
