/*
 * Declares a component that owns at most one loaded ad and hands its results from the ad's
 * callbacks to update().
 */
#pragma once
// Rewarded interstitials (the second ad network only): load, show, and the
// completion, failure and reload passed through three request flags.
#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/platform/ad_networks.h"

class AdmobRVInter : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Null until a load succeeds, and again while a reload is under way.
    std::shared_ptr<engine::FullScreenAd> rewardedInterstitialAd;
    int retryAttempt = 0;
    double retryDelay = 0.0;
    // Set by the reward, read and reset on close; the three flags after it are consumed by
    // update().
    std::atomic<bool> adRewarded{false};
    std::atomic<bool> adCompleted{false};
    std::atomic<bool> adFailed{false};
    std::atomic<bool> invokeLoadCall{false};
    // Replaced by each show; either may be empty.
    Callback rvCompletedCallBack;
    Callback rvFailedCallBack;

    static AdmobRVInter* Instance(engine::World& world);

    void awake() override;
    void update() override;
    void onDestroy() override;

    void showAdmobRVInter(std::string_view placement, Callback completion, Callback failure);
    bool isRewardedIntertitialAvailable();
    void loadAdmobRVInter();

private:
    void attachHandlers();
    void say(std::string_view message);
};
