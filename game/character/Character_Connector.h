#pragma once
// What other components take from the player standing in their zone: its
// movement (to see whether it stands still) and its cash collector (to charge it).
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/character/CharacterMovement.h"

namespace Character::Scripts {

class Character_CurrencyCollector;

class Character_Connector : public engine::Component {
  public:
    // Set in code until the cash collector is a component content can name.
    Character_CurrencyCollector* character_CurrencyCollector = nullptr;
    ::Character::Scripts::CharacterMovement* CharacterMovement = nullptr;

    void visitFields(engine::FieldVisitor& v) override { v.visit("CharacterMovement", CharacterMovement); }
};

} // namespace Character::Scripts
