#pragma once
// A cash pile at a payment place: payments raise its amount and show one more
// bundle of notes; the player takes the whole pile by walking into it.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace Currency {

class Currency_Pack;

class Currency_Info : public engine::Component {
  public:
    // The pack that built this pile, when one did.
    Currency_Pack* currency_Pack = nullptr;
    // Decimal text of a 32-bit amount.
    std::string amount = "0";
    std::vector<engine::GameObject*> CurrencyNotes;
    int CurrentBundleToActivate = 0;
    std::vector<engine::GameObject*> AnimatedCurrancy;
    engine::AudioSource* audioSource = nullptr;

    void visitFields(engine::FieldVisitor& v) override;

    // One payment, multiplied by the current salon's profit multiplier.
    void AddCurrency(int PizzaPrice);
    // ResetAll false hides only bundle num.
    void ResetValues(bool ResetAll, int num);
};

} // namespace Currency
