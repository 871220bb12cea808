/*
 * Plays the free-cash effects through in game time: a briefcase that takes the camera, opens and
 * pays, coins that fly to the money display, and a note that bursts out and returns. Activating a
 * prepared, hidden object starts its show, and the tests then step time and look at the state
 * between events. The wallet begins at 5, so each payment can be read from the stored total.
 * Checks sit a little before or after an event, which makes them sensitive to changes in
 * durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/save/memory_store.h"
#include "game/economy/CoinsAnimationForStore.h"
#include "game/economy/CurrencyAnimation.h"
#include "game/economy/FreeBriefcase.h"
#include "game/economy/ImageMoveTowardTargetScript.h"
#include "tests/game/core/salon_session.h"

namespace {

using sessiontest::SalonSession;

struct FreeCashTest : ::testing::Test {
    engine::MemoryStore store;
    std::unique_ptr<SalonSession> salon = std::make_unique<SalonSession>(store);

    void SetUp() override {
        salon->startWithoutEnvironment();
        salon->setWallet("5");
    }
};

// Plain pointers to the parts a test watches; the objects themselves belong to the session's
// world.
struct Briefcase {
    FreeBriefcase* box = nullptr;
    engine::GameObject* lid = nullptr;
    engine::GameObject* particles = nullptr;
    engine::Transform* point = nullptr;
};

// Returns the briefcase hidden and at zero scale with its references set. The caller activates it,
// and that starts the show.
Briefcase makeBriefcase(SalonSession& salon, const char* cash) {
    Briefcase b;
    engine::GameObject& o = salon.hidden("FreeCash");
    o.transform().setLocalScale(glm::vec3(0.0f));
    b.box = &o.addComponent<FreeBriefcase>();
    b.lid = &salon.world.createObject("Lid", &o);
    b.particles = &salon.hidden("Burst", &o);
    b.point = &salon.world.createObject("CamPoint").transform();
    b.box->UpperCase = b.lid;
    b.box->Particles = b.particles;
    b.box->rotationtodo = {-100.0f, 0.0f, 0.0f};
    b.box->Cash = Currency::Money(cash);
    b.box->CamTransform = b.point;
    return b;
}

TEST_F(FreeCashTest, BriefcaseShowsZoomsPaysOnceAndGivesTheCameraBack) {
    Briefcase b = makeBriefcase(*salon, "50");
    b.box->gameObject().setActive(true);
    EXPECT_EQ(salon->camera->target, b.point);
    salon->seconds(0.25);
    EXPECT_FLOAT_EQ(salon->lens->orthographicSize, 8.0f);
    salon->seconds(0.3);
    EXPECT_NEAR(b.box->transform().localScale().x, 1.0f, 1e-4f) << "popped up";
    salon->seconds(0.5);
    EXPECT_TRUE(b.particles->activeSelf()) << "open, bursting";
    EXPECT_EQ(salon->storedWallet(), "5") << "pays only after two seconds open";

    // The checks so far end at 1.05 s; this one is at 3.15 s, after the payment. The case is
    // hidden by 4.65 s and the lens is back at 14 by 4.95 s, so the five seconds used below cover
    // a whole show.
    salon->seconds(2.1);
    EXPECT_EQ(salon->storedWallet(), "55");
    EXPECT_FALSE(b.particles->activeSelf());

    salon->seconds(1.5);
    EXPECT_FALSE(b.box->gameObject().activeSelf()) << "closed, shrunk and hidden";
    EXPECT_EQ(salon->camera->target, &salon->player->transform());
    salon->seconds(0.3);
    EXPECT_FLOAT_EQ(salon->lens->orthographicSize, 14.0f);
    EXPECT_NEAR(glm::length(b.box->transform().localScale()), 0.0f, 1e-4f);
    EXPECT_EQ(salon->storedWallet(), "55") << "paid once";

    // Shown again (the entrance is still not bought): it pays again.
    b.box->gameObject().setActive(true);
    salon->seconds(5.0);
    EXPECT_EQ(salon->storedWallet(), "105");
}

TEST_F(FreeCashTest, ABriefcaseWithNoCashRunsTheWholeShowAndAddsNothing) {
    Briefcase b = makeBriefcase(*salon, "0");
    b.box->gameObject().setActive(true);
    salon->seconds(5.0);
    EXPECT_FALSE(b.box->gameObject().activeSelf());
    EXPECT_EQ(salon->wallet->currentCurrency, "5");
    EXPECT_EQ(salon->camera->target, &salon->player->transform());
}

TEST_F(FreeCashTest, HiddenMidShowAndShownAgainAtOnceItPaysOnceAndGivesTheCameraBack) {
    Briefcase b = makeBriefcase(*salon, "50");
    b.box->gameObject().setActive(true);
    salon->seconds(1.0);
    // One second in, the case is open but unpaid. If the interrupted run went on beside the new
    // one, the wallet would end at 105 instead of 55.
    b.box->gameObject().setActive(false); // the salon is left
    b.box->gameObject().setActive(true);  // and entered again at once
    salon->seconds(6.0);
    EXPECT_EQ(salon->storedWallet(), "55");
    EXPECT_EQ(salon->camera->target, &salon->player->transform());
    EXPECT_FLOAT_EQ(salon->lens->orthographicSize, 14.0f);
}

TEST_F(FreeCashTest, CoinsFlyInTurnAndTheWalletGetsTenAfterTheLastLeaves) {
    engine::GameObject& effect = salon->hidden("CoinEffect");
    effect.transform().setPosition({100, 50, 0});
    CoinsAnimationForStore& coins = effect.addComponent<CoinsAnimationForStore>();
    engine::GameObject& display = salon->world.createObject("MoneyDisplay");
    display.transform().setPosition({0, 300, 0});
    coins.FinalPos = &display.transform();
    salon->wallet->currencyText = &salon->world.createObject("MoneyText").addComponent<engine::Text>();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& c = salon->hidden("Coin" + std::to_string(i), &effect);
        coins.coinsImage.push_back(&c);
        // The two lists run in parallel: entry i of each belongs to the same coin.
        coins.tempimagemove.push_back(&c.addComponent<ImageMoveTowardTargetScript>());
    }
    effect.setActive(true);

    // Frames from here, 60 a second: coins leave at frames 60, 63, 66 and 69
    // and land 14 frames later.
    int frame = 0;
    // Takes an absolute frame number and steps the difference, so calls must go upwards.
    auto until = [&](int f) {
        salon->frames(f - frame);
        frame = f;
    };
    until(58);
    EXPECT_FALSE(coins.coinsImage[0]->activeSelf()) << "a second before the first coin";
    until(61);
    EXPECT_EQ(coins.coinsImage[0]->parent(), &display) << "coins fly under the money display";
    EXPECT_TRUE(coins.coinsImage[0]->activeSelf());
    EXPECT_FALSE(coins.coinsImage[1]->activeSelf()) << "the next one leaves 0.05 s later";
    until(72);
    for (engine::GameObject* c : coins.coinsImage)
        EXPECT_TRUE(c->activeSelf()) << "all four in the air";

    // Cleared at frame 72, before the first landing at 74, so the "5" seen at 75 must have been
    // written by that landing. It is still the old balance, because the ten has not been paid yet.
    salon->wallet->currencyText->text.clear();
    until(75);
    EXPECT_FALSE(coins.coinsImage[0]->activeSelf()) << "a coin hides on landing";
    EXPECT_TRUE(coins.coinsImage[1]->activeSelf());
    EXPECT_EQ(salon->wallet->currencyText->text, "5") << "and refreshes the display";
    // The last coin leaves at frame 69 and lands at 83. The payment comes 18 frames after it left,
    // at about 87, so 86 and 88 lie on either side; the effect hides about 60 frames later,
    // between 146 and 148.
    until(86);
    EXPECT_EQ(salon->storedWallet(), "5");
    until(88); // 0.3 s after the last coin left, just after it landed
    EXPECT_EQ(salon->storedWallet(), "15");
    until(146);
    EXPECT_TRUE(effect.activeSelf());
    until(148);
    EXPECT_FALSE(effect.activeSelf());
    for (engine::GameObject* c : coins.coinsImage)
        EXPECT_EQ(c->parent(), &effect) << "coins go back under the effect";
}

TEST_F(FreeCashTest, ANoteBurstsOutAndComesHome) {
    engine::GameObject& parent = salon->world.createObject("Pack");
    // Away from the world origin, so that home means the parent's position: a note sent to world
    // zero would end at local (-10, 0, -10) and fail.
    parent.transform().setPosition({10, 0, 10});
    engine::GameObject& note = salon->hidden("Note", &parent);
    note.addComponent<CurrencyAnimation>();
    note.setActive(true);
    salon->seconds(0.55);
    const glm::vec3 out = note.transform().localPosition();
    // The offset is held to a range, not one value: a whole number from 0 to 4, equal on x and z,
    // with no height left at this moment.
    EXPECT_NEAR(out.x, out.z, 1e-4f) << "the same whole offset on x and z";
    EXPECT_NEAR(out.x, std::round(out.x), 1e-4f);
    EXPECT_NEAR(out.y, 0.0f, 1e-4f);
    EXPECT_GE(out.x, 0.0f);
    EXPECT_LE(out.x, 4.0f);
    salon->seconds(1.0);
    EXPECT_EQ(note.transform().localPosition(), glm::vec3(0.0f));
}

} // namespace
