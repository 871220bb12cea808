/*
 * Watches the game world from outside and answers changes with drawn and audible effects: rising
 * amounts, flying coins, bursts, bounces and sounds. frame, meant to run once per UI frame,
 * compares the wallet, chairs, things to buy, tutorial step and panels with what it kept from the
 * frame before, starts effects for the differences, ages the live ones and draws them. Effects sit
 * in reused slots, where a negative age means free; coins have a flag for that. watch takes a new
 * snapshot when the world changes, so earlier purchases set nothing off.
 */
#include "app/window/feel_effects.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/scene/content_library.h"
#include "engine/shape/shape.h"
#include "engine/ui_draw/sprite_painter.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/ui_draw/ui_layout.h"
#include "game/customers/Chair_System.h"
#include "game/economy/Currency_Manager.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

namespace {

constexpr float kFloatFor = 1.1f;    // seconds a "+N" rises and fades
constexpr float kCoinFlight = 0.55f; // seconds from the pile to the counter
// Seconds between the starts of two coins of one payment. addCoins turns it into negative ages, so
// the third coin begins at -0.14 and lands 0.14 s after the first.
constexpr float kCoinStagger = 0.07f;
constexpr float kBurstFor = 0.7f;
constexpr float kPulseFor = 0.35f;
constexpr float kStepEvery = 1.1f;     // world units between two footsteps
constexpr float kSpendingEnds = 0.25f; // seconds without a payment that end a purchase
constexpr float kBounceFor = 0.7f;
// Where the money counter's coin sits at UI scale 1 (its rect's offset plus half the coin).
const glm::vec2 kCounterCoin{24.0f + 26.0f, 20.0f + 24.0f};

ImVec2 iv(glm::vec2 v) {
    return {v.x, v.y};
}

ImU32 rgba(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)});
}

// The balance is kept as text, hence strtod. A world without a GameManager or its Currency_Manager
// counts as 0, as does text that does not begin with a number.
double walletOf(const engine::World& world) {
    const engine::GameObject* manager = world.find("GameManager");
    const auto* wallet = manager ? manager->getComponent<Currency::Currency_Manager>() : nullptr;
    return wallet ? std::strtod(wallet->currentCurrency.c_str(), nullptr) : 0.0;
}

// Quick at first and slow at the end for t from 0 to 1: half the time already covers 0.75 of the
// way.
float easeOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// A bounce's drawn scale `age` seconds in: one that appears grows from a third
// of its size past its own and settles; a punch swells from its own size and back.
float bounceScale(float age, bool appear) {
    // A decaying wave. An appearing object starts at 1 - 0.7 = 0.3 and passes 1 where the cosine
    // turns negative; a punch starts at exactly 1, as the sine is 0 there. By kBounceFor the decay
    // is below 0.01, so ending the bounce then makes no visible jump.
    const float fade = std::exp(-7.0f * age);
    return appear ? 1.0f - 0.7f * fade * std::cos(12.0f * age) : 1.0f + 0.3f * fade * std::sin(14.0f * age);
}

// The middle of what an object draws, on the floor: the average of the places
// of its shapes (itself and its shown children); its own place if none.
void addShapePlaces(const engine::GameObject& object, glm::vec3& sum, int& count) {
    // A hidden subtree is skipped as a whole, so shapes that are not shown do not pull the average
    // towards them.
    if (!object.activeInHierarchy()) return;
    if (object.getComponent<engine::Shape>()) {
        sum += object.transform().position();
        ++count;
    }
    for (const engine::Transform* child : object.transform().children())
        addShapePlaces(child->gameObject(), sum, count);
}

glm::vec3 floorMiddleOf(const engine::GameObject& object) {
    glm::vec3 sum(0.0f);
    int count = 0;
    addShapePlaces(object, sum, count);
    // Shapes at x = 1 and x = 3 give x = 2, wherever the object's own origin lies. The fallback
    // also avoids dividing by a count of zero.
    glm::vec3 at = count > 0 ? sum / static_cast<float>(count) : object.transform().position();
    at.y = 0.0f;
    return at;
}

// Looks at the parent and not at the object itself: an area or pad switched on by itself leaves
// this unchanged, while a hidden salon above it makes it false. watchPurchases needs that
// difference. An object without a parent counts as shown.
bool salonShown(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent ? parent->gameObject().activeInHierarchy() : true;
}

