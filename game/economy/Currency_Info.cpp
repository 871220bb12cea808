#include "game/economy/Currency_Info.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"

namespace Currency {

void Currency_Info::visitFields(engine::FieldVisitor& v) {
    v.visit("amount", amount);
    v.visit("CurrencyNotes", CurrencyNotes);
    v.visit("CurrentBundleToActivate", CurrentBundleToActivate);
    v.visit("AnimatedCurrancy", AnimatedCurrancy);
    v.visit("audioSource", audioSource);
}

} // namespace Currency
