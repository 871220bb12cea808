#pragma once
// A short burst of a cash note when it appears: out to a random offset, then
// back home.
#include "engine/core/component.h"

class CurrencyAnimation : public engine::Component {
public:
    void onEnable() override;
};
