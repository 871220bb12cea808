#pragma once
// Dear ImGui on the game's window: the context, the SDL2 and OpenGL3 backends
// and the fonts. Keyboard and gamepad navigation are on so every button can be
// reached without a mouse. Nothing is written to disk (no ini file).
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;
struct ImGuiStyle;
struct ImGuiIO;

namespace engine {

class ImGuiLayer {
public:
    ImGuiLayer(); // out of line: the saved style's type is ImGui's own
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // The GL 3.3 context must be current. Fonts: DejaVu Sans from the system
    // font folders, ImGui's own font (with a logged message) when absent.
    bool init(SDL_Window* window, void* glContext, std::string& error);
    void shutdown();
    void processEvent(const SDL_Event& event);
    void newFrame();              // once a frame, before any ImGui drawing
    void render();                // draws ImGui's lists with GL; last, before the swap
    void setUiScale(float scale); // the player's setting; 1 = as at 1280x720, in any window size
    float uiScale() const { return uiScale_; }
    bool wantsMouse() const; // the pointer is over UI: do not start a stick drag
    bool wantsKeyboard() const;

private:
    void loadFonts(float scale); // scale: the player's, times the window's size against 1280 x 720

    bool initialised_ = false;
    float fontScale_ = 0.0f; // the scale the atlas was built for
    float lastScale_ = 1.0f;
    int stableFrames_ = 0;                  // frames the scale has not changed
    std::unique_ptr<ImGuiStyle> baseStyle_; // the style at scale 1
    bool sdlBackend_ = false;
    SDL_Window* window_ = nullptr;
    bool glBackend_ = false;
    float uiScale_ = 1.0f;
};

// What wantsMouse() and wantsKeyboard() read, from the current ImGui context
// alone: the pointer is on a button or a panel of the game's UI or on any
// other ImGui window (over the bare game it is not, though the game's buttons
// window covers the screen); keys go to a focused ImGui window other than the
// game's buttons, or to a text field.
bool uiWantsPointer();
bool uiWantsKeyboard();
// Enter (and the keypad's) presses the focused button as Space does: ImGui's
// keyboard navigation keeps Enter for text fields, and the game has none.
// Call after the platform backend's new frame, before ImGui's.
void enterActivatesButtons(ImGuiIO& io);

} // namespace engine
