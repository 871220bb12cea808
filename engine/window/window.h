#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, vsync
// when the driver gives it, and F11 for fullscreen on the desktop's mode.
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    const char* title = "Salon";
    glm::ivec2 size{1280, 720}; // in window points (pixels at 100 % desktop scale)
    bool fullscreen = false;
    bool vsync = true; // off for runs that want frames as fast as they come
};

// How swaps wait for the display.
enum class VSyncMode { Adaptive, On, Off };

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Initialises SDL's video, opens the window and makes its context current.
    // False with `error` naming the reason (SDL's own words) when there is no
    // display or no GL 3.3 core context.
    bool open(const WindowOptions& options, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // F11 and size changes; true when the event was the window's alone.
    bool handleEvent(const SDL_Event& event);

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    // Drawable size in pixels (larger than size() on high-DPI screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 size() const;

    VSyncMode vsync() const { return vsync_; }
    void swap();

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    // The window's place and size before it went fullscreen, to go back to.
    glm::ivec2 windowedAt_{0};
    glm::ivec2 windowedSize_{0};
    bool ownsVideo_ = false;
    VSyncMode vsync_ = VSyncMode::Off;
};

const char* vsyncModeName(VSyncMode mode);

} // namespace engine
