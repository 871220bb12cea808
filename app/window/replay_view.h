#pragma once
// salon replay --window: the replayed game shown as it plays, at the pace it
// was recorded (each frame's real seconds, or 1/60 s for counted ones). The
// window only looks: nothing typed or clicked in it reaches the game, which
// plays from the recording alone; closing it stops the replay.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/game_session.h"
#include "engine/core/weak_ref.h"
#include "engine/render/renderer.h"
#include "engine/ui_draw/imgui_layer.h"
#include "engine/ui_draw/ui_drawer.h"
#include "engine/window/window.h"

namespace engine {
class Camera;
}

namespace replay {
class SessionReplay;
}

class ReplayView final : public FrameDriver {
public:
    ReplayView() = default;
    ~ReplayView() override;

    // 0 when open; 3 when no display could be opened, 1 when the drawing did not start (said on `err`).
    int open(glm::ivec2 size, std::FILE* err);
    // The replay whose frames are shown.
    void show(replay::SessionReplay& replay) { replay_ = &replay; }

    bool runFrame(GameSession& game) override;
    // The viewer closed the window before the recording's end.
    bool closed() const { return closed_; }

private:
    void draw(GameSession& game);

    replay::SessionReplay* replay_ = nullptr;
    engine::Window window_;
    engine::Renderer renderer_;
    engine::ImGuiLayer imgui_;
    engine::UiDrawer ui_;
    engine::WeakRef<engine::Camera> camera_;
    bool opened_ = false, rendererReady_ = false, imguiReady_ = false;
    bool closed_ = false;
    std::chrono::steady_clock::time_point due_{};
};
