/*
 * Starts the load of the scene named by scenename in one of three ways, chosen by two flags: at
 * once, after a delay, or from update() when remote values arrive or time runs out. The delayed
 * path runs through delayedLoad, loadRoutine and loadInBackground, which keeps the operation in
 * load_ so that its progress can be polled.
 */
#include "game/core/SceneShifter.h"

#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/player_report.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/image.h"
#include "game/services/ByteBrewRemoteConfig.h"

#ifndef SALON_PRIVACY_POLICY_URL
#define SALON_PRIVACY_POLICY_URL ""
#endif

const char* SceneShifter::privacyPolicyUrl() {
    return SALON_PRIVACY_POLICY_URL;
}

void SceneShifter::visitFields(engine::FieldVisitor& v) {
    v.visit("scenename", scenename);
    v.visit("delay_in_Shifting", delay_in_Shifting);
    v.visit("Load_on_Start", Load_on_Start);
    v.visit("AfterAds", AfterAds);
    v.visit("Loading", Loading);
    v.visit("progressBar", progressBar);
    v.visit("Done", Done);
}

void SceneShifter::awake() {
    engine::SaveStore& store = world().store();
    if (store.getInt("DataCleared", 0) != 0) return;
    // The once-per-install wipe. Saves from before the key existed hold a
    // player's progress without it: such a store is no new install, so it
    // keeps everything and is only marked.
    if (store.entries().empty()) store.deleteAll();
    // Set after the wipe, which would otherwise remove the marker too; from then on awake returns
    // early.
    store.setInt("DataCleared", 1);
}

void SceneShifter::start() {
    startedAt_ = world().time().time;
    if (Loading) Loading->setActive(true);
    if (Load_on_Start) {
        if (auto* scenes = world().service<engine::SceneManager>()) scenes->loadScene(scenename);
        return;
    }
    if (AfterAds) {
        // This fill is timed and says nothing about the load, which update() starts.
        if (progressBar) engine::tweens(world()).fill(*progressBar, 1.0f, delay_in_Shifting);
        return;
    }
    startRoutine(delayedLoad());
}

void SceneShifter::update() {
    if (Done || !AfterAds) return;
    ByteBrewRemoteConfig* remote = ByteBrewRemoteConfig::instance(world());
    const bool fetched = remote && remote->Fetched;
    // A component started at 3.0 goes on without the values at 15.0, since 15.0 - 3.0 is no longer
    // below 12.
    if (!fetched && world().time().time - startedAt_ < kRemoteValuesTimeout) return;
    // Set before the load so that later frames return at the top and do not start another.
    Done = true;
    loadInBackground();
}

void SceneShifter::Accept() {
    world().store().setInt("Privacy", 1);
    if (Loading) Loading->setActive(true);
    startRoutine(delayedLoad());
}

void SceneShifter::PrivacyPolicy() {
    engine::UrlOpener* opener = world().platform().urlOpener;
    std::string error;
    // Without an opener the method ends silently; only a failed open goes on to the report.
    if (!opener || opener->open(privacyPolicyUrl(), &error)) return;
    // The player pressed a button and nothing opened: say why, and where the page is.
    engine::reportToPlayer(engine::LogLevel::Warning, "the privacy policy did not open (" + error +
                                                          "); it is at " + std::string(privacyPolicyUrl()));
}

void SceneShifter::Quit() {
    if (engine::AppControl* app = world().platform().appControl) app->quit();
}

void SceneShifter::LoadSceneWithProgressBar() {
    startRoutine(loadRoutine());
}

engine::Routine SceneShifter::delayedLoad() {
    co_await engine::wait(delay_in_Shifting);
    startRoutine(loadRoutine());
}

engine::Routine SceneShifter::loadRoutine() {
    loadInBackground();
    // This copy keeps the operation alive while the loop polls it, even if load_ is replaced
    // meanwhile.
    std::shared_ptr<engine::SceneLoadOperation> load = load_;
    while (load && !load->isDone() && !load->failed()) {
        // In remote-value mode the bar belongs to the timed fill from start(), so progress is not
        // written over it.
        if (!AfterAds && progressBar) progressBar->fillAmount = load->progress();
        co_await engine::nextFrame();
    }
}

void SceneShifter::loadInBackground() {
    if (auto* scenes = world().service<engine::SceneManager>()) load_ = scenes->loadSceneAsync(scenename);
}
