/*
 * Owns the window with its drawing, sound and input, and drives the game from inside: devices()
 * names this object as the session's driver, and runFrame() takes events, decides on pausing,
 * steps the game, draws and swaps. open() has to succeed first, and close() undoes it in reverse
 * order. With a script, beginPlay() switches to the player's own play once the script's commands
 * are done. When runFrame() returns false the play is over, and ending_ and failure_ say why.
 */
#include "app/window/windowed_game.h"

#include <GL/gl.h>
#include <SDL.h>

#include "app/replay/session_recorder.h"
#include "app/window/script_progress.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/window/screenshot.h"

namespace {

// The seconds between two frame starts the first frame is given.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

double secondsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

} // namespace

// The haptics get a lookup instead of a controller, so switching vibration off or changing
// controllers counts from the next lookup. savedSettings_ stands for what is on disk and lets
// finish() see whether anything is left to write.
WindowedGame::WindowedGame(const PlayOptions& options, const Settings& settings)
    : options_(options), settings_(settings), savedSettings_(settings),
      haptics_([this] { return settings_.vibration ? input_.activeController() : nullptr; }),
      dialogs_(options.configDir), stats_(options.frameStats ? 60 * 60 * 60 : 0) {
    // Zero or more asks for counted frames on a fixed clock; a negative number plays until the
    // player quits.
    fixedClock_ = options.frames >= 0;
}

WindowedGame::~WindowedGame() {
    close();
}

int WindowedGame::open(std::FILE* err) {
    std::string error;
    engine::WindowOptions w;
    w.size = options_.size;
    w.fullscreen = settings_.fullscreen;
    // Counted frames come as fast as they can: no vsync, no cap.
    w.vsync = !fixedClock_;
    if (!window_.open(w, error)) {
        std::fprintf(err,
                     "salon play: %s\n"
                     "salon play: the game needs a display for its window; `salon sim` plays headless\n",
                     error.c_str());
        return 3;
    }
    // Set as soon as the window exists, so close() also cleans up after a failure further down;
    // the two ready flags tell it how far open() got.
    opened_ = true;
    // Asks the window which mode it really has, since a driver may refuse the one requested.
    pacer_.setVsync(window_.vsync() != engine::VSyncMode::Off);
    if (const GLubyte* name = glGetString(GL_RENDERER)) rendererName_ = reinterpret_cast<const char*>(name);
    pacer_.setEnabled(!fixedClock_);

    if (!renderer_.init(error)) {
        std::fprintf(err, "salon play: the renderer did not start: %s\n", error.c_str());
        close();
        return 1;
    }
    // The player stands over the rings and pads it walks on, under their prices and the screen's UI.
    renderer_.setRaisedTag("Player");
    ui_.setBetweenWorldLayers([](void* renderer) { static_cast<engine::Renderer*>(renderer)->drawRaised(); },
                              &renderer_);
    rendererReady_ = true;
    if (!imgui_.init(window_.sdlWindow(), window_.glContext(), error)) {
        std::fprintf(err, "salon play: the UI did not start: %s\n", error.c_str());
        close();
        return 1;
    }
    imguiReady_ = true;
    // From here on a failure costs just a feature, so it is logged and the game still opens.
    if (!input_.open())
        engine::logWarning(std::string("no gamepad support: ") + SDL_GetError() +
                           "; keyboard and mouse still play");
    if (!audio_.open(error)) engine::logWarning(error);
    // Comes last because it pushes values into the window, UI, input and audio, which have to be
    // opened first.
    applySettings();
    return 0;
}

void WindowedGame::close() {
    // Makes a second call do nothing, such as the destructor's after a failed open().
    if (!opened_) return;
    audio_.close();
    input_.close();
    if (imguiReady_) imgui_.shutdown();
    imguiReady_ = false;
    // The UI and the renderer shut down while the window still holds the GL context they need.
    if (rendererReady_) renderer_.shutdown();
    rendererReady_ = false;
    window_.close();
    opened_ = false;
}

