/*
 * Takes the player's money in small steps while they stand still on the area, and opens it once
 * nothing is left to pay. start() loads the remaining price; each stay report then goes through
 * onAreaStay() to payStep(), which lowers priceCount and saves it, until a report finds it at 0
 * and starts opening(). That routine hides the area, shows what it guards, asks the handler for
 * the next area and, during the tutorial, calls the checkpoint. The ring, the label and the choice
 * between paying and opening all follow priceCount.
 */
#include "game/unlocking/Lock_Area.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/save/save_store.h"
#include "engine/tween/tween_engine.h"
#include "game/character/CharacterMovement.h"
#include "game/character/Character_Connector.h"
#include "game/core/CameraFollow.h"
#include "game/core/Environment_Manager.h"
#include "game/core/KeyText.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/Character_CurrencyCollector.h"
#include "game/economy/CurrencyData.h"
#include "game/presentation/My_Vibration.h"
#include "game/presentation/Sound_Manager.h"
#include "game/services/CustomAnaltyics.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/unlocking/AreasHandler.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Player_Upgrade_Manager.h"

namespace {

// Steps of 1 from this remaining price down, of 5 above it.
constexpr int kSmallStepLimit = 20;
// Seconds from the first stay report on a paid area to its opening.
constexpr double kOpeningDelay = 0.3;
constexpr double kCameraDelay = 1.0;
constexpr double kCameraHold = 1.0;
constexpr float kSwell = 1.25f;
constexpr float kSwellSeconds = 0.25f;

} // namespace

void Lock_Area::onEnable() {
    // Added here and removed in onDisable(), so a hidden area gets no stay reports and takes no
    // payment.
    if (trigger_Stay) {
        trigger_Stay->TriggerStayEvent.add(this, &Lock_Area::onAreaStay);
        trigger_Stay->TriggerExitEvent.add(this, &Lock_Area::onAreaExit);
    }
    startRoutine(cameraShow());
    AssignImage();
}

void Lock_Area::onDisable() {
    if (trigger_Stay) {
        trigger_Stay->TriggerStayEvent.remove(this, &Lock_Area::onAreaStay);
        trigger_Stay->TriggerExitEvent.remove(this, &Lock_Area::onAreaExit);
    }
    CameraFollow* camera = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow");
    // Hiding the area can stop cameraShow() during its hold, before it hands the camera back, so
    // that is done here. The test leaves alone a camera that follows something else.
    if (camera && camera->target == &transform())
        camera->target = Salon::get(*this, &Environment_Manager::CharacterTransform, "CharacterTransform");
    feedback_.left(feedbackParts());
}

// With Price 15, a stored 40 is read as 15 and a stored -3 as 0. Without a prefs manager,
// priceCount keeps the value it was given in the scene.
void Lock_Area::start() {
    if (Player_Prefs_Manager* p =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager")) {
        // The default-price key serves as a flag: 0 means the area has never started, so the full
        // price is stored once and later starts keep what was already paid.
        if (p->Get_Default_Price_Locker(*this) == 0) {
            auto batch = world().store().batch();
            p->set_Default_Price_Locker(*this, 1);
            p->set_Remaining_Price_Locker(*this, Price);
        }
        // The save is anybody's numbers: a remaining price is held within the
        // area's price, so 0 or below is paid and above it is the full price.
        priceCount = std::clamp(p->Get_Remaining_Price_Locker(*this), 0, std::max(Price, 0));
    }
    showPrice();
    fillImage();
    // The size onAreaExit() returns to. The swell multiplies whatever scale it finds, so this one
    // has to be remembered.
    startScale = transform().localScale();
    feedback_.capture(feedbackParts());
}

void Lock_Area::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::Player)) return;
    // From a scale of 1 this grows to 1.25. Leaving goes back to startScale instead of dividing by
    // the swell, so repeated visits do not add up.
    engine::tweens(world())
        .scale(transform(), transform().localScale() * kSwell, kSwellSeconds)
        .ease(engine::Ease::OutBack);
}

// The cash sound stops whoever leaves; the hints and the size react only to the player.
void Lock_Area::onAreaExit(engine::GameObject& other) {
    stopCashDrop();
    if (!other.compareTag(Tags::Player)) return;
    feedback_.left(feedbackParts());
    engine::tweens(world()).scale(transform(), startScale, kSwellSeconds).ease(engine::Ease::InBack);
}

void Lock_Area::onAreaStay(engine::GameObject& other) {
    if (priceCount <= 0) {
        // Whoever stands here: a paid area opens even if the game closed in its opening wait.
        feedback_.idle(feedbackParts());
        // Stay reports keep coming during the wait before the opening. Without this test each
        // would start another opening, and with it another checkpoint.
        if (!world().routines().isRunning(openingRun)) openingRun = startRoutine(opening());
        return;
    }
    if (!other.compareTag(Tags::Player)) return;
    // The component is searched for only when a different object stands here or the weak reference
    // has emptied, not on every report.
    if (!character_Connector || &character_Connector->gameObject() != &other)
        character_Connector = other.getComponent<Character::Scripts::Character_Connector>();
    if (!character_Connector) return;
    payStep(*character_Connector);
}

