#pragma once
// On an upgrade panel: each time the panel shows, its rows are refreshed and
// the not-enough-cash notice is hidden.
#include "engine/core/component.h"

class Player_Employ_Data_Assign_On_enable : public engine::Component {
public:
    // Which manager it refreshes: the player's or the staff's.
    bool isplayer_Upgrades = true;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
};
