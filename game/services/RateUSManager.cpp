/*
 * Runs the star dialog: onRateClicked fills the stars and turns the button's label to "Submit",
 * and closeButtonPressed hides the dialog and reports the rating. The label doubles as the state
 * that tells a submit from a dismissal.
 */
#include "game/services/RateUSManager.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/Orvanta.h"

namespace {

constexpr const char* kNotNow = "Not Now";
constexpr const char* kSubmit = "Submit";

} // namespace

void RateUSManager::visitFields(engine::FieldVisitor& v) {
    v.visit("filledStars", filledStars);
    v.visit("NotNowButtonTxt", NotNowButtonTxt);
    v.visit("NotNowBtn", NotNowBtn);
    v.visit("parentObj", parentObj);
}

void RateUSManager::onEnable() {
    for (engine::GameObject* star : filledStars)
        if (star) star->setActive(false);
    if (NotNowBtn) NotNowBtn->onClick.add(this, &RateUSManager::closeButtonPressed);
    if (NotNowButtonTxt) NotNowButtonTxt->setText(kNotNow);
}

void RateUSManager::onDisable() {
    // Each opening adds the handler again, so without this a reopened dialog could react twice to
    // one press.
    if (NotNowBtn) NotNowBtn->onClick.clear();
}

void RateUSManager::onRateClicked(int index) {
    mIndex = index;
    // The index counts stars from 1: a value of 3 fills slots 0, 1 and 2 and empties the rest.
    for (size_t i = 0; i < filledStars.size(); ++i)
        if (filledStars[i]) filledStars[i]->setActive(static_cast<int>(i) < index);
    if (NotNowButtonTxt) NotNowButtonTxt->setText(kSubmit);
}

void RateUSManager::closeButtonPressed() {
    gameObject().setActive(false);
    if (parentObj) parentObj->setActive(false);
    // The label reads "Submit" only after a star was clicked, so mIndex is fresh below this line.
    if (!NotNowButtonTxt || NotNowButtonTxt->text != kSubmit) return;
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) return;
    facade->logEvent("UserRatedInGame");
    facade->setUserReviewValue(1);
    // Four or five stars lead on to the store review; three or fewer are only logged.
    if (mIndex >= 4) {
        facade->openReviewDialogByGoogle();
        facade->logEvent("GoodRatingGiven");
    } else {
        facade->logEvent("BadRatingGiven");
    }
}
