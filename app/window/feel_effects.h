#pragma once
// What makes the window's game feel alive, read off the world after each of
// its frames and drawn over the world's UI; headless runs have none of it,
// and nothing here writes to the game:
//   - money in (a cash pick-up, a tip): a floating "+N" over the player and
//     coins flying to the money counter, which pulses as they land;
//   - money out (an area, an upgrade): a burst of confetti at the player
//     once the paying stops;
//   - a chair's service done: sparkles over the chair and its sound;
//   - sounds the game defines but its logic does not play: the player's
//     footsteps, the tutorial's tap on each new step, the fail sound when
//     a panel says there is not enough cash.
// Fixed pools: a busy moment drops its oldest effect, and nothing allocates
// once the chairs have been found.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/weak_ref.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class AudioClip;
class AudioOutput;
class Camera;
class ContentLibrary;
class GameObject;
class SaveStore;
class World;
} // namespace engine

class Chair_System;

class FeelEffects {
public:
    // Once a frame, after the world's frame and the UI's drawing, between
    // ImGui's new frame and its render. `uiScale` is the player's setting;
    // `audio` may be null (no sound device).
    void frame(engine::World& world, const engine::Camera& camera, glm::vec2 viewport, float uiScale,
               const engine::ContentLibrary& content, engine::SaveStore& store, engine::AudioOutput* audio);
    // Forgets the world (a restart or a scene load made a new one).
    void reset();

    // What is on screen now, for tests: effects alive, and the newest "+N".
    int liveFloaters() const;
    int liveCoins() const;
    int liveBursts() const;
    const char* newestFloater() const;

private:
    struct Floater {
        char text[24] = {};
        glm::vec3 at{0.0f};
        float age = -1.0f; // < 0: free
    };
    struct Coin {
        glm::vec2 from{0.0f};
        float age = -1.0f; // < 0 waits (a stagger), then flies for kCoinFlight
        bool live = false;
    };
    struct Burst {
        glm::vec3 at{0.0f};
        glm::vec4 colour{1.0f};
        float age = -1.0f;
        bool confetti = false;
    };
    struct WatchedChair {
        engine::WeakRef<Chair_System> chair;
        bool serving = false;
    };

    void watch(engine::World& world);
    void play(const engine::AudioClip* clip, float volume);
    void addFloater(glm::vec3 at, long long amount);
    void addCoins(glm::vec2 from, int count);
    void addBurst(glm::vec3 at, glm::vec4 colour, bool confetti);
    void draw(ImDrawList& list, ImFont* font, const engine::Camera& camera, glm::vec2 viewport, float scale);

    const engine::World* world_ = nullptr;
    engine::AudioOutput* audio_ = nullptr;
    engine::GameObject* player_ = nullptr;
    engine::GameObject* noCashPanels_[2] = {nullptr, nullptr};
    bool noCashShown_[2] = {false, false};
    std::vector<WatchedChair> chairs_;
    double wallet_ = 0.0;
    bool walletKnown_ = false;
    bool spending_ = false; // money went out lately: a purchase in progress
    float sinceSpent_ = 0.0f;
    int tutorialStep_ = -1;
    glm::vec3 lastStep_{0.0f};
    float walked_ = 0.0f;
    float pulse_ = -1.0f;
    const engine::AudioClip* serviceDone_ = nullptr;
    const engine::AudioClip* footstep_ = nullptr;
    const engine::AudioClip* tap_ = nullptr;
    const engine::AudioClip* fail_ = nullptr;
    std::array<Floater, 12> floaters_{};
    std::array<Coin, 24> coins_{};
    std::array<Burst, 12> bursts_{};
    float time_ = 0.0f;
};
