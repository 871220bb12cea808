/*
 * Runs the in-app review in two stages: loadData prepares it ahead of time and ShowRateUsDialog
 * launches it. Each stage is a routine that hands the platform a callback and waits until that
 * callback has filled a shared Answer. hasReviewInfo links them: a successful prepare sets it and
 * the end of a launch clears it, whatever the outcome, so showing again needs another loadData
 * first. EnableInAppReview is tested at every stage because the remote configuration may change it
 * in between.
 */
#include "game/services/GooglePlayReviewManager.h"

#include "engine/core/field_visitor.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/routine/routine.h"
#include "game/services/Orvanta.h"
#include "game/services/ServiceInstances.h"
#include "game/services/service_log.h"

namespace {

constexpr const char* kDisabled = "Cannot Show inApp Review its Disabled.";

using Answer = GooglePlayReviewManager::Answer;

// A backend callback that fills `answer`, whenever it comes.
engine::InAppReview::Done answerInto(const std::shared_ptr<Answer>& answer) {
    // The closure shares ownership, so an answer that comes after the routine is gone still writes
    // to live memory. The error is copied because the view need not outlast the call.
    return [answer](bool ok, std::string_view error) {
        answer->done = true;
        answer->ok = ok;
        answer->error = std::string(error);
    };
}

} // namespace

// A failed search is not remembered: while the result is null, each call searches the scenes
// again.
GooglePlayReviewManager* GooglePlayReviewManager::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.GooglePlayReviewManager_Instance)
        services.GooglePlayReviewManager_Instance = findFirstInScenes<GooglePlayReviewManager>(world);
    return services.GooglePlayReviewManager_Instance;
}

void GooglePlayReviewManager::visitFields(engine::FieldVisitor& v) {
    v.visit("EnableInAppReview", EnableInAppReview);
}

void GooglePlayReviewManager::awake() {}

// Clearing the cached pointer makes the next Instance call search again instead of returning a
// destroyed object; another instance's entry is left alone.
void GooglePlayReviewManager::onDestroy() {
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.GooglePlayReviewManager_Instance == this)
        services.GooglePlayReviewManager_Instance = nullptr;
}

void GooglePlayReviewManager::log(const std::string& message) {
    serviceLog(world(), message);
}

void GooglePlayReviewManager::loadData() {
    if (EnableInAppReview) startRoutine(requestReviewFlow());
}

engine::Routine GooglePlayReviewManager::requestReviewFlow() {
    if (!EnableInAppReview) {
        log(kDisabled);
        co_return;
    }
    hasReviewManager = true;
    auto answer = std::make_shared<Answer>();
    engine::orNull(world().platform().review).prepare(answerInto(answer));
    // The frame's own `answer` keeps it alive; the predicate holds a plain
    // pointer, as a temporary in a co_await must be trivially destructible
    // for GCC 12 (it may destroy it twice).
    const Answer* waiting = answer.get();
    co_await engine::until([waiting] { return waiting->done; });
    if (!answer->ok)
        log("inAppReviewDialog Error While Loading.: " + answer->error);
    else
        hasReviewInfo = true;
}

// True means that the launch routine was started, not that the dialog appeared; that outcome is
// only logged and sent as an event.
bool GooglePlayReviewManager::ShowRateUsDialog() {
    if (!EnableInAppReview) {
        log(kDisabled);
        return false;
    }
    if (hasReviewManager && hasReviewInfo) {
        startRoutine(launchReviewFlow());
        return true;
    }
    log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown "
        "once.");
    return false;
}

engine::Routine GooglePlayReviewManager::launchReviewFlow() {
    if (!EnableInAppReview) {
        log(kDisabled);
        co_return;
    }
    log("inAppReviewDialog: Tyring to launch Review Dialog.");
    auto answer = std::make_shared<Answer>();
    // When launch returns false the Answer is completed by hand, since the wait below ends only
    // once done is set.
    if (!engine::orNull(world().platform().review).launch(answerInto(answer))) {
        answer->done = true;
        answer->error = "the review was not prepared";
    }
    // The frame's own `answer` keeps it alive; the predicate holds a plain
    // pointer, as a temporary in a co_await must be trivially destructible
    // for GCC 12 (it may destroy it twice).
    const Answer* waiting = answer.get();
    co_await engine::until([waiting] { return waiting->done; });
    if (!answer->ok) {
        log("inAppReviewDialog Error While Showing..: " + answer->error);
        if (Orvanta* facade = Orvanta::Instance(world())) facade->logEvent("inAppReviewDialogFailed");
    } else {
        log("inAppReviewDialog Showing");
        if (Orvanta* facade = Orvanta::Instance(world())) facade->logEvent("inAppReviewDialogShown");
    }
    hasReviewInfo = false;
}
