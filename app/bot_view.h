#pragma once
// What the salon bot reads of the game each frame: wallet, tutorial step,
// the bought chairs and the lock areas. Read only; nothing here writes state.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

class AreasHandler;
class Chair_System;
class FTUETutorial;
class GameSession;
class Lock_Area;

namespace engine {
class Transform;
}

struct BotView {
    double time = 0.0;
    double money = 0.0;
    int tutorialStep = 0;
    bool tutorialDone = false;
    glm::vec3 player{0.0f};
    FTUETutorial* tutorial = nullptr;
    AreasHandler* areas = nullptr;
    std::vector<Chair_System*> chairs; // active (bought) chairs
};

// Fills `view` from the running game; false when there is no player.
bool readView(GameSession& game, BotView& view);

// Where the current tutorial step's arrow points, or nullptr.
engine::Transform* tutorialTarget(const BotView& view);

// The revealed, unbought lock area in reveal order, or nullptr.
Lock_Area* revealedArea(GameSession& game, const BotView& view);
bool areaBought(GameSession& game, Lock_Area& area);
std::string areaKind(const Lock_Area& area);

// The position of the active object at `path`, false when absent.
bool positionOf(GameSession& game, const char* path, glm::vec3& out);
