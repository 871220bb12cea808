/*
 * Lets an action advance the tutorial once and report itself. Fire() tests the done flag and the
 * action's key, stores the key and runs the salon's checkpoint in one batch, then sends the event.
 */
#include "game/tutorial/FirstTimeHook.h"

#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/Environment_Manager.h"
#include "game/core/KeyText.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/services/CustomAnaltyics.h"
#include "game/tutorial/FTUETutorial.h"

void FirstTimeHook::SendWithStep(const engine::Component& asker, std::string_view eventName) {
    CustomAnaltyics* analytics = CustomAnaltyics::instance(asker.world());
    if (!analytics) return;
    KeyText name(eventName);
    name.add(asker.world().store().getInt(Tags::CurrentTutorial_No, 0));
    analytics->CustomEvent(name);
}

bool FirstTimeHook::Fire(const engine::Component& asker, std::string_view key, std::string_view eventName,
                         EventForm form) {
    engine::SaveStore& store = asker.world().store();
    if (store.getInt(Tags::TutorialDone, 0) != 0 || store.getInt(key, 0) == 1) return false;
    {
        // The key and the step it completes are stored together.
        auto batch = store.batch();
        store.setInt(key, 1);
        // Without a tutorial the key stays stored, so this action does not fire again.
        if (FTUETutorial* tutorial = Salon::get(asker, &Environment_Manager::fTUETutorial, "fTUETutorial"))
            tutorial->Checkpoint();
    }
    // The checkpoint has already raised the number: an action that completes step 3 sends its name
    // followed by 4.
    if (form == EventForm::WithStep)
        SendWithStep(asker, eventName);
    else if (CustomAnaltyics* analytics = CustomAnaltyics::instance(asker.world()))
        analytics->CustomEvent(eventName);
    return true;
}
