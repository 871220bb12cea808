#pragma once
// A marker; no fields and no behaviour.
#include "engine/core/component.h"

class Counter : public engine::Component {};
