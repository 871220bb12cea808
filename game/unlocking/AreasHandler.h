#pragma once
// The lock areas of one salon in reveal order: shows what is bought, and after
// the tutorial reveals the next unbought area.
#include <vector>

#include "engine/core/component.h"

class Lock_Area;

class AreasHandler : public engine::Component {
  public:
    std::vector<Lock_Area*> lockAreas;

    void visitFields(engine::FieldVisitor& v) override;

    void CheckAvailablity();
    void OnOff_Triggers();
};