// Missing upgrade data reads as level 0.
int padLevel(const Machines_Counter_Upgrade_System& pad) {
    return pad.machines_Counter_Upgrades ? pad.machines_Counter_Upgrades->data_To_SAVE.currentUpgrade : 0;
}

} // namespace

// Forgets the world and frees the slots. With world_ null the next frame takes a new snapshot,
// even for a world at the same address as the last. walletKnown_ and the step of -1 make the first
// balance and tutorial step a baseline, without a floater or a tap.
void FeelEffects::reset() {
    world_ = nullptr;
    player_ = nullptr;
    noCashPanels_[0] = noCashPanels_[1] = nullptr;
    chairs_.clear();
    walletKnown_ = false;
    spending_ = false;
    tutorialStep_ = -1;
    for (Floater& f : floaters_)
        f.age = -1.0f;
    for (Coin& c : coins_)
        c.live = false;
    for (Burst& b : bursts_)
        b.age = -1.0f;
    for (Bounce& b : bounces_)
        b.age = -1.0f;
    areas_.clear();
    pads_.clear();
    rows_.clear();
    pulse_ = -1.0f;
}

int FeelEffects::liveFloaters() const {
    return static_cast<int>(
        std::count_if(floaters_.begin(), floaters_.end(), [](const Floater& f) { return f.age >= 0.0f; }));
}

// Goes by the flag, because a coin still waiting for its start has a negative age and yet counts
// as live.
int FeelEffects::liveCoins() const {
    return static_cast<int>(
        std::count_if(coins_.begin(), coins_.end(), [](const Coin& c) { return c.live; }));
}

int FeelEffects::liveBursts() const {
    return static_cast<int>(
        std::count_if(bursts_.begin(), bursts_.end(), [](const Burst& b) { return b.age >= 0.0f; }));
}

int FeelEffects::liveBounces() const {
    return static_cast<int>(
        std::count_if(bounces_.begin(), bounces_.end(), [](const Bounce& b) { return b.age >= 0.0f; }));
}

// A scale of 1 means the object is not bouncing. addBounce reuses the slot of an object that
// already bounces, so at most one slot matches.
float FeelEffects::bounceOf(const engine::GameObject& object) const {
    for (const Bounce& b : bounces_)
        if (b.age >= 0.0f && b.object == &object) return bounceScale(b.age, b.appear);
    return 1.0f;
}

// Writes no more than capacity entries and returns how many it wrote; bounces beyond that are left
// out of this call.
int FeelEffects::drawScales(engine::Renderer::DrawScale* out, int capacity) const {
    int n = 0;
    for (const Bounce& b : bounces_)
        if (b.age >= 0.0f && n < capacity) out[n++] = {b.object, b.pivot, bounceScale(b.age, b.appear)};
    return n;
}

// The live floater with the smallest age, or an empty string without one. The pointer leads into
// the slot, so the text changes once addFloater reuses it.
const char* FeelEffects::newestFloater() const {
    const Floater* newest = nullptr;
    for (const Floater& f : floaters_)
        if (f.age >= 0.0f && (!newest || f.age < newest->age)) newest = &f;
    return newest ? newest->text : "";
}

void FeelEffects::watch(engine::World& world) {
    // Has to come first, as it clears the pointers and lists that are filled below.
    reset();
    world_ = &world;
    player_ = world.find("Player");
    noCashPanels_[0] = world.find("HUD/PlayerPanel/NotEnoughCash");
    noCashPanels_[1] = world.find("HUD/StaffPanel/NotEnoughCash");
    std::vector<Chair_System*> found;
    for (engine::GameObject* root : world.roots())
        root->getComponentsInChildren<Chair_System>(found, true);
    chairs_.reserve(found.size());
    for (Chair_System* chair : found)
        chairs_.push_back({chair, chair->IsServing});

    // What can be bought, as it is now: only changes from here on are purchases.
    std::vector<Lock_Area*> areas;
    std::vector<Machines_Counter_Upgrade_System*> pads;
    std::vector<Upgrades_Ui_Button*> rows;
    for (engine::GameObject* root : world.roots()) {
        root->getComponentsInChildren<Lock_Area>(areas, true);
        root->getComponentsInChildren<Machines_Counter_Upgrade_System>(pads, true);
        root->getComponentsInChildren<Upgrades_Ui_Button>(rows, true);
    }
    areas_.reserve(areas.size());
    for (Lock_Area* a : areas)
        areas_.push_back({a, salonShown(a->gameObject()), a->gameObject().activeInHierarchy(),
                          a->Item_Prefab && a->Item_Prefab->activeInHierarchy(), a->priceCount});
    pads_.reserve(pads.size());
    for (Machines_Counter_Upgrade_System* p : pads)
        pads_.push_back({p, salonShown(p->gameObject()), p->gameObject().activeInHierarchy(), padLevel(*p)});
    rows_.reserve(rows.size());
    for (Upgrades_Ui_Button* r : rows)
        rows_.push_back({r, r->Upgrades_Scriptables,
                         r->Upgrades_Scriptables ? r->Upgrades_Scriptables->current_Data.currentUpgrade : 0});
    // Starts the footstep distance at the player's present place; otherwise the way from the old
    // position would enter the first frame's count.
    lastStep_ = player_ ? player_->transform().position() : glm::vec3(0.0f);
}

