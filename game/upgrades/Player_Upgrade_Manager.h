#pragma once
// The player upgrade counter's panel and what its levels change: the player's
// walking speed, carrying capacity and the salon's profit multiplier.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"
#include "game/upgrades/DataAssigning.h"

class PlayerParticles;

class Player_Upgrade_Manager : public engine::Component {
public:
    // The panel.
    engine::GameObject* Player_Upgrade_Active = nullptr;
    // Shown when a row cannot be paid.
    engine::GameObject* InsufficientCash_Panel = nullptr;
    std::vector<::DataAssigning> DataAssigning;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    // The panel lives on the HUD that both salons share: leaving the salon closes it, so it never
    // sells this salon's tables in the other one.
    void onDisable() override;

    // Gives every row its table and shows it.
    void AssignInitialValues();
    // Each stores the level's value, applies it at once and plays its effect.
    void UpgradeSpeed(int speed);
    void UpgradeCapacity(int Capacity);
    void UpgradeProfit(int profits);

    // The current salon's manager; null (logged once per caller text) when there is none.
    static Player_Upgrade_Manager* Current(const engine::Component& asker);

private:
    // Shows one of the player's upgrade effects.
    void showEffect(engine::GameObject* PlayerParticles::*effect, std::string_view field);
    ReferenceCheck refs_;
};
