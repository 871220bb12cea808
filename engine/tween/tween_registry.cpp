/*
 * Maps each world's address to the tween engine that serves it, in one process-wide list.
 * Registration adds or redirects an entry and tweens() searches by address, so an engine must be
 * registered before the first lookup for its world.
 */
#include "engine/tween/tween_registry.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_engine.h"

namespace engine {

namespace {

// Neither pointer is owned: an engine has to be unregistered before it dies, or tweens() would
// return a dangling reference.
struct Entry {
    const World* world;
    TweenEngine* engine;
};

// A process has one or two worlds (the game, a test's); a short list will do.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

} // namespace

void registerTweenEngine(const World& world, TweenEngine& engine) {
    auto& list = entries();
    for (Entry& e : list)
        if (e.world == &world) {
            logWarning(
                "a second tween engine was made for the same world; tweens(world) now returns the newer one");
            e.engine = &engine;
            return;
        }
    list.push_back({&world, &engine});
}

void unregisterTweenEngine(const TweenEngine& engine) {
    auto& list = entries();
    // Matches by engine, not world: a replaced engine finds no entry, so the newer one stays
    // registered.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.engine == &engine; }),
               list.end());
}

TweenEngine& tweens(World& world) {
    for (const Entry& e : entries())
        if (e.world == &world) return *e.engine;
    logError("this world has no tween engine: the app must make an engine::TweenEngine for it "
             "(engine::TweenEngine tweens(world); world.addSystem(tweens);) before game code starts tweens");
    std::abort();
}

} // namespace engine