// Silent without an audio output or when the clip was not found, so callers need no check of their
// own. The output is the one passed to the current frame.
void FeelEffects::play(const engine::AudioClip* clip, float volume) {
    if (audio_ && clip) audio_->start(*clip, volume, false, engine::AudioChannel::Effects);
}

// The order of the steps matters. Purchases are looked for after the wallet, so they can cancel
// the spending it has just noted, and before the check that turns ended spending into a burst.
// Ageing comes after the triggers, so a new effect is one delta old when it is first drawn.
void FeelEffects::frame(engine::World& world, const engine::Camera& camera, glm::vec2 viewport, float uiScale,
                        const engine::ContentLibrary& content, engine::SaveStore& store,
                        engine::AudioOutput* audio) {
    audio_ = audio;
    const float dt = ImGui::GetIO().DeltaTime;
    // The clips are looked up once per watched world rather than in each frame.
    if (world_ != &world) {
        watch(world);
        serviceDone_ = content.findAsset<engine::AudioClip>("sounds/service_done");
        footstep_ = content.findAsset<engine::AudioClip>("sounds/footstep");
        tap_ = content.findAsset<engine::AudioClip>("sounds/tutorial_tap");
        fail_ = content.findAsset<engine::AudioClip>("sounds/fail");
    }
    time_ += dt;
    const float scale = uiScale * engine::uiResolutionFactor(viewport);
    const glm::vec3 playerAt = player_ ? player_->transform().position() : glm::vec3(0.0f);

    // Money in and out.
    const double wallet = walletOf(world);
    // The first balance after a reset is recorded without an effect. Without a player there is no
    // place to show one, but the balance is still stored below, so the change does not turn up
    // later.
    if (walletKnown_ && wallet != wallet_ && player_) {
        const double change = wallet - wallet_;
        if (change > 0.0) {
            addFloater(playerAt + glm::vec3(0.0f, 2.4f, 0.0f), std::llround(change));
            const glm::vec3 from = camera.worldToScreen(playerAt + glm::vec3(0.0f, 1.0f, 0.0f), viewport);
            // One coin for each 5 earned, within 1 and 6: an income of 3 sends one coin, 20 sends
            // four and 1000 sends six.
            addCoins(engine::screenToImGui(from, viewport),
                     static_cast<int>(std::clamp(change / 5.0, 1.0, 6.0)));
        } else {
            spending_ = true;
            sinceSpent_ = 0.0f;
        }
    }
    watchPurchases(playerAt);
    // A ring takes its price in steps while the player stands on it: one
    // burst when the paying stops (a purchase has its own instead).
    sinceSpent_ += dt;
    // A further payment sets the clock back to zero: payments at 0.0, 0.1 and 0.2 s hold the burst
    // back until about 0.45 s. If watchPurchases has cleared spending_, no burst follows here.
    if (spending_ && sinceSpent_ > kSpendingEnds) {
        spending_ = false;
        addBurst(playerAt + glm::vec3(0.0f, 0.2f, 0.0f), {1.0f, 0.85f, 0.3f, 1.0f}, true);
    }
    wallet_ = wallet;
    walletKnown_ = true;

    // A service done: the chair stops serving.
    for (WatchedChair& w : chairs_) {
        Chair_System* chair = w.chair.get();
        if (!chair) continue;
        const bool serving = chair->IsServing && chair->gameObject().activeInHierarchy();
        if (w.serving && !serving) {
            addBurst(chair->transform().position() + glm::vec3(0.0f, 1.6f, 0.0f), {0.55f, 1.0f, 0.6f, 1.0f},
                     false);
            play(serviceDone_, 0.7f);
        }
        w.serving = serving;
    }

    // Footsteps while the player walks (a jump across the floor is no step).
    if (player_) {
        const glm::vec2 moved{playerAt.x - lastStep_.x, playerAt.z - lastStep_.z};
        const float d = std::sqrt(moved.x * moved.x + moved.y * moved.y);
        // A move of 2 units or more within one frame clears the count. Shorter ones add up: at 0.3
        // units a frame the fourth reaches 1.2 and sounds a step, and the 0.1 beyond kStepEvery is
        // dropped.
        walked_ = d < 2.0f ? walked_ + d : 0.0f;
        if (walked_ >= kStepEvery) {
            walked_ = 0.0f;
            play(footstep_, 0.25f);
        }
        lastStep_ = playerAt;
    }

    // The tutorial moves on to a new step; a panel says there is not enough cash.
    const int step = store.getInt("CurrentTutorial_No", 0);
    // A stored step of -1 means none has been read yet, so the first reading is silent. Changes
    // made once TutorialDone is set are silent too.
    if (tutorialStep_ >= 0 && step != tutorialStep_ && store.getInt("TutorialDone", 0) == 0) play(tap_, 0.8f);
    tutorialStep_ = step;
    for (int i = 0; i < 2; ++i) {
        const bool shown = noCashPanels_[i] && noCashPanels_[i]->activeInHierarchy();
        // Sounds on the change from hidden to shown; without the remembered state it would start
        // again in each frame the panel stays up.
        if (shown && !noCashShown_[i]) play(fail_, 0.8f);
        noCashShown_[i] = shown;
    }

    // Age everything; coins landing pulse the counter.
    for (Floater& f : floaters_)
        if (f.age >= 0.0f && (f.age += dt) > kFloatFor) f.age = -1.0f;
    // Ages count up from zero or below, so a delayed coin first works off its delay and then has
    // the full flight time. Each landing restarts the pulse.
    for (Coin& c : coins_) {
        if (!c.live) continue;
        c.age += dt;
        if (c.age > kCoinFlight) {
            c.live = false;
            pulse_ = 0.0f;
        }
    }
    for (Burst& b : bursts_)
        if (b.age >= 0.0f && (b.age += dt) > kBurstFor) b.age = -1.0f;
    for (Bounce& b : bounces_)
        if (b.age >= 0.0f && (b.age += dt) > kBounceFor) b.age = -1.0f;
    if (pulse_ >= 0.0f && (pulse_ += dt) > kPulseFor) pulse_ = -1.0f;

    // ImGui renders this list behind its windows, so the effects do not cover them.
    draw(*ImGui::GetBackgroundDrawList(), engine::uiFont(engine::UiFont::Bold), camera, viewport, scale);
}

