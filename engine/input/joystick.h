#pragma once
// The stick the player walks with: horizontal and vertical, each in [-1, 1].
//
// Game code reads a Joystick component (a scene field, like any reference).
// Its value is written once a frame, in the frame's input phase, by a
// JoystickInput system sampling a JoystickSource: the window's keyboard, mouse
// and gamepad, or a script headless. So every reader sees the same value for
// the whole frame.
#include <deque>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/time.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"

namespace engine {

class Joystick : public Component {
public:
    // Deflections shorter than this read as zero (a resting thumb).
    float deadZone = 0.0f;

    void visitFields(FieldVisitor& v) override { v.visit("deadZone", deadZone); }

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    glm::vec2 value() const { return value_; }

    // Each axis clamped to [-1, 1], then the dead zone applied.
    void setValue(glm::vec2 value);

private:
    glm::vec2 value_{0.0f};
};

// Where stick values come from; the window implements one over its devices.
class JoystickSource {
public:
    virtual ~JoystickSource() = default;
    // The stick for the frame about to run; `time` is the clock before the
    // frame advances it.
    virtual glm::vec2 sample(const Time& time) = 0;
};

// Headless input: a held value, and a queue of timed segments played back to
// back on the world's unscaled clock, as a player would hold the stick.
class ScriptedJoystick final : public JoystickSource {
public:
    struct Segment {
        float horizontal = 0.0f;
        float vertical = 0.0f;
        double seconds = 0.0;
    };

    // Held whenever no segment runs (0, 0 at first).
    void set(float horizontal, float vertical) { held_ = {horizontal, vertical}; }
    // Runs after the segments queued before it; the first one starts at the
    // next sample. A segment of s seconds covers the frames that start within
    // s seconds of its own start: 1.5 s at 60 frames a second is 90 frames.
    void push(float horizontal, float vertical, double seconds);
    void push(const Segment& segment) { push(segment.horizontal, segment.vertical, segment.seconds); }
    void clearSegments();
    // Whether segments remain (counting the one running).
    bool busy() const { return !segments_.empty(); }

    glm::vec2 sample(const Time& time) override;

private:
    std::deque<Segment> segments_;
    double segmentStart_ = 0.0;
    bool started_ = false; // segments_.front() has begun at segmentStart_
    glm::vec2 held_{0.0f};
};

// Told each frame's sample as the game gets it (a session being recorded).
class JoystickTap {
public:
    virtual ~JoystickTap() = default;
    virtual void sampled(glm::vec2 value) = 0;
};

// Samples the source once per frame and writes every bound joystick.
class JoystickInput final : public FrameSystem {
public:
    explicit JoystickInput(JoystickSource* source = nullptr) : source_(source) {}

    void setSource(JoystickSource* source) { source_ = source; }
    JoystickSource* source() const { return source_; }
    // Null: nobody listens.
    void setTap(JoystickTap* tap) { tap_ = tap; }

    // Destroyed joysticks drop out by themselves.
    void bind(Joystick& joystick);
    void unbind(Joystick& joystick);
    // Binds every Joystick in the world's scene, active or not.
    void bindAll(World& world);

    // This frame's sample; (0, 0) without a source.
    glm::vec2 current() const { return current_; }

    SystemOrder order() const override { return SystemOrder::Devices; }
    void frameInput(World& world) override;

private:
    JoystickSource* source_;
    JoystickTap* tap_ = nullptr;
    std::vector<WeakRef<Joystick>> bound_; // joysticks go with their scene
    glm::vec2 current_{0.0f};
};

} // namespace engine
