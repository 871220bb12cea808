#pragma once
// Rewarded videos from one of the two ad networks (the remote switch
// areRewardedAdmob chooses): loading, showing, the reward and the completion.
#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/platform/ad_networks.h"

class RVManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    Callback rewardedVideoAdCallbackAction;
    std::atomic<bool> rewardedVideoAdisCompleted{false};
    std::atomic<bool> rewardedVideoAdClosed{false};
    int retryAttempt = 0;
    double retryDelay = 0.0;
    std::shared_ptr<engine::FullScreenAd> rewardedVideoAd;

    // The held instance or the first found in the loaded scenes; null when none.
    static RVManager* Instance(engine::World& world);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void showRewardedVideoAds(Callback completion, Callback failure);
    bool isRewardedVideoAdAvailable();
    void loadRewardedVideoAds();

private:
    void subscribeMax();
    void attachAdmobHandlers();
    void onMaxLoadFailed();
    void onMaxHidden();
    void onPaid(const engine::AdValue* admobValue, const engine::MediationAdInfo* maxData);
    void say(std::string_view message);
    void runCompletion();

    int maxSubscription_ = 0; // token of the mediation network's events; 0 when none
};