SessionDevices WindowedGame::devices(bool scriptFirst) {
    SessionDevices d;
    // With a script first the stick is left out, so the player's input does not steer the script;
    // beginPlay() connects it later.
    d.joystick = scriptFirst ? nullptr : &input_;
    d.audio = &audio_;
    d.haptics = &haptics_;
    d.appControl = &appControl_;
    d.dependencyCheck = &dependencyCheck_;
    d.driver = this;
    d.wallClock = &services_.wallClock;
    d.connectivity = &services_.connectivity;
    d.urlOpener = &services_.urlOpener;
    d.screenSleep = &services_.screenSleep;
    dialogs_.plugInto(d);
    if (options_.recorder) {
        // The recorder is plugged in last, when the other devices are already filled in.
        options_.recorder->plugInto(d);
        ui_.setClickTap(&replay::SessionRecorder::buttonClicked, options_.recorder);
    }
    return d;
}

void WindowedGame::follow(ScriptProgress* progress, ScriptProgress* errors) {
    progress_ = progress;
    errorProgress_ = errors;
}

void WindowedGame::beginPlay(GameSession& game) {
    playing_ = true;
    // Fills the gap devices(true) left; in a play without a script it names the same source again.
    game.setJoystickSource(&input_);
    game.rebindJoysticks();
    if (options_.recorder) options_.recorder->rebound();
    // Set at the switch to the play, so a script's own frames do not use up the count.
    framesLeft_ = options_.frames;
    // The times asked for are the play's; a script's frames only set it up.
    stats_ = FrameStats(options_.frameStats ? 60 * 60 * 60 : 0);
    if (options_.paused) {
        input_.release();
        menu_.open();
    }
    // What the runner says about the frames after the script is not the
    // script's result.
    if (progress_) progress_->mute();
    if (errorProgress_) errorProgress_->mute();
}

// Records how the play ended and returns false, the value runFrame() has to give to stop it.
bool WindowedGame::end(Ending ending, std::string why) {
    ending_ = ending;
    failure_ = std::move(why);
    // A quit in the middle of a script is said once, by the play, not as the
    // runner's failed command.
    if (ending == Ending::PlayerQuit) {
        if (progress_) progress_->mute();
        if (errorProgress_) errorProgress_->mute();
    }
    return false;
}