// Compares each area, pad and row with its record, then updates the record whether or not the
// change counted. Updating regardless matters: a change that came with a salon switch would
// otherwise pass for a purchase one frame later.
void FeelEffects::watchPurchases(glm::vec3 playerAt) {
    // A salon switched on or off shows or hides all of its things at once: no purchase.
    for (WatchedArea& w : areas_) {
        Lock_Area* area = w.area.get();
        if (!area) continue;
        const bool salon = salonShown(area->gameObject());
        const bool shown = area->gameObject().activeInHierarchy();
        const bool itemShown = area->Item_Prefab && area->Item_Prefab->activeInHierarchy();
        // In the frame a salon is switched on, salon is true but w.salonShown still false, so its
        // things appear without bounces. Changes count again from the next frame.
        if (salon && w.salonShown) {
            // Paid off: the object opens a moment later and bursts then, not the player now.
            if (w.remaining > 0 && area->priceCount <= 0) spending_ = false;
            if (itemShown && !w.itemShown) {
                addBounce(*area->Item_Prefab, true);
                purchased(floorMiddleOf(*area->Item_Prefab));
            }
            if (shown && !w.areaShown) addBounce(area->gameObject(), true); // the next area to buy
        }
        w.salonShown = salon;
        w.areaShown = shown;
        w.itemShown = itemShown;
        w.remaining = area->priceCount;
    }
    for (WatchedPad& w : pads_) {
        Machines_Counter_Upgrade_System* pad = w.pad.get();
        if (!pad) continue;
        const bool salon = salonShown(pad->gameObject());
        const int level = padLevel(*pad);
        const bool shown = pad->gameObject().activeInHierarchy();
        // The rise in level is tested first, so a pad that rises and appears in the same frame
        // gets the purchase effect alone.
        if (salon && w.salonShown && level > w.level) {
            // With an ObjToUpgrade that object swells, otherwise the pad itself; the burst is
            // placed at the pad in both cases.
            addBounce(pad->ObjToUpgrade ? *pad->ObjToUpgrade : pad->gameObject(), false);
            glm::vec3 at = pad->transform().position();
            at.y = 0.0f;
            purchased(at);
        } else if (salon && w.salonShown && shown && !w.shown) {
            addBounce(pad->gameObject(), true); // a pad on the floor for the first time
        }
        w.salonShown = salon;
        w.shown = shown;
        w.level = level;
    }
    // An upgrade row's level: bought with coins, for a video or for free.
    for (WatchedRow& w : rows_) {
        Upgrades_Ui_Button* row = w.row.get();
        if (!row) continue;
        const Upgrades_Scriptables* upgrade = row->Upgrades_Scriptables;
        const int level = upgrade ? upgrade->current_Data.currentUpgrade : 0;
        // The upgrade asset has to be the same as before: a row switched from an asset at level 1
        // to one at level 3 has bought nothing.
        if (upgrade && upgrade == w.upgrade && level > w.level) purchased(playerAt);
        w.upgrade = upgrade;
        w.level = level;
    }
}

