/*
 * Moves money between the wallet and the scene in both directions. When a cash pile enters the
 * pickup zone, its amount goes to the wallet and a routine then takes its bundles away over
 * several frames. DeductCurrency works the other way: it takes the value from the wallet and sends
 * one note from Curr along the waypoints, as a chain of delayed tweens queued in a single call.
 * currentX carries the turn from one payment to the next.
 */
#include "game/economy/Character_CurrencyCollector.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Generic_Trigger_Enter.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/Currency_Info.h"
#include "game/economy/Currency_Manager.h"

namespace Character::Scripts {

namespace {

// A thrown note flies each leg in this time, and starts a leg this often.
constexpr float kLegSeconds = 0.09f;
// Must stay above kLegSeconds so that two legs never move the same note at once. With three
// waypoints the legs start at 0, 0.15 and 0.30 s, and the last one lands at 0.39 s.
constexpr float kLegInterval = 0.15f;

} // namespace

void Character_CurrencyCollector::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("trigger_Enter", trigger_Enter);
    v.visit("currencyPositions", currencyPositions);
    v.visit("Throw_CurrencyPositions", Throw_CurrencyPositions);
    v.visit("Curr", Curr);
    v.visit("audioSource", audioSource);
    v.visit("currentX", currentX);
}

void Character_CurrencyCollector::onEnable() {
    if (!trigger_Enter) return;
    trigger_Enter->TriggerEnterEvent.add(this, &Character_CurrencyCollector::onPickupZoneEnter);
}

void Character_CurrencyCollector::onDisable() {
    if (trigger_Enter)
        trigger_Enter->TriggerEnterEvent.remove(this, &Character_CurrencyCollector::onPickupZoneEnter);
}

void Character_CurrencyCollector::onPickupZoneEnter(engine::GameObject& other) {
    if (!other.compareTag(Tags::Currency)) return;
    auto* pile = other.getComponent<Currency::Currency_Info>();
    if (!pile || stop) return;
    Currency::Currency_Manager* wallet =
        Salon::get(*this, &GameManager::Currency_Manager, "Currency_Manager");
    if (!wallet) return;
    stop = true;
    // The wallet is paid in full before any bundle goes, so a pile destroyed during the removal
    // has still paid.
    wallet->AddToCurrency(pile->amount);
    if (pile->AmountValue() > 0 && pile->audioSource) pile->audioSource->play();
    startRoutine(removeBundles(pile));
    stop = false;
}

engine::Routine Character_CurrencyCollector::removeBundles(Currency::Currency_Info* pile) {
    // Piles may be destroyed while the bundles go, one per frame.
    const engine::WeakRef<Currency::Currency_Info> taken = pile;
    int shown = 0;
    for (engine::GameObject* bundle : pile->CurrencyNotes)
        if (bundle && bundle->activeSelf()) ++shown;
    // From one above the top shown bundle down to the first, one per frame.
    for (int i = 0; i <= shown; ++i) {
        if (i >= static_cast<int>(pile->CurrencyNotes.size())) continue;
        co_await engine::nextFrame();
        // The pile can vanish during the wait, so this test has to come straight after it, before
        // the pile is touched again.
        if (!taken) co_return;
        taken->ResetValues(false, shown - i);
    }
}

void Character_CurrencyCollector::DeductCurrency(std::string_view value) {
    engine::GameObject* note = nullptr;
    if (!Curr.empty()) {
        // The index is advanced after use and may equal the size here. With three notes the turns
        // run 0, 1, 2, then 3 wraps to 0; an out-of-range loaded value is caught the same way.
        if (currentX < 0 || currentX >= static_cast<int>(Curr.size())) currentX = 0;
        note = Curr[static_cast<std::size_t>(currentX)];
        ++currentX;
    } else {
        refs_.warn(*this, "Character_CurrencyCollector.Curr", "payments throw no note");
    }

    if (Currency::Currency_Manager* wallet =
            Salon::get(*this, &GameManager::Currency_Manager, "Currency_Manager"))
        wallet->LessFromCurrency(value);

    // Tested only after the deduction, so a payment without a note still costs its value.
    if (!note) return;
    const std::size_t legs = Throw_CurrencyPositions.size();
    for (std::size_t k = 0; k < legs; ++k) {
        engine::GameObject* waypoint = Throw_CurrencyPositions[k];
        if (!waypoint) continue;
        // Targets are local positions, so notes and waypoints need matching parent spaces to line
        // up. The delay follows the index k, so a null waypoint leaves its time slot empty and
        // later legs keep their times.
        Animation(note, waypoint->transform().localPosition(), kLegSeconds,
                  kLegInterval * static_cast<float>(k),
                  k + 1 == legs ? &Character_CurrencyCollector::DisableIt : nullptr);
    }
}

void Character_CurrencyCollector::Animation(engine::GameObject* obj, glm::vec3 pos, float speed, float delay,
                                            CompleteEvent completeEvent) {
    if (!obj) return;
    obj->setActive(true);
    engine::TweenHandle tween = engine::tweens(world()).localMove(obj->transform(), pos, speed);
    // The link ties the tween to this component, whose raw pointer the completion below captures.
    tween.ease(engine::Ease::Linear).delay(delay).link(*this);
    if (completeEvent) tween.onComplete([this, obj, completeEvent] { (this->*completeEvent)(obj); });
}

void Character_CurrencyCollector::DisableIt(engine::GameObject* obj) {
    if (obj) obj->setActive(false);
}

} // namespace Character::Scripts
