#pragma once
// The staff counter's panel and what its levels change: the employees'
// walking speed, carrying capacity and how many of them work.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"
#include "game/upgrades/DataAssigning.h"

class EmployManager;

class Employ_Upgrade_Manager : public engine::Component {
public:
    // The panel.
    engine::GameObject* Player_Upgrade_Active = nullptr;
    // Shown when a row cannot be paid.
    engine::GameObject* InsufficientCash_Panel = nullptr;
    std::vector<::Employ_DataAssigning> Employ_DataAssigning;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    // The panel lives on the HUD that both salons share: leaving the salon closes it, so it never
    // sells this salon's tables in the other one.
    void onDisable() override;

    // Gives every row its table and shows it.
    void AssignInitialValues();
    // Each stores the level's value, applies it to the employees and shows them.
    void UpgradeSpeed(int speed);
    void UpgradeCapacity(int Capacity);
    // Brings out the newly counted employees; never sends anyone away.
    void AddEmploy(int employ);
    // The employees' upgrade effects, then the camera on one of them for 1 s.
    void Particles_To_Play();

    // The current salon's manager; null (logged) when there is none.
    static Employ_Upgrade_Manager* Current(const engine::Component& asker);

private:
    ReferenceCheck refs_;
};
