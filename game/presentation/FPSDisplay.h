#pragma once
// The frame-rate read-out: measured ten times a second, shown every frame as
// a whole number followed by " FPS".
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {
class Routine;
class Text;
} // namespace engine

class FPSDisplay : public engine::Component {
public:
    engine::Text* display_Text = nullptr;
    // Last measured frames per second.
    float count = 0.0f;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // Halves go to the even neighbour: 59.5 -> 60, 58.5 -> 58.
    static double RoundHalfToEven(double value);

private:
    engine::Routine measure();
};
