/*
 * Shows a replay in a window, one frame per runFrame call: window events first, then the replay's
 * step, the drawing, and a sleep until the frame is due. open must succeed before frames are run,
 * and show must have named a replay, or runFrame stops at once.
 */
#include "app/window/replay_view.h"

#include <thread>

#include <GL/gl.h>
#include <SDL.h>
#include <imgui.h>

#include "app/replay/session_replay.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

// Undoes only the stages open reached, in reverse order. The window goes last because it owns the
// GL context the other two were set up with.
ReplayView::~ReplayView() {
    if (imguiReady_) imgui_.shutdown();
    if (rendererReady_) renderer_.shutdown();
    if (opened_) window_.close();
}

int ReplayView::open(glm::ivec2 size, std::FILE* err) {
    std::string error;
    engine::WindowOptions w;
    w.title = "Salon (replay)";
    w.size = size;
    // The recording's own times pace it.
    w.vsync = false;
    if (!window_.open(w, error)) {
        std::fprintf(err,
                     "salon replay: %s\nsalon replay: --window needs a display; without it the replay "
                     "runs headless\n",
                     error.c_str());
        return 3;
    }
    opened_ = true;
    if (!renderer_.init(error)) {
        std::fprintf(err, "salon replay: the renderer did not start: %s\n", error.c_str());
        return 1;
    }
    renderer_.setRaisedTag("Player");
    // The UI drawer keeps a raw pointer to renderer_, so this object must stay at its address once
    // opened.
    ui_.setBetweenWorldLayers([](void* r) { static_cast<engine::Renderer*>(r)->drawRaised(); }, &renderer_);
    rendererReady_ = true;
    if (!imgui_.init(window_.sdlWindow(), window_.glContext(), error)) {
        std::fprintf(err, "salon replay: the UI did not start: %s\n", error.c_str());
        return 1;
    }
    imguiReady_ = true;
    // Looking only: no pointer, key or pad reaches the game's buttons.
    ImGuiIO& io = ImGui::GetIO();
    // Set after the ImGui layer's init, since GetIO needs its context.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    io.ConfigFlags &= ~(ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad);
    return 0;
}

bool ReplayView::runFrame(GameSession& game) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            // Tells a closed window apart from a replay that ended, as both return false.
            closed_ = true;
            return false;
        }
        window_.handleEvent(e);
    }
    if (!replay_ || !replay_->runFrame(game)) return false;
    const double seconds = replay_->lastFrameSeconds();
    draw(game);
    const auto now = std::chrono::steady_clock::now();
    // A delay of 100 ms is made up, as the next frames find their due time already past and do not
    // sleep. Beyond 250 ms, or on the first frame, the schedule starts again from now, so a long
    // stall causes no rush of frames.
    if (due_ == std::chrono::steady_clock::time_point{} || due_ < now - std::chrono::milliseconds(250))
        due_ = now;
    due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds > 0.0 ? seconds : 1.0 / 60.0));
    std::this_thread::sleep_until(due_);
    return true;
}

void ReplayView::draw(GameSession& game) {
    engine::World& world = game.world();
    if (!camera_) camera_ = engine::findSceneCamera(world);
    engine::Camera* cam = camera_.get();
    const glm::ivec2 pixels = window_.drawableSize();
    if (cam) {
        renderer_.draw(world, *cam, pixels);
    } else {
        // Without a camera the renderer does not run, so the buffer is cleared here; otherwise the
        // swap would show undefined contents.
        glViewport(0, 0, pixels.x, pixels.y);
        glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    imgui_.newFrame();
    // The UI is laid out in window points, while the world is drawn in pixels; the two differ on
    // high-density displays.
    if (cam) ui_.draw(world, *cam, glm::vec2(window_.size()), 1.0f);
    imgui_.render();
    window_.swap();
}
