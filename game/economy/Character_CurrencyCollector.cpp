#include "game/economy/Character_CurrencyCollector.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "game/core/Generic_Trigger_Enter.h"

namespace Character::Scripts {

void Character_CurrencyCollector::visitFields(engine::FieldVisitor& v) {
    v.visit("trigger_Enter", trigger_Enter);
    v.visit("currencyPositions", currencyPositions);
    v.visit("Throw_CurrencyPositions", Throw_CurrencyPositions);
    v.visit("Curr", Curr);
    v.visit("audioSource", audioSource);
    v.visit("currentX", currentX);
}

} // namespace Character::Scripts
