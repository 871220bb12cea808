/*
 * Runs the tutorial from one stored number, the current step. CheckTutorial() hides the panel and
 * pointer, reports progress, waits, then shows the step that the number names. start() begins the
 * first run; Checkpoint() ends a step by hiding its marker, raising the number and starting the
 * next run with the new step's delay. Once the number reaches the count of steps, the done flag is
 * stored with it and the next run goes to finish(), which opens up the salon. Progress lives in
 * the store alone, so a restart resumes at the stored step.
 */
#include "game/tutorial/FTUETutorial.h"

#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/EnvironmentSwitcher.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/presentation/DebugLog.h"
#include "game/tutorial/LookAtTransform.h"
#include "game/unlocking/AreasHandler.h"

namespace {

// A null object is skipped, so optional scene references need no check at the calls.
void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

} // namespace

void FTUETutorial::visitFields(engine::FieldVisitor& v) {
    v.visit("areasHandler", areasHandler);
    v.visit("TextDefiner", TextDefiner);
    v.visit("PlayerArrow", PlayerArrow);
    v.visit("DialogueText", DialogueText);
    v.visit("DataToActivateAfterFtue", DataToActivateAfterFtue);
    v.visit("tutorialData", tutorialData);
}

void FTUETutorial::start() {
    startRoutine(CheckTutorial(1.0f));
}

// Null for an index outside the list, including the one just past the end that the stored number
// reaches when the tutorial is over. The pointer leads into the vector, so it holds only while
// tutorialData is not resized.
const TutorialData* FTUETutorial::stepAt(int index) const {
    if (index < 0 || index >= static_cast<int>(tutorialData.size())) return nullptr;
    return &tutorialData[static_cast<size_t>(index)];
}

// With three steps, stageName(1, 0) is "1" followed by the first step's text, and stageName(4, 3)
// is just "4".
std::string FTUETutorial::stageName(int number, int step) const {
    const TutorialData* data = stepAt(step);
    return std::to_string(number) + (data ? data->DialogueText : std::string());
}

// A missing number counts as 0, so the first call stores 1. The check for the end is left to
// Checkpoint().
void FTUETutorial::IncreaseId() {
    engine::SaveStore& store = world().store();
    store.setInt(Tags::CurrentTutorial_No, store.getInt(Tags::CurrentTutorial_No, 0) + 1);
}

void FTUETutorial::Checkpoint() {
    engine::SaveStore& store = world().store();
    const int count = static_cast<int>(tutorialData.size());
    // Looked up before the number is raised; afterwards it would name the next step, and the
    // finished step's marker would stay shown.
    if (const TutorialData* step = stepAt(store.getInt(Tags::CurrentTutorial_No, 0)); step && step->Arrow)
        step->Arrow->setActive(false);
    int next = 0;
    {
        // The new step and the end of the tutorial are stored together.
        auto batch = store.batch();
        IncreaseId();
        next = store.getInt(Tags::CurrentTutorial_No, 0);
        // With 5 steps, numbered 0 to 4, the checkpoint of step 4 makes next 5 and ends the
        // tutorial.
        if (next >= count) store.setInt(Tags::TutorialDone, 1);
    }
    // Stays 0 past the last step, where CheckTutorial() finishes before it reaches its wait.
    float delay = 0.0f;
    if (const TutorialData* step = stepAt(next)) {
        if (debugLogEnabled())
            logDebug("value of tutorial gap is " + std::to_string(step->dealyBetweenNextStep));
        delay = static_cast<float>(step->dealyBetweenNextStep);
    }
    startRoutine(CheckTutorial(delay));
}

