#pragma once
// What `salon play` was asked for.
#include <filesystem>

#include <glm/vec2.hpp>

#include "app/game_session.h"

namespace replay {
class SessionRecorder;
}

struct PlayOptions {
    SessionOptions session;           // devices are filled in by the window
    std::filesystem::path configDir;  // settings; empty: defaults, nothing written
    glm::ivec2 size{1280, 720};       // the window, in points
    long long frames = -1;            // >= 0: that many frames of exactly 1/60 s, then exit
    std::filesystem::path screenshot; // the last of those frames, as a PNG
    std::filesystem::path script;     // a scenario run in the window first
    bool frameStats = false;
    bool paused = false; // the pause menu opens when the play begins (after the script)
    // Gets everything the game is told from outside (--record); null: nothing recorded.
    replay::SessionRecorder* recorder = nullptr;
};
