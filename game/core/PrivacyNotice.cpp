/*
 * Forwards the clicks of three buttons to the scene loader. Listeners are added when the component
 * is enabled and removed when it is disabled, and each click method passes straight on to shifter.
 */
#include "game/core/PrivacyNotice.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/core/SceneShifter.h"

void PrivacyNotice::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("shifter", shifter);
    v.visitRequired("acceptButton", acceptButton);
    v.visitRequired("privacyPolicyButton", privacyPolicyButton);
    v.visitRequired("quitButton", quitButton);
}

void PrivacyNotice::onEnable() {
    if (acceptButton) acceptButton->onClick.add(this, &PrivacyNotice::accept);
    if (privacyPolicyButton) privacyPolicyButton->onClick.add(this, &PrivacyNotice::privacyPolicy);
    if (quitButton) quitButton->onClick.add(this, &PrivacyNotice::quit);
}

// Each remove names the same object and method as its add in onEnable, so the two lists must
// change together.
void PrivacyNotice::onDisable() {
    if (acceptButton) acceptButton->onClick.remove(this, &PrivacyNotice::accept);
    if (privacyPolicyButton) privacyPolicyButton->onClick.remove(this, &PrivacyNotice::privacyPolicy);
    if (quitButton) quitButton->onClick.remove(this, &PrivacyNotice::quit);
}

void PrivacyNotice::accept() {
    // The notice has done its part; the loading view takes its place.
    gameObject().setActive(false);
    // Accept stores the answer and starts the delayed load.
    if (shifter) shifter->Accept();
}

void PrivacyNotice::privacyPolicy() {
    if (shifter) shifter->PrivacyPolicy();
}

void PrivacyNotice::quit() {
    if (shifter) shifter->Quit();
}
