#pragma once
// What other components take from the player standing in their zone: its
// movement (to see whether it stands still) and its cash collector (to charge it).
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/character/CharacterMovement.h"
#include "game/economy/Character_CurrencyCollector.h"

namespace Character::Scripts {

class Character_Connector : public engine::Component {
public:
    Character_CurrencyCollector* character_CurrencyCollector = nullptr;
    ::Character::Scripts::CharacterMovement* CharacterMovement = nullptr;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("character_CurrencyCollector", character_CurrencyCollector);
        v.visit("CharacterMovement", CharacterMovement);
    }
};

} // namespace Character::Scripts
