#pragma once
// A marker on customer objects; it has no behaviour.
#include "engine/core/component.h"

class CustomerMovement : public engine::Component {};
