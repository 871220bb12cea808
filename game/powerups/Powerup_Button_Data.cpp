/*
 * Connects the panel's two buttons to whichever pad powerUp currently refers to. The listeners
 * live only while the component is enabled, and a click with no living pad behind it does nothing.
 */
#include "game/powerups/Powerup_Button_Data.h"

#include "engine/core/field_visitor.h"
#include "engine/ui/button.h"
#include "game/powerups/PowerUp.h"

void Powerup_Button_Data::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("VideoButton", VideoButton);
    v.visitRequired("CloseButton", CloseButton);
    v.visit("RewardedType", RewardedType);
}

void Powerup_Button_Data::onEnable() {
    if (VideoButton) VideoButton->onClick.add(this, &Powerup_Button_Data::onVideo);
    if (CloseButton) CloseButton->onClick.add(this, &Powerup_Button_Data::Deactive_Panel);
}

// Removes exactly the pairs onEnable added, so showing the panel again does not make one click
// count twice.
void Powerup_Button_Data::onDisable() {
    if (VideoButton) VideoButton->onClick.remove(this, &Powerup_Button_Data::onVideo);
    if (CloseButton) CloseButton->onClick.remove(this, &Powerup_Button_Data::Deactive_Panel);
}

void Powerup_Button_Data::onVideo() {
    show_Reward(RewardedType);
}

void Powerup_Button_Data::show_Reward(std::string_view type) {
    if (PowerUp* pad = powerUp.get()) pad->Show_Ad_to_Power(type);
}

void Powerup_Button_Data::Deactive_Panel() {
    if (PowerUp* pad = powerUp.get()) pad->Deactive_panel();
}
