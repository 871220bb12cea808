// Attribution: started once with the facade's test mode, ad revenues reported
// only once it is started and placed, and its subscriptions gone with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/Orvanta_Adjust.h"
#include "tests/game/services/services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Names = std::vector<std::string>;

TEST_F(ServicesTest, AttributionStartsWithTheFacadesTestModeAndSubscribesOnItsFirstFrame) {
    open();
    EXPECT_TRUE(appsFlyer->ObjAddedToScene);
    EXPECT_TRUE(appsFlyer->gameObject().survivesLoad());
    EXPECT_TRUE(appsFlyer->callbackNotSet) << "subscribed on its first frame";
    EXPECT_EQ(platform.attribution.subscribers(), 1u);
    EXPECT_EQ(Orvanta_AppsFlyer::Instance(world()), appsFlyer);

    appsFlyer->AppsFlyerDevKey = "dev-key";
    appsFlyer->ItunesID = "id42";
    facade->isTestModeEnabled = false;
    // The argument is true while the facade's test mode is false, and both events carry debug as
    // false. The flag therefore follows the facade, not the argument.
    appsFlyer->initAppsFlyer(true);
    EXPECT_TRUE(appsFlyer->AppsFlyerInit_Sent);
    // The order matters here: the start comes first, and ad revenue reporting is switched on after
    // it.
    ASSERT_EQ(platform.attribution.names(), (Names{"start", "adRevenueStart"}));
    EXPECT_EQ(platform.attribution.events()[0].text("devKey"), "dev-key");
    EXPECT_EQ(platform.attribution.events()[0].text("appId"), "id42");
    EXPECT_EQ(platform.attribution.events()[0].text("debug"), "false");
    EXPECT_EQ(platform.attribution.events()[1].text("debug"), "false");

    // The component is destroyed with the start's answer still outstanding. One frame later the
    // subscription must be gone, so that the answer finds no listener.
    world().destroy(appsFlyer->gameObject());
    frames(1);
    EXPECT_EQ(platform.attribution.subscribers(), 0u) << "its subscription goes with it";
    frames(60); // the start's answer comes after the component is gone
}

TEST_F(ServicesTest, AttributionWithoutItsSceneObjectStartsNothing) {
    open(false);
    EXPECT_EQ(Orvanta_AppsFlyer::Instance(world()), nullptr);
    // The services are started with no attribution component in the scene, so the code that starts
    // them has to cope with a null instance.
    startServices();
    EXPECT_TRUE(platform.attribution.events().empty());

    // Found before it has started: not in the scene yet.
    auto& late = world().createObject("Late").addComponent<Orvanta_AppsFlyer>();
    // No frame runs between adding the component and this call. The refused call leaves
    // AppsFlyerInit_Sent false as well, so the flag stands for a start that was really sent.
    late.initAppsFlyer(false);
    EXPECT_FALSE(late.AppsFlyerInit_Sent);
    EXPECT_TRUE(platform.attribution.events().empty());
}

TEST_F(ServicesTest, AdRevenueIsReportedOnlyOnceAttributionIsStarted) {
    open();
    // The amount is in millionths of the currency unit: 2'500'000 micros must arrive as a revenue
    // of 2.5.
    const engine::AdValue admob{.valueMicros = 2'500'000, .currencyCode = "USD"};
    const engine::MediationAdInfo max{.adUnitIdentifier = "max-unit",
                                      .adFormat = "REWARDED",
                                      .networkName = "HouseAds",
                                      .placement = "",
                                      .revenue = 0.02};
    // Revenue reported before the start is dropped, not kept for later. After the start the list
    // holds two start events and two revenues, one for each of the later calls.
    appsFlyer->trackAdmobRevenue(admob);
    appsFlyer->trackMaxRevenue(max);
    EXPECT_TRUE(platform.attribution.events().empty()) << "not started";

    appsFlyer->initAppsFlyer(false);
    appsFlyer->trackAdmobRevenue(admob);
    appsFlyer->trackMaxRevenue(max);
    const auto& e = platform.attribution.events();
    ASSERT_EQ(platform.attribution.names(), (Names{"start", "adRevenueStart", "adRevenue", "adRevenue"}));
    EXPECT_EQ(e[2].text("monetizationNetwork"), "Admob");
    EXPECT_EQ(e[2].text("mediationNetwork"), "GoogleAdMob");
    EXPECT_EQ(e[2].number("revenue"), 2.5);
    EXPECT_EQ(e[2].text("currency"), "USD");
    // The four are the two network names, the revenue and the currency. The mediation report below
    // adds the ad unit and the ad type to them.
    EXPECT_EQ(e[2].params.size(), 4u) << "no parameters of its own";
    EXPECT_EQ(e[3].text("monetizationNetwork"), "HouseAds");
    EXPECT_EQ(e[3].text("mediationNetwork"), "ApplovinMax");
    EXPECT_EQ(e[3].number("revenue"), 0.02);
    // The mediation info above sets no currency, so USD is supplied by the reporting code.
    EXPECT_EQ(e[3].text("currency"), "USD");
    EXPECT_EQ(e[3].text("ad_unit"), "max-unit");
    EXPECT_EQ(e[3].text("ad_type"), "REWARDED");

    Orvanta_Adjust adjust; // reports nothing
    adjust.trackAdmobRevenue(admob);
    adjust.trackMaxRevenue(max);
    // The count is still the four from before, so neither Adjust call added an event.
    EXPECT_EQ(platform.attribution.events().size(), 4u);
}

} // namespace
