#pragma once
// Calls what the scene hooked up when its object is shown and hidden.
#include "engine/core/callback_list.h"
#include "engine/core/component.h"

class EnableEvents : public engine::Component {
public:
    engine::CallbackList<> enable;
    engine::CallbackList<> Disable;

    void onEnable() override { enable.raise(); }
    void onDisable() override { Disable.raise(); }
};
