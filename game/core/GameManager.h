#pragma once
// The session singleton of the game scene: every component reaches the current
// environment, the wallet and the progress accessors through it (by the doorway
// in game/core/SalonGame.h).
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/core/GameSetting.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Camera;
class Transform;
class World;
} // namespace engine
class Environment_Manager;
class EnvironmentSwitcher;
class Player_Prefs_Manager;
namespace Currency {
class Currency_Manager;
}

class GameManager : public engine::Component {
public:
    // The world's GameManager: valid from the moment the game scene's
    // GameManager is created; cleared when it is destroyed so that nothing
    // reaches a dead session. Null in a world that runs no game.
    static GameManager* Instance(const engine::World& world);

    GameSetting Game_Setting;
    ::Player_Prefs_Manager* Player_Prefs_Manager = nullptr;
    Environment_Manager* current_Environment_Manager = nullptr;
    ::EnvironmentSwitcher* environmentSwitcher = nullptr;
    Currency::Currency_Manager* Currency_Manager = nullptr;
    Environment_Manager* Pizza_Environment_Manager = nullptr;
    Environment_Manager* China_Environment_Manager = nullptr;
    engine::Transform* PizzaPlayerTransform = nullptr;
    bool is_Started = false;
    engine::Camera* Camera = nullptr;
    // What the world-space labels over the chairs turn towards.
    engine::Transform* ChairsPos_Canvas = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    // Activates the environment stored under "current_Environment" (0 or 1);
    // any other value keeps the current one.
    void Enable_Environment();

private:
    ReferenceCheck refs_;
};