engine::Routine FTUETutorial::CheckTutorial(float startDelay) {
    engine::SaveStore& store = world().store();
    // Hidden before the wait, so the previous step's panel and pointer do not linger through the
    // delay.
    setShown(TextDefiner, false);
    showPlayerArrow(false);

    if (store.getInt(Tags::TutorialDone, 0) != 0) {
        finish();
        co_return;
    }

    const int n = store.getInt(Tags::CurrentTutorial_No, 0);
    // The first step has no earlier one to complete, so only starts are sent. At n = 2, step 1 is
    // completed as "2" plus its text, then step 2 is started as "3" plus its text.
    if (n <= 0) {
        ByteBrewProgressionEvent(true, "Tutorial-", stageName(n + 1, n));
        ByteBrewProgressionEvent(true, "TutorialLevel", std::to_string(n + 1));
    } else {
        ByteBrewProgressionEvent(false, "Tutorial-", stageName(n, n - 1));
        ByteBrewProgressionEvent(true, "Tutorial-", stageName(n + 1, n));
        ByteBrewProgressionEvent(false, "TutorialLevel", std::to_string(n));
        ByteBrewProgressionEvent(true, "TutorialLevel-", std::to_string(n + 1));
    }

    co_await engine::wait(startDelay);

    // The step current now: a later checkpoint may have moved on meanwhile.
    const int current = store.getInt(Tags::CurrentTutorial_No, 0);
    setShown(TextDefiner, true);
    showPlayerArrow(true);
    const TutorialData* step = stepAt(current);
    if (!step) {
        refs_.once(*this, "FTUETutorial.tutorialData",
                   "FTUETutorial.tutorialData has " + std::to_string(tutorialData.size()) +
                       " steps but \"CurrentTutorial_No\" is " + std::to_string(current) +
                       "; nothing to show");
        co_return;
    }
    if (DialogueText)
        DialogueText->setText(step->DialogueText);
    else
        refs_.warn(*this, "FTUETutorial.DialogueText", "the step text is not shown");
    setShown(step->ObjToOn, true);
    // The marker is also the place the player's pointer aims at.
    if (step->Arrow) {
        step->Arrow->setActive(true);
        pointPlayerArrowAt(step->Arrow->transform());
    }
}

// Also runs at each later start once the tutorial is done. Every action here sets a state rather
// than toggling it, so a repeat does not undo the one before. OnOff_Triggers() needs the done flag
// to be 1, which Checkpoint() stores before it starts the run that ends here.
void FTUETutorial::finish() {
    setShown(TextDefiner, false);
    showPlayerArrow(false);
    if (areasHandler)
        areasHandler->OnOff_Triggers();
    else
        engine::logWarning(gameObject().path() +
                           ": FTUETutorial.areasHandler is not set; no lock area is revealed");
    for (engine::GameObject* object : DataToActivateAfterFtue)
        setShown(object, true);
    EnvironmentSwitcher* switcher =
        Salon::get(*this, &GameManager::environmentSwitcher, "environmentSwitcher");
    if (switcher && switcher->env_Btn)
        switcher->env_Btn->gameObject().setActive(true);
    else if (switcher)
        engine::logWarning(
            gameObject().path() +
            ": GameManager.environmentSwitcher.env_Btn is not set; the salon switch button stays hidden");
}

// Switches the pointer's own object; LookAtTransform switches its separate arrow object by
// distance.
void FTUETutorial::showPlayerArrow(bool shown) {
    if (PlayerArrow) PlayerArrow->gameObject().setActive(shown);
}

// Told only when a step has a place to point at, so steps without markers stay quiet.
void FTUETutorial::pointPlayerArrowAt(engine::Transform& target) {
    if (PlayerArrow) {
        PlayerArrow->Current_Task = &target;
    } else {
        refs_.warn(*this, "FTUETutorial.PlayerArrow", "no pointer at the player leads to the steps");
    }
}

// Callers pass temporary strings as Stage, so the view is valid only until this call returns.
void FTUETutorial::ByteBrewProgressionEvent(bool StartEvent, std::string_view Environment,
                                            std::string_view Stage) {
    // Straight to the second analytics service: no readiness check on the game's side.
    engine::GameAnalytics* byteBrew = world().platform().gameAnalytics;
    if (!byteBrew) return;
    byteBrew->newProgressionEvent(StartEvent ? engine::ProgressionType::Started
                                             : engine::ProgressionType::Completed,
                                  Environment, Stage);
}
