#pragma once
// Root component of one environment (salon). It holds the environment number
// that prefixes every per-environment progress key; the managers of the salon
// are added to it as their subsystems are built.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/character/CharacterMovement.h"
#include "game/character/PlayerParticles.h"
#include "game/presentation/Sound_Manager.h"

class Environment_Manager : public engine::Component {
public:
    int environment_ID = 0;
    engine::GameObject* Environment = nullptr;
    int profitMultiplair = 1;
    Character::Scripts::CharacterMovement* CharacterMovement = nullptr;
    ::Sound_Manager* Sound_Manager = nullptr;
    PlayerParticles* playerParticles = nullptr;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("environment_ID", environment_ID);
        v.visit("Environment", Environment);
        v.visit("profitMultiplair", profitMultiplair);
        v.visit("CharacterMovement", CharacterMovement);
        v.visit("Sound_Manager", Sound_Manager);
        v.visit("playerParticles", playerParticles);
    }

    Environment_Manager* getGameManager() { return this; }

    // Activation makes this the current environment and reads its profit.
    void onEnable() override;
    void CheckProfits();
};