bool WindowedGame::runFrame(GameSession& game) {
    // Checked before the count below, because beginPlay() is what sets framesLeft_.
    if (!playing_ && progress_ && progress_->finished()) beginPlay(game);
    // A count of 0 ends here with no frame run or drawn; larger counts end after the decrement
    // further down.
    if (playing_ && framesLeft_ == 0) return end(Ending::FramesDone);
    applyStoreSettings(game);
    while (true) {
        const Clock::time_point start = Clock::now();
        if (playing_ && playStart_ == Clock::time_point{}) playStart_ = start;
        // The first frame has no earlier start to measure from. lastFrame_ moves on in paused
        // passes too, so the step after a long pause is one frame long and not the whole pause.
        const double realSeconds =
            lastFrame_ == Clock::time_point{} ? kFirstFrameSeconds : secondsBetween(lastFrame_, start);
        lastFrame_ = start;

        if (!pollEvents()) return end(Ending::PlayerQuit);
        // A shown ad holds the world, as a phone game waits behind a full-screen
        // ad; a script's ads end as headless ones do.
        if (options_.recorder) options_.recorder->viewer(playing_);
        game.ads().setViewer(playing_);
        const bool adShown = game.ads().showing() != nullptr;
        // The save notice waits for its answer first: a pause there is dropped.
        if (input_.takePauseRequest() && !adShown && !saveNotices_.holdsGame()) {
            if (menu_.isOpen()) {
                menu_.back();
            } else {
                input_.release();
                menu_.open();
            }
        }
        // Once the start's cover has faded, so the game shows behind the notice,
        // and not over the pause menu.
        if (playing_ && !menu_.isOpen() && game.world().time().time >= SaveNotices::kShownAfter)
            saveNotices_.watch(game);
        // Worked out after the menu and watch() have had their turn, so a notice raised in this
        // pass holds the world at once.
        const bool paused = menu_.isOpen() || adShown || saveNotices_.holdsGame();
        if (adShown) {
            if (options_.recorder) options_.recorder->pumped();
            // game.frame() is not called while an ad holds the world, so the services are given
            // their turn here.
            game.pumpServices();
        }
        if (paused != audioPaused_) {
            audio_.setPaused(paused);
            audioPaused_ = paused;
        }
        // A script's frames and counted frames are exactly 1/60 s.
        const bool scripted = !playing_;
        // Zero stands for the fixed step; frameSeconds_ below carries the same 1/60 s as a real
        // number for the ad overlay.
        const double step = fixedClock_ || scripted ? 0.0 : realSeconds;
        if (!paused && options_.recorder) options_.recorder->step(step);
        if (!paused && !game.frame(step)) return end(Ending::Failed, "a frame failed");

        frameSeconds_ = fixedClock_ || scripted ? kFirstFrameSeconds : realSeconds;
        dialogs_.poll();
        // A quit from the menu is kept until after the swap, so this frame is still finished and a
        // save notice's answer still applied.
        const bool quit = drawFrame(game);
        const bool last = playing_ && framesLeft_ == 1;
        // Taken between drawing and swapping, because the back buffer's content is undefined after
        // a swap.
        if (last && !options_.screenshot.empty()) {
            std::string error;
            if (!engine::saveScreenshot(options_.screenshot, window_.drawableSize(), error)) {
                window_.swap();
                return end(Ending::Failed, "the screenshot was not saved: " + error);
            }
        }
        window_.swap();
        // Measured before the pacer waits, so the statistics show the frame's work and swap but
        // not the idle time.
        if (options_.frameStats) stats_.add(secondsBetween(start, Clock::now()));
        pacer_.endFrame();
        // Runs before apply(), while the old world still exists. Clearing vibrationStore_ makes
        // the switch be written again even if the restored save sits in a store at the same
        // address.
        if (saveNotices_.restoreAsked()) {
            // A new game on the restored progress: nothing of the old world is kept.
            feel_.reset();
            vibrationStore_ = nullptr;
        }
        if (!saveNotices_.apply(game))
            return end(Ending::Failed, "the game did not start on the restored save");

        if (quit || appControl_.quitRequested()) return end(Ending::PlayerQuit);
        // With a count of 3 and the menu open, the passes leave 2, 1 and 0 and the play ends
        // although the world did not move.
        if (playing_ && framesLeft_ > 0) {
            // Counted frames count whether the world moved or the menu held it.
            if (--framesLeft_ == 0) return end(Ending::FramesDone);
            if (paused) continue;
            return true;
        }
        // A paused pass loops here instead of returning, so the caller sees true only after a pass
        // that stepped the game.
        if (!paused) return true;
    }
}

bool WindowedGame::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // ImGui gets each event first, and the input below is told whether ImGui wants the mouse
        // or keyboard, so a click on the menu need not steer the player too.
        imgui_.processEvent(e);
        if (e.type == SDL_QUIT) return false;
        if (window_.handleEvent(e)) {
            // The window may have changed mode by itself; copying that back lets finish() notice
            // it and save it.
            settings_.fullscreen = window_.fullscreen();
            continue;
        }
        input_.handleEvent(e, imgui_.wantsMouse(), imgui_.wantsKeyboard());
    }
    return true;
}

