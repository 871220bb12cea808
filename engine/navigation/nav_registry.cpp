#include "engine/navigation/nav_registry.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {

struct Entry {
    const World* world = nullptr;
    std::vector<NavSurface*> surfaces;
};

// A process has one or two worlds (the game's, a test's); a short list will do.
// A deque keeps every entry's list in place while others come and go.
std::deque<Entry>& entries() {
    static std::deque<Entry> list;
    return list;
}

Entry* find(const World& world) {
    for (Entry& e : entries())
        if (e.world == &world) return &e;
    return nullptr;
}

} // namespace

void registerNavSurface(const World& world, NavSurface& surface) {
    Entry* e = find(world);
    if (!e) {
        // Reuse a slot a finished world left behind.
        for (Entry& free : entries())
            if (!free.world) {
                e = &free;
                break;
            }
        if (!e) e = &entries().emplace_back();
        e->world = &world;
    }
    if (std::find(e->surfaces.begin(), e->surfaces.end(), &surface) == e->surfaces.end())
        e->surfaces.push_back(&surface);
}

void unregisterNavSurface(const World& world, const NavSurface& surface) {
    Entry* e = find(world);
    if (!e) return;
    e->surfaces.erase(std::remove(e->surfaces.begin(), e->surfaces.end(), &surface), e->surfaces.end());
    if (e->surfaces.empty()) e->world = nullptr;
}

const std::vector<NavSurface*>& navSurfaces(const World& world) {
    static const std::vector<NavSurface*> none;
    const Entry* e = find(world);
    return e ? e->surfaces : none;
}

} // namespace engine
