#pragma once
// One environment's sound bank: the clips of the salon's actions and a few
// shared sources that other components play or copy clips from. When it
// starts it gives the shared sources their clips and starts the background
// music, chosen by a remote value.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {
class AudioSource;
}

class Sound_Manager : public engine::Component {
public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    Clip TrashSound;
    Clip PizzaCollectSound;
    Clip UpgradeButtonSound;
    Clip cashCollect;
    Clip cashDropSound;
    Clip UnlockAreaSound;
    Clip UpgradeAreaSound;
    Clip BoxCollectSound;
    Clip BoxDropSound;
    // Background music tracks; one is chosen by index when the bank starts.
    std::vector<Clip> BgSound;
    Clip DoorClose;
    Clip DoorOpen;

    engine::AudioSource* UpgradesAudiosource = nullptr;
    engine::AudioSource* UnlockAudiosource = nullptr;
    engine::AudioSource* PizzaCollectsource = nullptr;
    engine::AudioSource* BoxCollectsource = nullptr;
    engine::AudioSource* BoxDropsource = nullptr;
    engine::AudioSource* cashDropsource = nullptr;
    engine::AudioSource* LevelTutorialTapSound = nullptr;
    engine::AudioSource* bgTutorial = nullptr;

    // The remote music choice, set in the game's SalonGame (RemoteMusicIndex)
    // while the remote-values component exists; unset (or returning nothing)
    // means there is none, and track 0 plays.
    using RemoteMusicIndexFn = std::function<std::optional<int>()>;

    // A remote "BgSound" text as a track index: a decimal integer, or 0 with an
    // error line when it is not one. For the remote-values component to use.
    static int ParseTrackIndex(std::string_view text);

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;

private:
    int chooseTrack() const;
};
