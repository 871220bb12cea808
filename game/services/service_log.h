#pragma once
// The services' diagnostic lines go through the facade's log (its prefix, its
// switch). A scene without a facade (a test's, a tool's) still gets the line,
// with the same prefix, so nothing the services say is lost.
#include <string_view>

namespace engine {
class World;
}

void serviceLog(engine::World& world, std::string_view message);
