#pragma once
// A cash pile at a payment place: payments raise its amount and show one more
// bundle of notes; the player takes the whole pile by walking into it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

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
    // Takes the cash-collect clip from the sound bank.
    void start() override;

    // One payment, multiplied by the current salon's profit multiplier. The
    // amount stops at the largest 32-bit value instead of wrapping round.
    void AddCurrency(int PizzaPrice);
    // ResetAll false hides only bundle num.
    void ResetValues(bool ResetAll, int num);

    // The integer value of `amount`; text that is not a number reads as 0, a
    // number beyond the 32-bit range as the nearest end of it.
    int AmountValue() const;

private:
    ReferenceCheck refs_;
};

} // namespace Currency
