/*
 * Tests the wallet component: when it reads the balance from the store, when it writes it back,
 * what it displays, and how it pools cash notes. The balance is stored as digits under the key
 * "Currency" and loaded on the first frame, or earlier if a payment arrives first. Changes go to
 * the store and the display at once. Deactivating or destroying a started wallet also writes, so
 * tests that prepare stored text must do so after the previous wallet is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "game/economy/CurrencyData.h"
#include "game/register_all.h"
#include "tests/game/support/session_fixture.h"

namespace {

struct WalletTest : gametest::SessionFixture {
    engine::Text* display = nullptr;

    // Builds the wallet under the staging object, so that its text and the manager's reference are
    // set before it moves to the root and the first step starts it.
    Currency::Currency_Manager& startWallet() {
        auto& o = world.createObject("Wallet", &world.staging());
        wallet = &o.addComponent<Currency::Currency_Manager>();
        display = &world.createObject("MoneyText").addComponent<engine::Text>();
        wallet->currencyText = display;
        gm->Currency_Manager = wallet;
        o.transform().setParent(nullptr);
        world.step(); // start loads the balance
        return *wallet;
    }
};

TEST_F(WalletTest, FreshStoreShowsZeroAndStoresNothingUntilAChange) {
    startWallet();
    EXPECT_EQ(display->text, "0");
    EXPECT_FALSE(store.hasKey("Currency"));
    wallet->AddToCurrency("1234");
    EXPECT_EQ(store.getString("Currency"), "1234");
    EXPECT_EQ(display->text, "1.2 K");
}

TEST_F(WalletTest, DeactivationStoresTheBalance) {
    startWallet();
    // No payment was made, yet the key appears: going inactive writes the loaded balance, here the
    // default 0.
    wallet->gameObject().setActive(false);
    EXPECT_EQ(store.getString("Currency"), "0");
}

TEST_F(WalletTest, WalletRemovedBeforeItStartedLeavesTheStoredBalanceAlone) {
    store.setString("Currency", "777");
    auto& o = world.createObject("Wallet");
    o.addComponent<Currency::Currency_Manager>();
    // Writing on removal must depend on having loaded; otherwise the unread default would replace
    // the stored 777.
    world.destroyImmediate(o); // no frame ran: start never read the balance
    EXPECT_EQ(store.getString("Currency"), "777");
}

TEST_F(WalletTest, PaymentBeforeTheWalletStartedAddsToTheStoredBalance) {
    store.setString("Currency", "100");
    auto& o = world.createObject("Wallet");
    auto& early = o.addComponent<Currency::Currency_Manager>();
    EXPECT_EQ(early.AddToCurrency("5"), "105");
    // The payment has already loaded 100 and made it 105. Start must keep that, neither resetting
    // the balance nor adding the 5 again.
    world.step();
    EXPECT_EQ(early.currentCurrency, "105");
    EXPECT_EQ(store.getString("Currency"), "105");
}

TEST_F(WalletTest, LoadsTheStoredBalanceAndSubtracts) {
    store.setString("Currency", "500");
    startWallet();
    EXPECT_EQ(wallet->LessFromCurrency("120"), "380");
    EXPECT_EQ(store.getString("Currency"), "380");
    EXPECT_EQ(display->text, "380");
}

TEST_F(WalletTest, BalanceStopsAtTheCap) {
    const std::string cap(96, '9');
    store.setString("Currency", cap);
    startWallet();
    wallet->AddToCurrency("1");
    EXPECT_EQ(wallet->currentCurrency, cap);
    EXPECT_EQ(store.getString("Currency"), cap);
    EXPECT_EQ(display->text, "999.9 ZZ");
}

TEST_F(WalletTest, StoredBalanceThatIsNotMoneyIsReadAsTheValueItDenotes) {
    struct Case {
        std::string stored;
        std::string loaded;
    };
    const Case cases[] = {
        {"", "0"},
        {"00120", "120"},
        {"1a2", "102"},
        {"abc", "0"},
        {std::string(120, '7'), std::string(96, '9')},
    };
    for (const Case& c : cases) {
        // Going away stores the old wallet's balance, so write the case after.
        if (wallet) world.destroyImmediate(wallet->gameObject());
        store.setString("Currency", c.stored);
        startWallet();
        EXPECT_EQ(wallet->currentCurrency, c.loaded) << "stored: " << c.stored;
        EXPECT_TRUE(Currency::CurrencyData::GreateNumberCheck(wallet->currentCurrency, "0"));
    }
}

TEST_F(WalletTest, EmptyPoolMakesANewNoteAndReturnedNotesComeBackOldestFirst) {
    engine::ComponentRegistry components;
    engine::AssetRegistry assets;
    registerAllTypes(components, assets);
    engine::ContentLibrary library(world, components, assets);
    std::vector<std::string> errors;
    ASSERT_TRUE(loadGameContent(library, SALON_CONTENT_DIR, errors));
    startWallet();
    wallet->currency_Prefab = engine::TemplateRef(library.findTemplate("economy/CashNote"));

    engine::GameObject* made = wallet->Get_Currency_Obj();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "CashNote");
    auto& a = world.createObject("NoteA");
    auto& b = world.createObject("NoteB");
    // The pool is a queue: A goes in before B and comes out before B. The first note, made, was
    // never returned, so the last request finds nothing to reuse.
    wallet->DisposeCurrencyObj(&a);
    wallet->DisposeCurrencyObj(&b);
    EXPECT_EQ(wallet->Get_Currency_Obj(), &a);
    EXPECT_EQ(wallet->Get_Currency_Obj(), &b);
    EXPECT_NE(wallet->Get_Currency_Obj(), made);  // pool empty again: another new note
    world.destroyImmediate(wallet->gameObject()); // before the library's prototypes go
}

} // namespace
