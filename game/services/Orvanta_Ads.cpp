// The facade's rewarded-video requests.
#include "game/services/Orvanta.h"

// Skeleton: the ad services fill this in.

void Orvanta::showRewardedVideoAds(std::string_view, Callback, Callback failure) {
    if (failure) failure();
}
void Orvanta::showRVInter(std::string_view, Callback, Callback failure) {
    if (failure) failure();
}
bool Orvanta::isRewardedVideoAvailable() {
    return false;
}
bool Orvanta::isRewardedInterestitialAvailble() {
    return false;
}
void Orvanta::enabelRVInterAds() {}
