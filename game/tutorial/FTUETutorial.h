#pragma once
// The first-time tutorial of a salon: shows one step at a time and moves on at
// each checkpoint that a first-time action calls. Progress is stored.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class GameObject;
class Text;
class Transform;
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
    // Presents the stored step after a 1 s pause (or ends at once when done).
    void start() override;

    void Checkpoint();
    void IncreaseId();
    engine::Routine CheckTutorial(float startDelay);
    // A progression event ("Started" or "Completed") to the analytics service.
    void ByteBrewProgressionEvent(bool StartEvent, std::string_view Environment, std::string_view Stage);

private:
    const TutorialData* stepAt(int index) const;
    // number in decimal followed by the step's text ("" past the last step).
    std::string stageName(int number, int step) const;
    // The tutorial-over branch: reveals the salon and the switch button.
    void finish();
    void showPlayerArrow(bool shown);
    void pointPlayerArrowAt(engine::Transform& target);

    ReferenceCheck refs_;
};