void FeelEffects::purchased(glm::vec3 at) {
    // Keeps frame from adding a second burst for the same payment once its waiting time is over.
    spending_ = false;
    addBurst(at + glm::vec3(0.0f, 0.4f, 0.0f), {1.0f, 0.85f, 0.3f, 1.0f}, true);
}

void FeelEffects::addBounce(const engine::GameObject& object, bool appear) {
    // The same object bounces anew; else a free slot, else the oldest bounce's.
    Bounce* slot = nullptr;
    // The whole list is searched for the object before a free slot is taken; a free slot further
    // up would otherwise give one object two bounces at once.
    for (Bounce& b : bounces_)
        if (b.age >= 0.0f && b.object == &object) slot = &b;
    for (Bounce& b : bounces_)
        if (!slot && b.age < 0.0f) slot = &b;
    // Reached with all slots live, so the greatest age marks the bounce nearest its end.
    if (!slot) {
        slot = &bounces_[0];
        for (Bounce& b : bounces_)
            if (b.age > slot->age) slot = &b;
    }
    *slot = {&object, floorMiddleOf(object), 0.0f, appear};
}

void FeelEffects::addFloater(glm::vec3 at, long long amount) {
    // Ends on the first free slot, or else on the one with the greatest age, so a new amount is
    // shown even when the slots are full.
    Floater* slot = &floaters_[0];
    for (Floater& f : floaters_) {
        if (f.age < 0.0f) {
            slot = &f;
            break;
        }
        if (f.age > slot->age) slot = &f;
    }
    std::snprintf(slot->text, sizeof slot->text, "+%lld", amount);
    slot->at = at;
    slot->age = 0.0f;
}

void FeelEffects::addCoins(glm::vec2 from, int count) {
    // Coins in flight are not replaced: with too few free slots, fewer than count are sent. The
    // delay follows placed and not i, so occupied slots in between do not stretch the stagger.
    for (int i = 0, placed = 0; i < static_cast<int>(coins_.size()) && placed < count; ++i) {
        if (coins_[i].live) continue;
        coins_[i] = {from, -kCoinStagger * static_cast<float>(placed), true};
        ++placed;
    }
}

void FeelEffects::addBurst(glm::vec3 at, glm::vec4 colour, bool confetti) {
    // The same choice as in addFloater: the first free slot, else the oldest burst gives way.
    Burst* slot = &bursts_[0];
    for (Burst& b : bursts_) {
        if (b.age < 0.0f) {
            slot = &b;
            break;
        }
        if (b.age > slot->age) slot = &b;
    }
    *slot = {at, colour, 0.0f, confetti};
}

