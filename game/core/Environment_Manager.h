#pragma once
// Root component of one environment (salon). It holds the environment number
// that prefixes every per-environment progress key, and the managers of the
// salon that every component reaches through the current environment.
#include <functional>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine
namespace Character::Scripts {
class CharacterMovement;
}
class Sound_Manager;
class PlayerParticles;
class Employ_Work_Manager;
class Player_Upgrade_Manager;
class Employ_Upgrade_Manager;
class PizzaCollector;
class EmployManager;
class Machine_Counter_Upgrade_Manager;
class FTUETutorial;
class Machine_Upgrade_DataSaver_Json;
class Player_Employ_DataSaver_Json;
class Chair_Manager;
class Reset_Data_all;
class CameraFollow;
class Employ_Player_Upgrade_Assign_Button;
class PowerUp;
class PowerupManager;

class Environment_Manager : public engine::Component {
public:
    int environment_ID = 0;
    engine::GameObject* Environment = nullptr;
    ::Employ_Work_Manager* employ_Work_Manager = nullptr;
    ::Player_Upgrade_Manager* PlayerUpgrade_Manager = nullptr;
    ::Employ_Upgrade_Manager* EmployUpgrade_Manager = nullptr;
    Character::Scripts::CharacterMovement* CharacterMovement = nullptr;
    ::PizzaCollector* PizzaCollector = nullptr;
    ::EmployManager* employManager = nullptr;
    ::Machine_Counter_Upgrade_Manager* Machine_Counter_Upgrade_Manager = nullptr;
    ::Sound_Manager* Sound_Manager = nullptr;
    FTUETutorial* fTUETutorial = nullptr;
    Machine_Upgrade_DataSaver_Json* machine_Json_Saver = nullptr;
    Player_Employ_DataSaver_Json* Player_Employ_Json_Saver = nullptr;
    PlayerParticles* playerParticles = nullptr;
    ::Chair_Manager* Chair_Manager = nullptr;
    int profitMultiplair = 1;
    engine::Transform* PlayerChildToColectMoney = nullptr;
    float StackValuetoAdd = 0.05f;
    float Box_StackValuetoAdd = 0.05f;
    engine::Text* Speed_Powerup_Timer_Text = nullptr;
    engine::Text* Capacity_Powerup_Timer_Text = nullptr;
    engine::GameObject* Speed_Powerup_Timer = nullptr;
    engine::GameObject* Capacity_Powerup_Timer = nullptr;
    bool Capacity_Powerup_Used = false;
    bool Speed_Powerup_Used = false;
    PowerUp* speedpowerup = nullptr;
    Reset_Data_all* data_reset = nullptr;
    engine::Transform* Player1stTimeTransform = nullptr;
    engine::Transform* Player2ndTransform = nullptr;
    engine::GameObject* FreeCash = nullptr;
    engine::GameObject* FadeOutCanvas = nullptr;
    engine::GameObject* ShopOpen_Lockarea = nullptr;
    CameraFollow* cameraFollow = nullptr;
    engine::Transform* CharacterTransform = nullptr;
    engine::GameObject* currency_ui_Particlrs = nullptr;
    ::Employ_Player_Upgrade_Assign_Button* Employ_Player_Upgrade_Assign_Button = nullptr;
    PowerupManager* powerupManager = nullptr;
    bool servicedone_1st_time = false;

    void visitFields(engine::FieldVisitor& v) override;

    Environment_Manager* getGameManager() { return this; }

    // Activation makes this the current environment, reads its stored player
    // settings and places the player; deactivation resets its run-time state.
    void onEnable() override;
    void onDisable() override;
    void CheckProfits();
    void PlayEmploy_Particles();
    void ResetData();
    void Retry();

    // The services facade's connectivity check, set in the game's SalonGame
    // while the facade exists; unset means there is none, and the check is skipped.
    using ConnectivityCheckFn = std::function<void()>;

private:
    void placePlayer();
    engine::Routine enableMovementLater();
    engine::Routine hideCoverLater();

    ReferenceCheck refs_;
};
