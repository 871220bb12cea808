#include "game/tutorial/FirstTimeHook.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/CurrentEnvironment.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/KeyText.h"
#include "game/core/Tags.h"
#include "game/services/CustomAnaltyics.h"
#include "game/tutorial/FTUETutorial.h"

namespace {

void logNoTutorial(std::string_view key) {
    Environment_Manager* env = CurrentEnvironment();
    std::string where = env ? env->gameObject().path() + ": Environment_Manager.fTUETutorial is not set"
                            : std::string("no salon is current (GameManager.current_Environment_Manager)");
    engine::logError("first-time action \"" + std::string(key) + "\": " + where +
                     "; the tutorial did not advance");
}

} // namespace

FTUETutorial* FirstTimeHook::CurrentTutorial() {
    Environment_Manager* env = CurrentEnvironment();
    return env ? env->fTUETutorial : nullptr;
}

void FirstTimeHook::SendWithStep(engine::World& world, std::string_view eventName) {
    CustomAnaltyics* analytics = CustomAnaltyics::instance;
    if (!analytics) return;
    KeyText name(eventName);
    name.add(world.store().getInt(Tags::CurrentTutorial_No, 0));
    analytics->CustomEvent(name);
}

bool FirstTimeHook::Fire(engine::World& world, std::string_view key, std::string_view eventName,
                         EventForm form) {
    engine::SaveStore& store = world.store();
    if (store.getInt(Tags::TutorialDone, 0) != 0 || store.getInt(key, 0) == 1) return false;
    {
        // The key and the step it completes are stored together.
        auto batch = store.batch();
        store.setInt(key, 1);
        if (FTUETutorial* tutorial = CurrentTutorial())
            tutorial->Checkpoint();
        else
            logNoTutorial(key);
    }
    if (form == EventForm::WithStep)
        SendWithStep(world, eventName);
    else if (CustomAnaltyics::instance)
        CustomAnaltyics::instance->CustomEvent(eventName);
    return true;
}
