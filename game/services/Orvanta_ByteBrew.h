#pragma once
// The second analytics service's companion: starts it and forwards events and
// rewarded impressions once it has finished starting. No state.
#include <string_view>

namespace engine {
class World;
}

class Orvanta_ByteBrew {
public:
    explicit Orvanta_ByteBrew(engine::World& world) : world_(world) {}

    void initByteBrew();
    void logSimpleEvent(std::string_view name);
    void logParametierizedEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void trackRVAd(std::string_view location, std::string_view adId, std::string_view provider);

private:
    engine::World& world_;
};
