#pragma once
// The player's stick from the window's devices: WASD or the arrows, a drag
// with the left mouse button or a finger (the stick is centred where the press
// began), and a gamepad's left stick. The device the player touched last wins
// while it is held. Esc and the gamepad's Start ask for the pause menu.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/joystick.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {

class WindowInput final : public JoystickSource {
public:
    // The drag radius at UI scale 1, in window points.
    static constexpr float kDragRadius = 80.0f;
    // Gamepad deflections below this share of full travel read as rest.
    static constexpr float kGamepadDeadZone = 0.2f;

    WindowInput() = default;
    ~WindowInput() override;
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Starts SDL's gamepad support and opens the first pad plugged in. False
    // (nothing else lost: keyboard and mouse still work) when SDL refuses.
    bool open();
    void close();

    // Every SDL event of the frame, after the UI has seen it. A press the UI
    // wants (over a panel) starts no drag.
    void handleEvent(const SDL_Event& event, bool uiWantsMouse, bool uiWantsKeyboard);

    glm::vec2 sample(const Time& time) override;

    // True once per Esc / Start press.
    bool takePauseRequest();
    // Lets go of every key, drag and stick (the window lost focus, a menu opened).
    void release();

    void setUiScale(float scale) { uiScale_ = scale; }

    // The drag in window points, y down, for drawing the on-screen stick.
    struct Drag {
        bool active = false;
        glm::vec2 origin{0.0f};
        glm::vec2 knob{0.0f}; // the pointer, held within the radius
        float radius = kDragRadius;
    };
    const Drag& drag() const { return drag_; }

    // The pad in use, for rumble; null without one.
    SDL_GameController* activeController() const { return controller_; }

private:
    enum class Device { None, Keyboard, Pointer, Gamepad };
    // Pointer ids: the mouse, or a finger's id plus one.
    static constexpr int64_t kMousePointer = 0;

    glm::vec2 keyboardStick() const;
    glm::vec2 pointerStick() const;
    glm::vec2 gamepadStick() const;
    void startDrag(int64_t pointer, glm::vec2 at);
    void moveDrag(int64_t pointer, glm::vec2 at);
    void endDrag(int64_t pointer);
    void openFirstController();
    void touch(Device device) { stamp_[static_cast<int>(device)] = ++clock_; }

    bool opened_ = false;
    SDL_GameController* controller_ = nullptr;
    int32_t controllerId_ = -1; // SDL's instance id
    bool keysBlocked_ = false;  // the UI takes the keyboard (a text field)
    Drag drag_;
    int64_t dragPointer_ = -1;
    float uiScale_ = 1.0f;
    bool pauseRequested_ = false;
    bool gamepadHeld_ = false;
    uint64_t clock_ = 0;
    uint64_t stamp_[4] = {0, 0, 0, 0}; // when each device was last put to use
};

// A stick from one device's raw pieces, for the tests of the shaping.
// Keys: -1, 0 or 1 per axis, diagonals brought to length 1.
glm::vec2 keyStick(bool up, bool down, bool left, bool right);
// A drag from `origin` to `pointer` (y down) with the given radius; y up out.
glm::vec2 dragStick(glm::vec2 origin, glm::vec2 pointer, float radius);
// A raw gamepad axis pair (-32768..32767, y down) with a radial dead zone,
// rescaled so the edge of the dead zone reads as 0.
glm::vec2 padStick(int rawX, int rawY, float deadZone);

} // namespace engine
