#pragma once
// Deep copies of object trees, the work behind instantiate.
//
// A component's fields are copied through its one field declaration: a
// recording visitor reads the source's fields onto a tape, a playing visitor
// writes them into the new component in the same order. While playing,
// references that point into the copied tree are moved to the copies;
// references to anything outside stay as they are.
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;

// Copies `source` and everything below it as a new last child of `parent`.
// Builds without running any lifecycle as long as `parent` is inactive (the
// staging root, or a tree under it). Returns nullptr with `error` set when a
// component's type is not registered; nothing is left behind then.
// Objects in `skip` (below `source`) are left out with everything under them;
// references to them keep pointing at the originals.
GameObject* copyTree(const GameObject& source, GameObject& parent, const ComponentRegistry& registry,
                     std::string& error, const std::vector<const GameObject*>& skip = {});

// Objects in the tree, the root included.
size_t countTree(const GameObject& root);

} // namespace engine
