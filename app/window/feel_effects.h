#pragma once
// What makes the window's game feel alive, read off the world after each of
// its frames and drawn over the world's UI; headless runs have none of it,
// and nothing here writes to the game:
//   - money in (a cash pick-up, a tip): a floating "+N" over the player and
//     coins flying to the money counter, which pulses as they land;
//   - money out: a burst of confetti at the player once the paying stops;
//   - a purchase (an area, a station pad's level, an upgrade row's level, free
//     ones too): a burst where it happened instead, and what was bought (the
//     area's object, the pad) bounces: drawn scaled up and back, for the
//     renderer only; the game's transforms never move;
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
#include "engine/render/renderer.h"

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
class Lock_Area;
class Machines_Counter_Upgrade_System;
class Upgrades_Ui_Button;
class Upgrades_Scriptables;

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
    int liveBounces() const;
    // How much `object` is drawn scaled now (1: not bouncing).
    float bounceOf(const engine::GameObject& object) const;
    // The bounces as the renderer takes them: fills `out`, returns how many.
    int drawScales(engine::Renderer::DrawScale* out, int capacity) const;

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
    // A lock area and what it opens; each was seen shown or not, inside a salon that was shown.
    struct WatchedArea {
        engine::WeakRef<Lock_Area> area;
        bool salonShown = false;
        bool areaShown = false;
        bool itemShown = false;
        int remaining = 0;
    };
    struct WatchedPad {
        engine::WeakRef<Machines_Counter_Upgrade_System> pad;
        bool salonShown = false;
        bool shown = false;
        int level = 0;
    };
    struct WatchedRow {
        engine::WeakRef<Upgrades_Ui_Button> row;
        const Upgrades_Scriptables* upgrade = nullptr;
        int level = 0;
    };
    struct Bounce {
        const engine::GameObject* object = nullptr;
        glm::vec3 pivot{0.0f};
        float age = -1.0f;
        bool appear = false; // grows in from small; else a punch from its own size
    };

    void watch(engine::World& world);
    void watchPurchases(glm::vec3 playerAt);
    void purchased(glm::vec3 at);
    void addBounce(const engine::GameObject& object, bool appear);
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
    std::vector<WatchedArea> areas_;
    std::vector<WatchedPad> pads_;
    std::vector<WatchedRow> rows_;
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
    std::array<Bounce, engine::Renderer::kMaxDrawScales> bounces_{};
    float time_ = 0.0f;
};
