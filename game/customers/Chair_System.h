#pragma once
// A service chair: takes the seated customer and runs its service by itself
// (automatic) or while a server stands on its spot with a supply item in store.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Transform;
} // namespace engine
namespace Currency {
class Currency_Info;
}
class Lock_Area;
class Chair_Positions;
class LineMovement;
class Chair_Storege_Collector;
class TrashPickupTrigger;

class Chair_System : public engine::Component {
public:
    // The chair's kind.
    int ChairSystemid = 0;
    std::vector<Chair_Positions*> chairs_Sit_Pos;
    // Set by the area handler when the area's item carries this chair.
    Lock_Area* currentChairLockArea = nullptr;
    // Where tips land.
    Currency::Currency_Info* currencyInfo = nullptr;
    int TipPerPizza = 0;
    float StackValue = 0.0f;
    engine::Transform* ParentTransform = nullptr;
    bool IsAutomatic = false;
    // Service time in seconds; the player takes half of it.
    float TimeOfCutting = 5.0f;
    LineMovement* customer_Sitted = nullptr;
    bool isCustomer_Sitted = false;
    bool Garbage_Throw = true;
    bool Use_Kits = true;
    // The supply store; may be missing on automatic chairs.
    Chair_Storege_Collector* collector = nullptr;
    bool IsServing = false;
    TrashPickupTrigger* trash_Trigger = nullptr;
    engine::Transform* Pos_of_service = nullptr;
    engine::Transform* Pos_of_Garbage_Collector = nullptr;
    engine::Transform* Pos_of_ItemDrop = nullptr;
    // Outline of the service spot; green while serving.
    engine::GameObject* Standing_Outline = nullptr;
    engine::Transform* Looking_Transform = nullptr;
    bool IsAssigned_For_Serving = false;
    bool IsAssigned_For_Filling = false;
    engine::GameObject* image_BG = nullptr;
    engine::Image* Serving_Image_Filler = nullptr;
    engine::Image* Garbage_Image = nullptr;
    engine::Image* Item_Needed_Image = nullptr;
    engine::GameObject* smokeParticle = nullptr;
    engine::AudioSource* audiosource = nullptr;
    engine::Transform* playerLookAtTransform = nullptr;
    bool CanVinbrate = false;
    engine::GameObject* obj_to_shake = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;

    void CustomerSitted();
    void ServiceDone();
    engine::Routine Give_Service();
    void ACTIVATE_Item_Image(bool Activate);
    void ACTIVATE_Garbage_Image(bool Activate);
    void Green_Color();
    void White_Color();
    void particle_Sound();
    void particle_Sound_Stop();
    void vibrateit(bool play);
    void FTUE_();
    void FTUE_Cutting_Done();
    // Also forgets the seated customer and the work on the chair, since the
    // salon's reset sends customers back to the pool without getting up.
    void ResetData();

private:
    // No store (an automatic chair) counts as empty.
    bool storeIsEmpty() const;

    ReferenceCheck refs_;
};
