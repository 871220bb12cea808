#include "game/tutorial/FTUETutorial.h"

#include "engine/core/field_visitor.h"
#include "engine/ui/text.h"
#include "game/unlocking/AreasHandler.h"

void FTUETutorial::visitFields(engine::FieldVisitor& v) {
    v.visit("areasHandler", areasHandler);
    v.visit("TextDefiner", TextDefiner);
    // PlayerArrow joins once the player arrow's component exists.
    v.visit("DialogueText", DialogueText);
    v.visit("DataToActivateAfterFtue", DataToActivateAfterFtue);
    v.visit("tutorialData", tutorialData);
}