// Turns ages into positions, sizes and colours without changing them; t runs from 0 to 1 over an
// effect's life. Bursts and floaters are projected anew on each call, so they keep their place in
// the world when the camera moves, while a coin sets out from a screen point fixed when it was
// added.
void FeelEffects::draw(ImDrawList& list, ImFont* font, const engine::Camera& camera, glm::vec2 viewport,
                       float scale) {
    auto onScreen = [&](glm::vec3 world) {
        return engine::screenToImGui(camera.worldToScreen(world, viewport), viewport);
    };

    for (const Burst& b : bursts_) {
        if (b.age < 0.0f) continue;
        const float t = b.age / kBurstFor;
        const glm::vec2 c = onScreen(b.at);
        const int pieces = b.confetti ? 14 : 10;
        for (int i = 0; i < pieces; ++i) {
            // Odd pieces are turned half a gap further, which makes the ring less regular: of 10
            // pieces the first three lie at 0, 54 and 72 degrees.
            const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f * (i % 2)) / pieces;
            const float reach = (b.confetti ? 70.0f : 45.0f) * scale * easeOut(t);
            glm::vec2 p = c + glm::vec2(std::cos(angle), std::sin(angle) * 0.7f) * reach;
            // Screen y grows downwards. The squared t keeps this shift small at first, so the ring
            // opens before its pieces drift.
            p.y += (b.confetti ? 60.0f : -20.0f) * scale * t * t; // confetti falls, sparkles rise
            glm::vec4 colour = b.colour;
            if (b.confetti) {
                const glm::vec4 hues[4] = {{1.0f, 0.35f, 0.35f, 1},
                                           {0.35f, 0.75f, 1.0f, 1},
                                           {1.0f, 0.85f, 0.3f, 1},
                                           {0.5f, 0.95f, 0.45f, 1}};
                colour = hues[i % 4];
            }
            // Replaces the alpha of either colour, so the burst has faded out by the time its slot
            // is freed.
            colour.a = 1.0f - t;
            const float r = (b.confetti ? 4.0f : 3.0f) * scale * (1.0f - 0.4f * t);
            if (b.confetti)
                list.AddRectFilled(iv(p - glm::vec2(r)), iv(p + glm::vec2(r, r * 0.6f)), rgba(colour));
            else
                list.AddCircleFilled(iv(p), r, rgba(colour), 8);
        }
    }

    for (const Floater& f : floaters_) {
        if (f.age < 0.0f) continue;
        const float t = f.age / kFloatFor;
        // Starts a quarter larger and shrinks to its normal size in the first fifth of its life:
        // the factor is 1.25 at t = 0, 1.125 at 0.1 and 1 from 0.2 on.
        const float size = 26.0f * scale * (1.0f + 0.25f * std::max(0.0f, 1.0f - t * 5.0f));
        glm::vec2 at = onScreen(f.at) - glm::vec2(0.0f, 50.0f * scale * easeOut(t));
        const glm::vec2 extent = engine::measureText(font, size, f.text);
        // Half the extent is taken off to centre the text on its point. The squared t keeps it
        // readable for longer: alpha is still 0.75 at half time.
        engine::paintText(list, font, size, at - extent * 0.5f, {1.0f, 0.9f, 0.3f, 1.0f - t * t}, f.text);
    }

    const glm::vec2 counter = kCounterCoin * scale;
    for (const Coin& c : coins_) {
        // A live coin with a negative age is still waiting for its start and is not drawn.
        if (!c.live || c.age < 0.0f) continue;
        const float t = easeOut(std::min(1.0f, c.age / kCoinFlight));
        // A curve up and over to the counter.
        glm::vec2 p = c.from + (counter - c.from) * t;
        // The sine is zero at both ends, so the lift leaves the start and the landing point alone
        // and peaks 80 scaled pixels above the straight line. As t is already eased, the peak
        // comes after about 0.29 of the flight.
        p.y -= std::sin(t * 3.14159265f) * 80.0f * scale;
        engine::paintCoin(list, font, p, 11.0f * scale);
    }
    if (pulse_ >= 0.0f) {
        const float t = pulse_ / kPulseFor;
        // The ring widens from a radius of 14 to 32, before scaling, while its alpha and line
        // width run down to zero.
        list.AddCircle(iv(counter), (14.0f + 18.0f * t) * scale, rgba({1.0f, 0.85f, 0.3f, 1.0f - t}), 24,
                       3.0f * scale * (1.0f - t));
    }
}
