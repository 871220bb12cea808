/*
 * Gathers keyboard, pointer and gamepad input into one movement stick and a pause flag. Events
 * passed to handleEvent update the current drag, the pause flag and a stamp per device. sample
 * then reads the keys and the pad directly, takes the pointer stick from the stored drag, and uses
 * the stamps to choose between them. Pads count only after open has succeeded, while keys and
 * drags do not depend on it. The three free functions at the top do the shaping and keep no state.
 */
#include "engine/window/window_input.h"

#include <cmath>

#include <SDL.h>
#include <glm/geometric.hpp>

namespace engine {

glm::vec2 keyStick(bool up, bool down, bool left, bool right) {
    // Opposite keys cancel to 0. Up and right together give (1, 1), of length about 1.41, which is
    // scaled to about (0.71, 0.71) so that diagonals are no faster.
    glm::vec2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

glm::vec2 dragStick(glm::vec2 origin, glm::vec2 pointer, float radius) {
    // Guards the division below.
    if (radius <= 0.0f) return glm::vec2{0.0f};
    // With a radius of 80, a pointer 40 points above the origin gives (0, -0.5), and the flip
    // makes it (0, 0.5).
    glm::vec2 v = (pointer - origin) / radius;
    v.y = -v.y; // screen y runs down, the stick's up
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

glm::vec2 padStick(int rawX, int rawY, float deadZone) {
    glm::vec2 v{static_cast<float>(rawX) / 32767.0f, -static_cast<float>(rawY) / 32767.0f};
    const float length = glm::length(v);
    // Returning here also keeps a centred stick, of length 0, out of the division by length below.
    if (length <= deadZone) return glm::vec2{0.0f};
    // With a dead zone of 0.2, a deflection of 0.6 becomes 0.4 / 0.8 = 0.5, so the stick rises
    // smoothly from 0. The cap is needed because corners, and a raw -32768, reach past length 1.
    const float scaled = std::fmin((length - deadZone) / (1.0f - deadZone), 1.0f);
    return v / length * scaled;
}

WindowInput::~WindowInput() {
    close();
}

bool WindowInput::open() {
    if (opened_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    opened_ = true;
    openFirstController();
    return true;
}

void WindowInput::close() {
    // The pad is closed before its subsystem quits, and opened_ pairs that quit with a successful
    // init. A second call, such as the destructor's, finds nothing left to do.
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    opened_ = false;
}

void WindowInput::openFirstController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            controller_ = pad;
            // The loop index is only a position in the current device list. Later events name the
            // pad by its instance id, so that is what is kept.
            controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            return;
        }
    }
}

namespace {

bool isMoveKey(SDL_Scancode key) {
    switch (key) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
        return true;
    default:
        return false;
    }
}

} // namespace

void WindowInput::handleEvent(const SDL_Event& e, bool uiWantsMouse, bool uiWantsKeyboard) {
    // Stored on every event because keyboardStick runs later, from sample, without access to the
    // UI's answer.
    keysBlocked_ = uiWantsKeyboard;
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        // Esc is tested before uiWantsKeyboard, so it asks for the pause even while a text field
        // has the keyboard.
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
            pauseRequested_ = true;
        else if (!uiWantsKeyboard && isMoveKey(e.key.keysym.scancode))
            touch(Device::Keyboard);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events too; their mouse copies are skipped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || uiWantsMouse) break;
        startDrag(kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        moveDrag(kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        // uiWantsMouse is not asked here: a drag begun outside the UI must still end when released
        // over a panel.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        endDrag(kMousePointer);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are shares of the window; the drag lives in points.
        int w = 0, h = 0;
        if (SDL_Window* window = SDL_GetMouseFocus())
            SDL_GetWindowSize(window, &w, &h);
        else if (SDL_Window* keyed = SDL_GetKeyboardFocus())
            SDL_GetWindowSize(keyed, &w, &h);
        const glm::vec2 at{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
        // Adding one keeps finger id 0 apart from the mouse, which is pointer 0.
        const int64_t pointer = static_cast<int64_t>(e.tfinger.fingerId) + 1;
        if (e.type == SDL_FINGERDOWN && !uiWantsMouse)
            startDrag(pointer, at);
        else if (e.type == SDL_FINGERMOTION)
            moveDrag(pointer, at);
        else if (e.type == SDL_FINGERUP)
            endDrag(pointer);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (!controller_) openFirstController();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && e.cdevice.which == controllerId_) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            controllerId_ = -1;
            // Cleared so that the first push on a replacement pad counts as a new touch.
            gamepadHeld_ = false;
            openFirstController();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.which == controllerId_ && e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            pauseRequested_ = true;
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which != controllerId_) break;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            const bool held = gamepadStick() != glm::vec2{0.0f};
            // Only the change from rest to held stamps the pad. Otherwise the stream of axis
            // events from a held stick would keep taking control back from a key pressed later.
            if (held && !gamepadHeld_) touch(Device::Gamepad);
            gamepadHeld_ = held;
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release();
        break;
    default:
        break;
    }
}

