#pragma once
// The game in its window: the window and its devices, the drawing, the pause
// menu and the settings, and the frame that ties them together:
//   events (the UI first, then the window, then the stick), the world's frame
//   unless paused, the shapes, the UI, the drag stick, the pause menu, the
//   swap, the pacer.
// It drives a GameSession as its FrameDriver, so a scenario script run in the
// window draws every frame it steps.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/game_session.h"
#include "app/window/ad_overlay.h"
#include "app/window/ads_debug_panel.h"
#include "app/window/feel_effects.h"
#include "app/window/frame_stats.h"
#include "app/window/pause_menu.h"
#include "app/window/play_options.h"
#include "app/window/save_notices.h"
#include "app/window/settings.h"
#include "app/window/window_dialogs.h"
#include "app/window/window_services.h"
#include "engine/core/weak_ref.h"
#include "engine/platform/app_control.h"
#include "engine/platform/local_dependency_checks.h"
#include "engine/render/renderer.h"
#include "engine/ui_draw/imgui_layer.h"
#include "engine/ui_draw/ui_drawer.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/gamepad_haptics.h"
#include "engine/window/sdl_audio_output.h"
#include "engine/window/window.h"
#include "engine/window/window_input.h"

namespace engine {
class Camera;
class World;
} // namespace engine

class ScriptProgress;

class WindowedGame final : public FrameDriver {
public:
    // How the play ended.
    enum class Ending { Running, FramesDone, PlayerQuit, Failed };

    WindowedGame(const PlayOptions& options, const Settings& settings);
    ~WindowedGame() override;

    // Opens the window and everything drawn or heard in it. 0 when ready; 3
    // when no display could be opened; 1 when something else failed. The
    // message is printed to `err`.
    int open(std::FILE* err);
    void close();

    // The window's parts for a session: the stick (unless a script holds it
    // until it is done), sound, rumble, quit, and this frame.
    SessionDevices devices(bool scriptFirst);

    // A script runs first: its progress tells when the play proper begins.
    void follow(ScriptProgress* progress, ScriptProgress* errors);
    // The play proper begins: the stick is the player's, the --frames count
    // starts, and --pause opens the menu.
    void beginPlay(GameSession& game);

    bool runFrame(GameSession& game) override;

    Ending ending() const { return ending_; }
    const std::string& failure() const { return failure_; }

    // At exit: the settings written back when they changed, the frame times.
    void finish(std::FILE* out, std::FILE* err);

private:
    using Clock = std::chrono::steady_clock;

    // False when the window was closed.
    bool pollEvents();
    // True when the pause menu's Quit was chosen.
    bool drawFrame(GameSession& game);
    engine::Camera* camera(engine::World& world);
    void applySettings();
    void applyStoreSettings(GameSession& game);
    bool end(Ending ending, std::string why = {});

    PlayOptions options_;
    Settings settings_;
    Settings savedSettings_;

    engine::Window window_;
    engine::WindowInput input_;
    engine::FramePacer pacer_;
    engine::Renderer renderer_;
    engine::ImGuiLayer imgui_;
    engine::UiDrawer ui_;
    FeelEffects feel_;
    engine::SdlAudioOutput audio_;
    engine::GamepadHaptics haptics_;
    engine::FlagAppControl appControl_;
    // Answers from a worker thread, as the device's check does.
    engine::ThreadedDependencyCheck dependencyCheck_;
    // The consent form, the store review's sheet and the reminders.
    WindowDialogs dialogs_;
    WindowServices services_;
    // A save set aside at start, with its restore; saves that fail.
    SaveNotices saveNotices_;
    PauseMenu menu_;
    AdOverlay adOverlay_;
    AdsDebugPanel adsPanel_;
    double frameSeconds_ = 0.0; // real (or counted) seconds of the frame being drawn
    FrameStats stats_;

    bool opened_ = false;
    bool rendererReady_ = false;
    bool imguiReady_ = false;
    bool fixedClock_ = false;
    bool playing_ = false; // the script (if any) is done
    bool audioPaused_ = false;
    long long framesLeft_ = -1;
    Ending ending_ = Ending::Running;
    std::string failure_;
    ScriptProgress* progress_ = nullptr;
    ScriptProgress* errorProgress_ = nullptr;

    engine::WeakRef<engine::Camera> camera_;            // a restart or a scene load takes it away
    const engine::SaveStore* vibrationStore_ = nullptr; // the store the vibration switch went to

    Clock::time_point lastFrame_{};
    Clock::time_point playStart_{}; // the first frame after the script
    std::string rendererName_;
};
