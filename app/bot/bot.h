#pragma once
// Who plays a simulated game: `salon sim` asks its bot before every frame
// what to do, and the bot answers through the stick, as a player would.
#include <string_view>

#include "engine/input/joystick.h"

class GameSession;

class Bot {
public:
    virtual ~Bot() = default;
    virtual std::string_view name() const = 0;
    // Once the game runs, before its first frame.
    virtual void begin(GameSession& game) {}
    // Before each frame: look at the game and hold the stick for that frame.
    virtual void beforeFrame(GameSession& game, engine::ScriptedJoystick& stick) = 0;
};

// Leaves the stick at rest: the game plays itself.
class IdleBot final : public Bot {
public:
    std::string_view name() const override { return "idle"; }
    void beforeFrame(GameSession&, engine::ScriptedJoystick& stick) override { stick.set(0.0f, 0.0f); }
};