// Takes at most one step per stay report, so the rate of the reports sets the pace of payment.
void Lock_Area::payStep(Character::Scripts::Character_Connector& connector) {
    if (refs_.missing(connector.CharacterMovement, connector, "Character_Connector.CharacterMovement",
                      "lock areas cannot tell whether the player stands still, and take no payment"))
        return;
    // Walking only pauses payment; what was paid so far is kept.
    if (connector.CharacterMovement->move) {
        stopCashDrop();
        feedback_.walking(feedbackParts());
        return;
    }
    if (refs_.missing(connector.character_CurrencyCollector, connector,
                      "Character_Connector.character_CurrencyCollector", "lock areas take no payment"))
        return;

    // Steps of 5 are taken only above 20, so they leave at least 16 and the steps of 1 then land
    // exactly on 0. From 23 it goes to 18, then 17, 16 and so on. The text and the number taken
    // off below must stay equal, as one is charged to the wallet and the other to the price.
    const bool small = priceCount <= kSmallStepLimit;
    const std::string_view step = small ? "1" : "5";
    engine::SaveStore& store = world().store();
    // The wallet is stored as text and compared as text; a missing one counts as "0". The test
    // comes before any change, so a step is taken whole or not at all.
    const std::string_view wallet = store.findString("Currency").value_or("0");
    if (!Currency::CurrencyData::GreateNumberCheck(wallet, step)) {
        stopCashDrop();
        feedback_.shortOfMoney(world(), feedbackParts());
        return;
    }
    feedback_.paying(feedbackParts());
    {
        // The wallet and the remaining price of one step are stored together.
        auto batch = store.batch();
        connector.character_CurrencyCollector->DeductCurrency(step);
        priceCount -= small ? 1 : 5;
        // Saved at every step, so a player who leaves halfway finds the rest of the price, not all
        // of it.
        if (Player_Prefs_Manager* p =
                Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
            p->set_Remaining_Price_Locker(*this, priceCount);
    }
    fillImage();
    showPrice();
    Environment_Manager* env = Salon::of(*this);
    // Started only while silent; the steps come faster than a sound could play out if each one
    // restarted it.
    if (env && env->Sound_Manager && env->Sound_Manager->cashDropsource &&
        !env->Sound_Manager->cashDropsource->isPlaying())
        env->Sound_Manager->cashDropsource->play();
}

// Called when the player leaves, walks or runs short, and when the opening begins.
void Lock_Area::stopCashDrop() {
    Environment_Manager* env = Salon::of(*this);
    if (env && env->Sound_Manager && env->Sound_Manager->cashDropsource)
        env->Sound_Manager->cashDropsource->stop();
}

void Lock_Area::fillImage() {
    if (!FillImage) return;
    // A free (or mispriced) area counts as paid rather than dividing by zero.
    // Subtracted wide: the fields can be set to anything from a scene or a script.
    const std::int64_t paid = static_cast<std::int64_t>(Price) - priceCount;
    // Price 15 with 6 left gives 9 / 15 = 0.6.
    FillImage->fillAmount = Price > 0 ? static_cast<float>(paid) / static_cast<float>(Price) : 1.0f;
}

void Lock_Area::showPrice() {
    if (!currency_Text) return;
    // A 32-bit int takes at most 11 characters with its sign, so the conversion cannot run out of
    // room and the error is not looked at.
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, priceCount);
    currency_Text->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void Lock_Area::AssignImage() {
    engine::GameObject* icons[] = {HairwashArea,  StorageroomArea, BarberArea, MassageArea,
                                   ReceptionArea, SteamerArea,     Lock};
    // All icons go off first, so one left on by the scene or an earlier kind does not stay beside
    // the right one.
    for (engine::GameObject* icon : icons)
        if (icon) icon->setActive(false);
    engine::GameObject* shown = nullptr;
    switch (LokerType) {
    case ::LokerType::counter:
        shown = ReceptionArea;
        break;
    case ::LokerType::CuttingChairs:
        shown = BarberArea;
        break;
    case ::LokerType::WashChairs:
        shown = HairwashArea;
        break;
    case ::LokerType::MassageChairs:
        shown = MassageArea;
        break;
    case ::LokerType::SteamerChairs:
        shown = SteamerArea;
        break;
    case ::LokerType::StorageRoom:
        shown = StorageroomArea;
        break;
    case ::LokerType::environment:
    case ::LokerType::PlayerUpgradeCounter:
    case ::LokerType::HRUpgradeCounter:
        shown = Lock;
        break;
    }
    if (shown) shown->setActive(true);
}

// The camera is looked up again after each wait instead of being held across it.
engine::Routine Lock_Area::cameraShow() {
    co_await engine::wait(kCameraDelay);
    if (CameraFollow* camera = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow"))
        camera->target = &transform();
    co_await engine::wait(kCameraHold);
    if (CameraFollow* camera = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow"))
        camera->target = Salon::get(*this, &Environment_Manager::CharacterTransform, "CharacterTransform");
}

void Lock_Area::reportOpening(std::string_view event) {
    CustomAnaltyics* analytics = CustomAnaltyics::instance(world());
    if (!analytics) return;
    KeyText name(event);
    // The number is read at the moment of sending. opening() reports before its checkpoint, so
    // opening an area as step 3 sends 3, where FirstTimeHook::Fire() would send 4.
    name.add(world().store().getInt(Tags::CurrentTutorial_No, 0));
    analytics->CustomEvent(name);
}

engine::Routine Lock_Area::opening() {
    stopCashDrop();
    co_await engine::wait(kOpeningDelay);

    engine::SaveStore& store = world().store();
    Environment_Manager* env = Salon::of(*this);
    // Shown and stored as bought before OnOff_Triggers() runs below, since that call passes over
    // bought areas to find the next one.
    if (Item_Prefab) Item_Prefab->setActive(true);
    if (Player_Prefs_Manager* p =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        p->SetTableAvailable(*this, 1);
    // Hiding the area stops this routine at its next wait; there is none, so
    // the steps below still run.
    gameObject().setActive(false);

    switch (LokerType) {
    case ::LokerType::environment:
        if (env)
            store.setInt(Player_Prefs_Manager::PerEnvironmentKey(env->environment_ID, Tags::Entered_1stTime),
                         1);
        reportOpening("T_Door_Unlocked");
        break;
    case ::LokerType::PlayerUpgradeCounter:
        // A bought counter opens its panel at once.
        if (env &&
            !refs_.missing(env->PlayerUpgrade_Manager, *env, "Environment_Manager.PlayerUpgrade_Manager",
                           "opening the player counter shows no panel") &&
            env->PlayerUpgrade_Manager->Player_Upgrade_Active)
            env->PlayerUpgrade_Manager->Player_Upgrade_Active->setActive(true);
        reportOpening("T_Player_Upgrade_Counter_Unlocked");
        break;
    case ::LokerType::HRUpgradeCounter:
        if (env &&
            !refs_.missing(env->EmployUpgrade_Manager, *env, "Environment_Manager.EmployUpgrade_Manager",
                           "opening the staff counter shows no panel") &&
            env->EmployUpgrade_Manager->Player_Upgrade_Active)
            env->EmployUpgrade_Manager->Player_Upgrade_Active->setActive(true);
        reportOpening("T_HR_Upgrade_Counter_Unlocked");
        break;
    case ::LokerType::CuttingChairs:
    case ::LokerType::WashChairs:
    case ::LokerType::MassageChairs:
    case ::LokerType::SteamerChairs:
        // Raised after Item_Prefab is active, so a listener that looks for the new chair finds it
        // shown.
        if (Static_Events* events = Salon::events(*this)) events->ChairFree.raise();
        break;
    case ::LokerType::counter:
    case ::LokerType::StorageRoom:
        break;
    }

    // While the tutorial runs, OnOff_Triggers() returns at once because the done flag is not 1;
    // the next area then waits for FTUETutorial::finish().
    if (!refs_.missing(areasHandler, *this, "Lock_Area.areasHandler", "opening it reveals no next area"))
        areasHandler->OnOff_Triggers();

    // These events are for the tutorial only, while the door and the upgrade counters have sent
    // theirs above in either case.
    if (store.getInt(Tags::TutorialDone, 0) == 0) {
        switch (LokerType) {
        case ::LokerType::counter:
            reportOpening("T_Reception_Counter_Unlocked");
            break;
        case ::LokerType::CuttingChairs:
            reportOpening("T_Cutting_Chair Unlocked");
            break;
        case ::LokerType::MassageChairs:
            reportOpening("T_MassageChairs Unlocked");
            break;
        case ::LokerType::WashChairs:
            reportOpening("T_WashChairs Unlocked");
            break;
        default:
            break;
        }
        // Any kind of area counts as a checkpoint here. If it completes the last step, the run it
        // starts ends in finish(), which calls OnOff_Triggers() again, now with the flag set.
        if (env && !refs_.missing(env->fTUETutorial, *env, "Environment_Manager.fTUETutorial",
                                  "opening an area does not advance the tutorial"))
            env->fTUETutorial->Checkpoint();
    }

    My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
    // The source belongs to the sound manager, not to the area that was just hidden.
    if (env && env->Sound_Manager && env->Sound_Manager->UnlockAudiosource)
        env->Sound_Manager->UnlockAudiosource->play();
}
