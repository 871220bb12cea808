#include "game/customers/Chair_System.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/ui/image.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/LineMovement.h"
#include "game/economy/Currency_Info.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/unlocking/Lock_Area.h"

void Chair_System::visitFields(engine::FieldVisitor& v) {
    v.visit("ChairSystemid", ChairSystemid);
    v.visit("chairs_Sit_Pos", chairs_Sit_Pos);
    v.visit("currentChairLockArea", currentChairLockArea);
    v.visit("currencyInfo", currencyInfo);
    v.visit("TipPerPizza", TipPerPizza);
    v.visit("StackValue", StackValue);
    v.visit("ParentTransform", ParentTransform);
    v.visit("IsAutomatic", IsAutomatic);
    v.visit("TimeOfCutting", TimeOfCutting);
    v.visit("customer_Sitted", customer_Sitted);
    v.visit("isCustomer_Sitted", isCustomer_Sitted);
    v.visit("Garbage_Throw", Garbage_Throw);
    v.visit("Use_Kits", Use_Kits);
    v.visit("collector", collector);
    v.visit("IsServing", IsServing);
    v.visit("trash_Trigger", trash_Trigger);
    v.visit("Pos_of_service", Pos_of_service);
    v.visit("Pos_of_Garbage_Collector", Pos_of_Garbage_Collector);
    v.visit("Pos_of_ItemDrop", Pos_of_ItemDrop);
    v.visit("Standing_Outline", Standing_Outline);
    v.visit("Looking_Transform", Looking_Transform);
    v.visit("IsAssigned_For_Serving", IsAssigned_For_Serving);
    v.visit("IsAssigned_For_Filling", IsAssigned_For_Filling);
    v.visit("image_BG", image_BG);
    v.visit("Serving_Image_Filler", Serving_Image_Filler);
    v.visit("Garbage_Image", Garbage_Image);
    v.visit("Item_Needed_Image", Item_Needed_Image);
    v.visit("smokeParticle", smokeParticle);
    v.visit("audiosource", audiosource);
    v.visit("playerLookAtTransform", playerLookAtTransform);
    v.visit("CanVinbrate", CanVinbrate);
    v.visit("obj_to_shake", obj_to_shake);
}