bool WindowedGame::drawFrame(GameSession& game) {
    engine::World& world = game.world();
    // The scene is drawn in pixels and the UI laid out in points. On a high-density display they
    // differ: 800x600 points may be 1600x1200 pixels.
    const glm::ivec2 pixels = window_.drawableSize();
    const glm::ivec2 points = window_.size();
    engine::Camera* cam = camera(world);
    if (cam) {
        renderer_.draw(world, *cam, pixels);
    } else {
        // No camera in the scene (yet): the background alone.
        glViewport(0, 0, pixels.x, pixels.y);
        glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    imgui_.newFrame();
    if (cam) ui_.draw(world, *cam, glm::vec2(points), settings_.uiScale);
    if (cam) {
        feel_.frame(world, *cam, glm::vec2(points), settings_.uiScale, game.content(), game.store(),
                    audio_.isOpen() ? &audio_ : nullptr);
        // Bought things bounce in the next frame's drawing.
        engine::Renderer::DrawScale scales[engine::Renderer::kMaxDrawScales];
        // The inner call fills the array and gives the count before setDrawScales() runs.
        renderer_.setDrawScales(scales, feel_.drawScales(scales, engine::Renderer::kMaxDrawScales));
    }
    dialogs_.draw();
    saveNotices_.draw(game.store());
    if (const engine::WindowInput::Drag& drag = input_.drag(); drag.active && !menu_.isOpen())
        engine::drawTouchStick(drag.origin, drag.knob, drag.radius);
    bool changed = false;
    // The menu edits settings_ in place. A change is applied in the same frame, while writing to
    // disk waits for the menu's save request.
    const PauseMenu::Action action = menu_.draw(settings_, changed);
    adsPanel_.draw(game.ads());
    adOverlay_.draw(game.ads(), frameSeconds_, glm::vec2(points));
    if (changed) {
        applySettings();
        applyStoreSettings(game);
    }
    // The request is taken even without a config folder, so it does not stay waiting.
    if (menu_.takeSaveRequest() && !options_.configDir.empty()) {
        std::string error;
        // savedSettings_ follows only after a successful write, so finish() tries again after a
        // failed one.
        if (saveSettings(options_.configDir, settings_, error))
            savedSettings_ = settings_;
        else
            engine::logWarning(error);
    }
    imgui_.render();
    return action == PauseMenu::Action::Quit;
}

engine::Camera* WindowedGame::camera(engine::World& world) {
    // Found once, and again when a restart or a scene load took it away.
    if (camera_) return camera_;
    camera_ = engine::findSceneCamera(world);
    return camera_;
}

void WindowedGame::applySettings() {
    window_.setFullscreen(settings_.fullscreen);
    // Read back because the window may not have switched; settings_ then holds the real mode and
    // not the wish.
    settings_.fullscreen = window_.fullscreen();
    imgui_.setUiScale(settings_.uiScale);
    input_.setUiScale(settings_.uiScale);
    audio_.setMasterVolume(settings_.masterVolume);
    audio_.setMusicVolume(settings_.musicVolume);
    vibrationStore_ = nullptr; // the game's switch follows at the next frame
}

void WindowedGame::applyStoreSettings(GameSession& game) {
    // Writes once per store: a matching address means it is done, while null or another store
    // means the switch has to be written.
    if (!game.hasStore() || vibrationStore_ == &game.store()) return;
    applyVibration(settings_, game.store());
    // The recorder is told separately, as this write comes from the window and not from a game
    // step.
    if (options_.recorder) options_.recorder->storeInt(kVibrationKey, settings_.vibration ? 1 : 0);
    vibrationStore_ = &game.store();
}

void WindowedGame::finish(std::FILE* out, std::FILE* err) {
    // Catches changes the menu did not save, such as a fullscreen switch made through the window;
    // equal settings cause no write.
    if (!(settings_ == savedSettings_) && !options_.configDir.empty()) {
        std::string error;
        if (saveSettings(options_.configDir, settings_, error))
            savedSettings_ = settings_;
        else
            std::fprintf(err, "salon play: %s\n", error.c_str());
    }
    if (options_.frameStats) {
        // Measured from the play's first frame start to its last, so the time a script took is
        // left out.
        stats_.setWallSeconds(secondsBetween(playStart_, lastFrame_));
        const glm::ivec2 size = window_.drawableSize();
        // Counted frames run with vsync and the pacer turned off in open(), so the line says so
        // instead of naming a mode.
        if (fixedClock_)
            std::fprintf(out, "frame stats: %dx%d, %s, counted frames, unpaced\n", size.x, size.y,
                         rendererName_.c_str());
        else
            std::fprintf(out, "frame stats: %dx%d, %s, vsync %s%s\n", size.x, size.y, rendererName_.c_str(),
                         engine::vsyncModeName(window_.vsync()),
                         pacer_.capping() ? ", capped at 60 by the pacer" : "");
        stats_.print(out);
    }
}
