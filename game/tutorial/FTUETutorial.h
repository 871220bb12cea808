#pragma once
// The first-time tutorial of a salon: shows one step at a time and moves on at
// each checkpoint that a first-time action calls. Progress is stored.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine
class AreasHandler;
class LookAtTransform;

class FTUETutorial : public engine::Component {
  public:
    AreasHandler* areasHandler = nullptr;
    // The dialogue panel.
    engine::GameObject* TextDefiner = nullptr;
    // The pointer at the player.
    LookAtTransform* PlayerArrow = nullptr;
    engine::Text* DialogueText = nullptr;
    std::vector<engine::GameObject*> DataToActivateAfterFtue;
    std::vector<TutorialData> tutorialData;

    void visitFields(engine::FieldVisitor& v) override;

    void Checkpoint();
    void IncreaseId();
    engine::Routine CheckTutorial(float startDelay);
    void ByteBrewProgressionEvent(bool StartEvent, std::string_view Environment, std::string_view Stage);
};
