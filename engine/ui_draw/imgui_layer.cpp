#include "engine/ui_draw/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/ui_draw/font_locator.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/ui_draw/ui_layout.h"

namespace engine {

ImFont* uiFont(UiFont role) {
    ImGuiIO& io = ImGui::GetIO();
    int index = static_cast<int>(role);
    if (index < io.Fonts->Fonts.Size) return io.Fonts->Fonts[index];
    return ImGui::GetFont();
}

ImGuiLayer::ImGuiLayer() = default;

ImGuiLayer::~ImGuiLayer() {
    shutdown();
}

bool ImGuiLayer::init(SDL_Window* window, void* glContext, std::string& error) {
    if (initialised_) return true;
    window_ = window;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    initialised_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the UI is kept between runs
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 8.0f;
    style.FrameRounding = 6.0f;
    style.GrabRounding = 6.0f;
    baseStyle_ = std::make_unique<ImGuiStyle>(style);
    loadFonts(uiScale_);

    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        error = "ImGui: the SDL2 backend did not start (ImGui_ImplSDL2_InitForOpenGL failed)";
        shutdown();
        return false;
    }
    sdlBackend_ = true;
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        error =
            "ImGui: the OpenGL3 backend did not start for GLSL \"#version 330\" (is a GL 3.3 core context "
            "current?)";
        shutdown();
        return false;
    }
    glBackend_ = true;
    return true;
}

void ImGuiLayer::shutdown() {
    if (!initialised_) return;
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    glBackend_ = sdlBackend_ = false;
    ImGui::DestroyContext();
    baseStyle_.reset();
    initialised_ = false;
}

void ImGuiLayer::processEvent(const SDL_Event& event) {
    if (sdlBackend_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::newFrame() {
    if (!initialised_) return;
    if (glBackend_) ImGui_ImplOpenGL3_NewFrame();
    if (sdlBackend_) ImGui_ImplSDL2_NewFrame(); // sets the display size
    ImGuiIO& io = ImGui::GetIO();
    // The SDL backend reads the pointer from the global mouse state, which on
    // X11 follows raw device motion only: a pointer moved by other means (a
    // synthetic event, a remote desktop) stays where it was until a click, and
    // the panel under a button then takes that click. The window's own pointer
    // position, from its motion events, is always current.
    if (sdlBackend_ && window_ && SDL_GetMouseFocus() == window_) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    }
    enterActivatesButtons(io);
    float scale = uiScale_ * uiResolutionFactor({io.DisplaySize.x, io.DisplaySize.y});

    // While the scale slider moves (or the window is resized) the baked fonts
    // are stretched; the atlas is rebuilt, before the frame starts, when the
    // scale is far from the baked one or has settled for a moment.
    stableFrames_ = scale == lastScale_ ? stableFrames_ + 1 : 0;
    lastScale_ = scale;
    float drift = fontScale_ > 0.0f ? std::fabs(scale / fontScale_ - 1.0f) : 1.0f;
    if (drift > 0.15f || (drift > 0.0f && stableFrames_ >= 20)) {
        if (glBackend_) ImGui_ImplOpenGL3_DestroyFontsTexture();
        loadFonts(scale);
        if (glBackend_) ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    io.FontGlobalScale = scale / fontScale_;
    ImGui::NewFrame();
}

void ImGuiLayer::render() {
    if (!initialised_) return;
    ImGui::Render();
    if (glBackend_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void enterActivatesButtons(ImGuiIO& io) {
    if (io.WantTextInput) return;
    for (ImGuiKey key : {ImGuiKey_Enter, ImGuiKey_KeyPadEnter}) {
        const int index = io.KeyMap[key];
        if (index >= 0 && index < IM_ARRAYSIZE(io.KeysDown) && io.KeysDown[index])
            io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
    }
}

void ImGuiLayer::setUiScale(float scale) {
    // Bounded: a broken setting can neither blow the atlas up nor shrink it to nothing.
    if (scale < 0.25f) scale = 0.25f;
    if (scale > 4.0f) scale = 4.0f;
    uiScale_ = scale;
}

namespace {

// The pointer is over the game's buttons window but on none of its items: it
// is over the game then.
bool overGameOnly(ImGuiContext& ctx) {
    ImGuiWindow* hovered = ctx.HoveredWindow;
    if (!hovered || std::strcmp(hovered->Name, kUiButtonsWindow) != 0) return false;
    return ctx.HoveredId == 0 && ctx.HoveredIdPreviousFrame == 0 && ctx.ActiveId == 0;
}

} // namespace

bool uiWantsPointer() {
    ImGuiContext* ctx = ImGui::GetCurrentContext();
    if (!ctx || !ImGui::GetIO().WantCaptureMouse) return false;
    return !overGameOnly(*ctx);
}

bool uiWantsKeyboard() {
    ImGuiContext* ctx = ImGui::GetCurrentContext();
    if (!ctx) return false;
    ImGuiIO& io = ImGui::GetIO();
    if (io.WantTextInput) return true;
    if (!io.WantCaptureKeyboard) return false;
    // The buttons window keeps the focus for navigation; the game's keys still belong to the game then.
    ImGuiWindow* focused = ctx->NavWindow;
    return focused && std::strcmp(focused->Name, kUiButtonsWindow) != 0;
}

bool ImGuiLayer::wantsMouse() const {
    return initialised_ && uiWantsPointer();
}

bool ImGuiLayer::wantsKeyboard() const {
    return initialised_ && uiWantsKeyboard();
}

void ImGuiLayer::loadFonts(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    fontScale_ = scale;

    std::vector<std::string> dirs = standardFontDirs();
    std::string regular = findFontFile("DejaVuSans.ttf", dirs);
    std::string bold = findFontFile("DejaVuSans-Bold.ttf", dirs);
    if (bold.empty()) bold = regular;

    if (regular.empty()) {
        logWarning("ui: DejaVuSans.ttf is in none of the system font folders (install fonts-dejavu-core); "
                   "the UI uses ImGui's built-in font");
        ImFontConfig config;
        config.SizePixels = 13.0f * scale;
        io.Fonts->AddFontDefault(&config);
    } else {
        ImFontConfig config;
        config.OversampleH = 2;
        io.Fonts->AddFontFromFileTTF(regular.c_str(), kWidgetFontSize * scale, &config);
        io.Fonts->AddFontFromFileTTF(bold.c_str(), kGameFontBakeSize * scale, &config);
        io.Fonts->AddFontFromFileTTF(regular.c_str(), kGameFontBakeSize * scale, &config);
    }
    io.Fonts->Build();
    io.FontGlobalScale = 1.0f;

    ImGuiStyle& style = ImGui::GetStyle();
    style = *baseStyle_;
    style.ScaleAllSizes(scale);
}

} // namespace engine
