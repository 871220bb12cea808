/*
 * Plays a timed coin show on each activation and pays a fixed sum near its end. The coShow routine
 * moves the coins under FinalPos, launches the movers one by one from scattered points around this
 * object, credits the wallet, then takes the coins back and switches its own object off. That last
 * step lets the next activation start the show afresh.
 */
#include "game/economy/CoinsAnimationForStore.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"
#include "game/core/SalonGame.h"
#include "game/economy/Currency_Manager.h"
#include "game/economy/ImageMoveTowardTargetScript.h"

namespace {

constexpr double kStartDelay = 1.0;
constexpr double kCoinInterval = 0.05;
constexpr double kCreditDelay = 0.25;
constexpr double kEndDelay = 1.0;
constexpr float kScatter = 0.1f;

} // namespace

void CoinsAnimationForStore::visitFields(engine::FieldVisitor& v) {
    v.visit("FinalPos", FinalPos);
    v.visit("coinsImage", coinsImage);
    v.visit("coinsImageTransform", coinsImageTransform);
    v.visit("initialPos", initialPos);
    v.visit("tempimagemove", tempimagemove);
}

void CoinsAnimationForStore::onEnable() {
    startRoutine(coinShow());
}

// Handed to each launched coin as a callback. It only refreshes the display; the money itself is
// added once, in coinShow.
void CoinsAnimationForStore::UpdateUI() {
    if (Currency::Currency_Manager* w = Salon::get(*this, &GameManager::Currency_Manager, "Currency_Manager"))
        w->UpdateUI();
}

void CoinsAnimationForStore::SetInitialPosition() {
    initialPos.clear();
    // A null coin still gets an entry, so initialPos keeps the same indices as coinsImage.
    for (engine::GameObject* coin : coinsImage)
        initialPos.push_back(coin ? coin->transform().localPosition() : glm::vec3(0.0f));
}

engine::Routine CoinsAnimationForStore::coinShow() {
    co_await engine::wait(kStartDelay);
    if (FinalPos)
        for (engine::GameObject* coin : coinsImage)
            if (coin) coin->transform().setParent(FinalPos, true);

    for (ImageMoveTowardTargetScript* coin : tempimagemove) {
        if (!coin) continue;
        coin->gameObject().setActive(true);
        engine::Random& random = world().random();
        glm::vec3 p = transform().position();
        p.x += random.range(-kScatter, kScatter);
        p.y += random.range(-kScatter, kScatter);
        coin->transform().setPosition(p);
        coin->SetData(
            FinalPos,
            [self = engine::WeakRef<CoinsAnimationForStore>(this)] {
                if (self) self->UpdateUI();
            },
            nullptr, engine::Ease::InQuad, false, 0.0f);
        // Null movers are skipped before this wait and take no time. Ten movers need about 0.5 s,
        // which puts the credit near 1.75 s after activation.
        co_await engine::wait(kCoinInterval);
    }

    co_await engine::wait(kCreditDelay);
    if (Currency::Currency_Manager* w = Salon::get(*this, &GameManager::Currency_Manager, "Currency_Manager"))
        w->AddToCurrency("10");
    else
        engine::logWarning("CoinsAnimationForStore on '" + gameObject().path() +
                           "': no wallet (GameManager.Currency_Manager); the coins pay nothing");

    co_await engine::wait(kEndDelay);
    for (engine::GameObject* coin : coinsImage)
        if (coin) coin->transform().setParent(&transform(), true);
    // Comes last because deactivation stops this object's routines; the coins must be back under
    // it by then.
    gameObject().setActive(false);
}
