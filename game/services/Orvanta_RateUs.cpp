// The facade's rate-us and review operations.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/services/GooglePlayReviewManager.h"
#include "game/services/Orvanta.h"

namespace {

// Written by setUserReviewValue and read by getUserReviewValue, so both have to use the same key.
constexpr const char* kReviewedKey = "userhasreviewed";

} // namespace

void Orvanta::setUserReviewValue(int reviewed) {
    world().store().setInt(kReviewedKey, reviewed);
}

// A device with nothing stored reads as 0, which ShowRateUsDialog takes as "not reviewed yet".
int Orvanta::getUserReviewValue() {
    return world().store().getInt(kReviewedKey, 0);
}

// True means that the switch is on and no review is stored. RateUsDialog is optional, so true
// alone does not prove that a dialog appeared.
bool Orvanta::ShowRateUsDialog() {
    // Without the review manager in the scene the switch reads as off.
    GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(world());
    if (!review || !review->EnableInAppReview) {
        log("Review System is Disabled.");
        return false;
    }
    log("Review System is Enabled. Starting Review Logic.");
    if (getUserReviewValue() == 0) {
        log("Level Matched.Trying to Show Rating Dialog");
        if (RateUsDialog) RateUsDialog->setActive(true);
        return true;
    }
    log("Cannot Show Review, Already done by User.");
    return false;
}

void Orvanta::openReviewDialogByGoogle() {
    // Raises a flag and returns at once; no review call is made here.
    flg_openGoogleReviewDialog = true;
}
