// The power-up pads: which one is worth a walk, the press of its panel's video
// button once the bot stands on it, and what each pad gave, for the report.
// The bot takes a pad only after the tutorial (the tutorial's steps come
// first) and never one that is hidden, running or just failed to give its video.
#include <string>

#include "app/bot/salon_bot.h"
#include "engine/core/floor_math.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/Powerup_Button_Data.h"

namespace {

// The pad is on the floor for the taking: its body shown and its zone on.
bool onOffer(const PowerUp& pad) {
    if (!pad.gameObject().activeInHierarchy() || pad.istimeRunning) return false;
    if (pad.childto_Deavtive && !pad.childto_Deavtive->activeInHierarchy()) return false;
    const engine::Collider* zone = pad.gameObject().getComponent<engine::Collider>();
    return zone && zone->enabled();
}

const char* kindName(Power_Up_Type type) {
    switch (type) {
    case Power_Up_Type::speed:
        return "speed";
    case Power_Up_Type::capacity:
        return "capacity";
    case Power_Up_Type::cash:
        return "cash";
    }
    return "?";
}

std::string gift(const PowerUp& pad) {
    switch (pad.power_Up_Type) {
    case Power_Up_Type::speed:
        return "+" + std::to_string(PowerUp::kSpeedBonus) + " speed for 2 min";
    case Power_Up_Type::capacity:
        return "+" + std::to_string(PowerUp::kCapacityBonus) + " capacity for 1 min";
    case Power_Up_Type::cash:
        return "+" + pad.CashToGiven + " cash";
    }
    return "";
}

} // namespace

PowerUp* SalonBot::powerUpToTake() const {
    if (!view_.tutorialDone) return nullptr;
    PowerUp* best = nullptr;
    float bestDistance = 0.0f;
    for (PowerUp* pad : view_.scene.powerups) {
        if (!onOffer(*pad)) continue;
        const glm::vec3 at = pad->transform().position();
        if (blocked(at)) continue;
        // A timed capacity bonus is worth its walk only with chairs to carry for.
        if (pad->power_Up_Type == Power_Up_Type::capacity && view_.chairs.size() < 2) continue;
        const float d = engine::floorDistance(view_.player, at);
        if (!best || d < bestDistance) {
            best = pad;
            bestDistance = d;
        }
    }
    return best;
}

void SalonBot::pressVideo() {
    if (job_.task != Task::PowerUp || !job_.powerUp || videoPressed_ || arrivedAt_ < 0) return;
    engine::GameObject* panel = job_.powerUp->Pannel;
    if (!panel || !panel->activeInHierarchy()) return;
    auto* data = panel->getComponent<Powerup_Button_Data>();
    if (!data || !data->VideoButton) return;
    videoPressed_ = true;
    pressedAt_ = view_.time;
    data->VideoButton->click();
}

bool SalonBot::videoAnswered() {
    PowerUp& pad = *job_.powerUp;
    // A watched video hides the pad (the cash pad pays and hides at once).
    if (!pad.childto_Deavtive || !pad.childto_Deavtive->activeInHierarchy()) {
        report_.powerUps.push_back({view_.time, kindName(pad.power_Up_Type), gift(pad)});
        return true;
    }
    if (view_.time - pressedAt_ < 1.0) return false;
    // No video came (none loaded, or closed early): the pad is left alone for a while.
    block(pad.transform().position(), 60.0, "no video was watched");
    return true;
}

void SalonBot::notePowerUps() {
    const auto& pads = view_.scene.powerups;
    permanentSeen_.resize(pads.size(), false);
    for (size_t i = 0; i < pads.size(); ++i) {
        if (permanentSeen_[i] || !pads[i]->permanentSpeed()) continue;
        permanentSeen_[i] = true;
        report_.powerUps.push_back({view_.time, "speed", "+5 speed for good (the first service of the run)"});
    }
}