void WindowInput::startDrag(int64_t pointer, glm::vec2 at) {
    if (drag_.active) return; // one drag at a time; a second finger does nothing
    drag_.active = true;
    drag_.origin = at;
    drag_.knob = at;
    // The radius is fixed when the drag starts, so a later setUiScale affects only the next drag.
    // A scale of 1.5 gives 120 points.
    drag_.radius = kDragRadius * uiScale_;
    dragPointer_ = pointer;
    touch(Device::Pointer);
}

void WindowInput::moveDrag(int64_t pointer, glm::vec2 at) {
    if (!drag_.active || pointer != dragPointer_) return;
    const glm::vec2 offset = at - drag_.origin;
    const float length = glm::length(offset);
    // Beyond the radius the knob stays on the circle in the pointer's direction: with a radius of
    // 80, an offset of (120, 160) has length 200 and becomes (48, 64). The origin does not move.
    drag_.knob = length > drag_.radius ? drag_.origin + offset / length * drag_.radius : at;
}

void WindowInput::endDrag(int64_t pointer) {
    if (!drag_.active || pointer != dragPointer_) return;
    drag_.active = false;
    dragPointer_ = -1;
}

glm::vec2 WindowInput::keyboardStick() const {
    if (keysBlocked_) return glm::vec2{0.0f};
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (!keys) return glm::vec2{0.0f};
    return keyStick(
        keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP], keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN],
        keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT], keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]);
}

glm::vec2 WindowInput::pointerStick() const {
    if (!drag_.active) return glm::vec2{0.0f};
    return dragStick(drag_.origin, drag_.knob, drag_.radius);
}

glm::vec2 WindowInput::gamepadStick() const {
    if (!controller_) return glm::vec2{0.0f};
    return padStick(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX),
                    SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY), kGamepadDeadZone);
}

glm::vec2 WindowInput::sample(const Time&) {
    // The order must match the Device enum, since the same index reads stamp_.
    const glm::vec2 sticks[4] = {glm::vec2{0.0f}, keyboardStick(), pointerStick(), gamepadStick()};
    // The newest device that is held; an older one takes over when it lets go.
    int best = 0;
    // With stamps of 3 for the keyboard and 5 for the gamepad, the gamepad wins while both are
    // held, and the keyboard returns once the pad rests. The best == 0 test lets a held device win
    // even if it was never stamped.
    for (int d = 1; d < 4; ++d)
        if (sticks[d] != glm::vec2{0.0f} && (best == 0 || stamp_[d] > stamp_[best])) best = d;
    return sticks[best];
}

bool WindowInput::takePauseRequest() {
    // Reading clears the flag, so several presses before one call count as a single request.
    const bool asked = pauseRequested_;
    pauseRequested_ = false;
    return asked;
}

void WindowInput::release() {
    drag_.active = false;
    dragPointer_ = -1;
    // A stick still pushed at its next axis event is then stamped as newly touched.
    gamepadHeld_ = false;
}

} // namespace engine
