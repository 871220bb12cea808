#pragma once
// One row of an upgrade panel: the next level's price (or "Free" or "Max"),
// the levels bought, what the next level changes, a button to buy it with
// coins and one to get it for a rewarded video.
#include <string_view>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"
#include "game/upgrades/UpgrdeMode.h"
#include "game/upgrades/upgrade_Type.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
} // namespace engine
class Upgrades_Scriptables;

class Upgrades_Ui_Button : public engine::Component {
public:
    // Which counter the row is on; only an analytics parameter.
    ::UpgrdeMode upgrdeMode = ::UpgrdeMode::PlayerUpgrade;
    // Which manager's InsufficientCash_Panel to show.
    bool isplayer_Upgrade = true;
    engine::Text* Amount_Text = nullptr;
    engine::Button* Purchase_Btn = nullptr;
    ::upgrade_Type upgrade_Type = ::upgrade_Type::Speed;
    // Set by the manager on every refresh.
    ::Upgrades_Scriptables* Upgrades_Scriptables = nullptr;
    // Its clip becomes the sound bank's cashCollect when the row starts.
    engine::AudioSource* audioSource = nullptr;
    engine::Button* RewardedButton = nullptr;
    // Pointing hand shown on a free level.
    engine::GameObject* handTutorial = nullptr;
    // The row's background: one of the two is shown.
    engine::Image* Green = nullptr;
    engine::Image* Grey = nullptr;
    // Optional: "levels bought / levels in the table".
    engine::Text* Level_Text = nullptr;
    // Optional: the next level's change, "Speed 5 to 6"; empty at the last level.
    engine::Text* Effect_Text = nullptr;
    // Optional: shown beside a price, hidden on "Free" and "Max".
    engine::GameObject* Coin_Icon = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    // Takes the sound bank's clip and listens to both buttons.
    void start() override;

    void assignValues();
    void Assign_Green_GreyButtons();
    void Buy();
    void WatchRewardedAd();
    // The video was watched to its reward.
    void RewardToGiven();

    // Whether the services facade has a video to show now (asking also
    // requests one when there is none); asked once a frame for all rows.
    bool RewardedVideoAvailable();

private:
    bool levelLeft() const;
    void showMax();
    void showLevel();
    // The value the game uses now for this row's setting; false when it cannot be read.
    bool currentValue(int& value);
    void showCoin(bool on);
    void showBackground(engine::Image* shown);
    void setInteractable(engine::Button* button, bool on);
    void sendEvent(std::string_view name, int level);
    void playSound();

    ReferenceCheck refs_;
};
