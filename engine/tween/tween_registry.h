#pragma once
// Which tween engine serves which world, for tweens(World&). Internal.
namespace engine {

class TweenEngine;
class World;

void registerTweenEngine(const World& world, TweenEngine& engine);
void unregisterTweenEngine(const TweenEngine& engine);

} // namespace engine
