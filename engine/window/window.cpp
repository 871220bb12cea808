#include "engine/window/window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// SDL falls back to drivers that show nothing when no display is there; a
// player asks for them by name (SDL_VIDEODRIVER) or not at all.
bool showsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Wayland's client library prints its own error lines when it looks for a
// compositor without XDG_RUNTIME_DIR, and none can be reached then anyway.
bool waylandReachable() {
    return isSet("XDG_RUNTIME_DIR");
}

// Why the usual display drivers failed, in SDL's words.
std::string whyNoDisplay() {
    std::string why;
    if (!waylandReachable()) why = "wayland: XDG_RUNTIME_DIR is not set";
    for (const char* driver : {"x11", "wayland"}) {
        if (std::strcmp(driver, "wayland") == 0 && !waylandReachable()) continue;
        if (SDL_VideoInit(driver) == 0) {
            SDL_VideoQuit();
            continue;
        }
        why += std::string(why.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    if (why.empty()) why = "SDL found no display driver";
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        why += " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return why;
}

} // namespace

Window::~Window() {
    close();
}

bool Window::open(const WindowOptions& options, std::string& error) {
    close();
    const bool asked = isSet("SDL_VIDEODRIVER");
    if (!asked && !waylandReachable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // A click on the window while another has the focus presses what it lands on,
    // as players expect of a game's buttons, rather than only focusing the window.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("could not open a display: ") + (asked ? SDL_GetError() : whyNoDisplay());
        return false;
    }
    ownsVideo_ = true;
    if (showsNothing(SDL_GetCurrentVideoDriver()) && !asked) {
        close();
        error = "could not open a display: " + whyNoDisplay();
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                               options.size.y, flags);
    if (!window_) {
        error = std::string("could not open the window: ") + SDL_GetError();
        close();
        return false;
    }
    fullscreen_ = options.fullscreen;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("could not get an OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);

    // Adaptive vsync tears rather than halving the rate on a late frame; not
    // every driver has it.
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
        vsync_ = VSyncMode::Off;
    } else if (SDL_GL_SetSwapInterval(-1) == 0) {
        vsync_ = VSyncMode::Adaptive;
    } else if (SDL_GL_SetSwapInterval(1) == 0) {
        vsync_ = VSyncMode::On;
    } else {
        vsync_ = VSyncMode::Off;
    }
    return true;
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

bool Window::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
        setFullscreen(!fullscreen_);
        return true;
    }
    return false;
}

void Window::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // SDL takes the desktop's size as the window's at once, but without a
    // window manager nobody resizes the X window to it: drawn at the new size,
    // the top of the frame (the HUD) would fall off the old one. So the
    // window is moved and sized to the display first (a manager does the
    // same), and put back when it leaves fullscreen.
    if (on) {
        SDL_GetWindowPosition(window_, &windowedAt_.x, &windowedAt_.y);
        SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = on;
    if (!on && windowedSize_.x > 0) {
        SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
        SDL_SetWindowPosition(window_, windowedAt_.x, windowedAt_.y);
    }
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s{0};
    if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::size() const {
    glm::ivec2 s{0};
    if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

const char* vsyncModeName(VSyncMode mode) {
    switch (mode) {
    case VSyncMode::Adaptive:
        return "adaptive";
    case VSyncMode::On:
        return "on";
    case VSyncMode::Off:
        return "off";
    }
    return "?";
}

} // namespace engine
