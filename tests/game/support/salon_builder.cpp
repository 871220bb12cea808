/*
 * Builds a salon piece by piece in a real game world and takes it apart in a fixed order. The
 * constructor wires a sleeping session object and two environments. Each add call then creates
 * objects, links their components and stores the pointers in both environments where they share
 * the part. The desk, roster, registry and wallet are made once and returned again on later calls,
 * while the other parts are new each time. Waking the session and stepping frames drives the
 * result, and teardown() must run while the platform, the sound and the tween engine still exist.
 */
#include "tests/game/support/salon_builder.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/save/save_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "game/core/Tags.h"
#include "game/register_all.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/RackTrigger.h"

namespace gametest {

// The standard world (tweens, navigation) with the game's session.
std::unique_ptr<GameWorld> SalonBuilder::makeWorld() {
    return std::make_unique<GameWorld>();
}

// world_ is declared before the two references, so it exists when they bind to it. The platform is
// set in the body because localPlatform is constructed after them.
SalonBuilder::SalonBuilder(engine::SaveStore& store)
    : world_(makeWorld()), world(*world_), tweens(world_->tweens()) {
    world.setPlatform(&localPlatform.services());
    wireSession(store);
}

// Members are destroyed in reverse order of declaration, so `sound` and localPlatform go before
// world_. Tearing down here first frees the objects while both are still there.
SalonBuilder::~SalonBuilder() {
    teardown();
}

// ---- the game session of the world ----

void SalonBuilder::wireSession(engine::SaveStore& store) {
    world.setStore(&store);
    // The session object is inactive from the start, so the managers below are linked before any
    // of them wakes; wake() or start() activates it.
    session_ = &hidden("GameManager");
    gm = &session_->addComponent<GameManager>();
    prefs = &session_->addComponent<Player_Prefs_Manager>();
    gm->Player_Prefs_Manager = prefs;
    env0 = &hidden("Env0").addComponent<Environment_Manager>();
    env0->environment_ID = 0;
    env1 = &hidden("Env1").addComponent<Environment_Manager>();
    env1->environment_ID = 1;
    gm->Pizza_Environment_Manager = env0;
    gm->China_Environment_Manager = env1;
    gm->current_Environment_Manager = env0;
}

// The assignment follows the activation because GameManager picks the stored environment as it
// wakes, which would replace a choice made earlier.
void SalonBuilder::wake() {
    session_->setActive(true);
    gm->current_Environment_Manager = env0;
}

// Clears the default set by wireSession(), so whichever environment is current afterwards was
// chosen by the game's own start and not by the builder.
void SalonBuilder::start() {
    gm->current_Environment_Manager = nullptr;
    session_->setActive(true);
}

// Any id other than 0 selects the second environment. Only the pointer changes; neither
// environment is activated here.
void SalonBuilder::useEnvironment(int id) {
    gm->current_Environment_Manager = id == 0 ? env0 : env1;
}

Currency::Currency_Manager* SalonBuilder::addWallet() {
    if (!wallet) {
        wallet = &session_->addComponent<Currency::Currency_Manager>();
        gm->Currency_Manager = wallet;
    }
    return wallet;
}

// Each call makes a new sender and publishes it, so the latest one replaces the one before in the
// world's game state.
CustomAnaltyics* SalonBuilder::addAnalytics() {
    auto* sender = &hidden("Analytics").addComponent<CustomAnaltyics>();
    publishAnalytics(sender);
    return sender;
}

void SalonBuilder::publishAnalytics(CustomAnaltyics* sender) {
    world.game.CustomAnaltyics_instance = sender;
}

// ---- optional parts ----

engine::GameObject& SalonBuilder::staffObject() {
    // Created on first use, so the desk and the roster share one object whichever is added first.
    if (!staff_) staff_ = &hidden("Staff");
    return *staff_;
}

Employ_Work_Manager* SalonBuilder::addDesk() {
    if (!desk_) {
        desk_ = &staffObject().addComponent<Employ_Work_Manager>();
        // roster_ may still be null here. addRoster() fills the link in later if the desk came
        // first, so the two calls work in either order.
        desk_->employManager = roster_;
        env0->employ_Work_Manager = env1->employ_Work_Manager = desk_;
    }
    return desk_;
}

EmployManager* SalonBuilder::addRoster() {
    if (!roster_) {
        roster_ = &staffObject().addComponent<EmployManager>();
        if (desk_) desk_->employManager = roster_;
        env0->employManager = env1->employManager = roster_;
    }
    return roster_;
}

// Creates the roster if there is none. A second call appends to the same roster, but its names
// start again at Employ0 and the returned list holds only the new employees.
std::vector<EmployAi_Assigning_Work*> SalonBuilder::addStaff(int count) {
    EmployManager& roster = *addRoster();
    std::vector<EmployAi_Assigning_Work*> made;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = hidden("Employ" + std::to_string(i), &staffObject());
        auto& e = o.addComponent<EmployAi_Assigning_Work>();
        e.agent = &o.addComponent<engine::NavAgent>();
        e.pizzaCollector = &o.addComponent<PizzaCollector>();
        e.employManager = &roster;
        roster.employAi_Assigning_Work.push_back(&e);
        made.push_back(&e);
    }
    return made;
}

// `exit` counts only on the first call; later calls return the existing registry and ignore it.
// Call this before addChair(), which lists a chair only if the registry already exists.
Chair_Manager* SalonBuilder::addChairRegistry(glm::vec3 exit) {
    if (!registry_) {
        registry_ = &hidden("Chairs").addComponent<Chair_Manager>();
        engine::GameObject& exitPoint = world.createObject("Exit");
        exitPoint.transform().setPosition(exit);
        registry_->Final_Pos = &exitPoint.transform();
        env0->Chair_Manager = env1->Chair_Manager = registry_;
    }
    return registry_;
}

FTUETutorial* SalonBuilder::addTutorial(int steps) {
    auto* tutorial = &hidden("Tutorial").addComponent<FTUETutorial>();
    // `steps` must not be negative, since the cast would turn it into a huge size.
    tutorial->tutorialData.resize(static_cast<size_t>(steps));
    env0->fTUETutorial = env1->fTUETutorial = tutorial;
    return tutorial;
}

Sound_Manager* SalonBuilder::addSoundBank() {
    engine::GameObject& bank = hidden("Sounds");
    auto* sounds = &bank.addComponent<Sound_Manager>();
    for (Sound_Manager::Clip* clip :
         {&sounds->TrashSound, &sounds->cashCollect, &sounds->cashDropSound, &sounds->UnlockAreaSound})
        clip->reset(&sound);
    // The sources play while the bank itself sleeps, as its objects do in the scene.
    engine::GameObject& speakers = world.createObject("Speakers");
    auto source = [&](const char* name) {
        auto* s = &world.createObject(name, &speakers).addComponent<engine::AudioSource>();
        s->clip.reset(&sound);
        return s;
    };
    sounds->PizzaCollectsource = source("PizzaCollect");
    sounds->cashDropsource = source("CashDrop");
    sounds->UnlockAudiosource = source("Unlock");
    env0->Sound_Manager = env1->Sound_Manager = sounds;
    return sounds;
}

PlayerParts SalonBuilder::addPlayer() {
    PlayerParts p;
    p.object = &hidden("Player");
    p.object->setTag(Tags::Player);
    p.connector = &p.object->addComponent<Character::Scripts::Character_Connector>();
    p.movement = &p.object->addComponent<Character::Scripts::CharacterMovement>();
    p.collector = &p.object->addComponent<Character::Scripts::Character_CurrencyCollector>();
    p.connector->CharacterMovement = p.movement;
    p.connector->character_CurrencyCollector = p.collector;
    p.pickupZone =
        &world.createObject("Pickup", p.object).addComponent<CustomCollider::Generic_Trigger_Enter>();
    p.collector->trigger_Enter = p.pickupZone;
    const glm::vec3 waypoints[] = {{0, 1, 0}, {0, 2, 1}, {0, 0, 2}};
    // Waypoints and notes are added in the same loop, so the two lists have equal length. Both are
    // children of the player, and the waypoint positions are relative to it.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& w = world.createObject("Waypoint" + std::to_string(i), p.object);
        w.transform().setLocalPosition(waypoints[i]);
        p.collector->Throw_CurrencyPositions.push_back(&w);
        p.collector->Curr.push_back(&hidden("Note" + std::to_string(i), p.object));
    }
    // Both environments refer to the same player, so useEnvironment() can switch between them
    // without rebuilding it.
    for (Environment_Manager* env : {env0, env1}) {
        env->CharacterTransform = &p.object->transform();
        env->CharacterMovement = p.movement;
    }
    // Held still until an environment entry lets it move; tests set `move`.
    p.movement->setEnabled(false);
    // Activation comes last, when every link above is in place, so no component wakes with a null
    // reference to another part.
    p.object->setActive(true);
    return p;
}

CarrierParts SalonBuilder::addCarrier(std::string_view name, bool player, glm::vec3 at) {
    CarrierParts c;
    c.object = &hidden(name);
    c.object->setTag(player ? Tags::Player : Tags::Employ);
    c.object->transform().setPosition(at);
    c.owner = &c.object->addComponent<PizzaCollector>();
    c.owner->isPlayer = player;
    c.stack = &c.object->addComponent<Player_Employ_Storage_Collecter>();
    c.ik = &c.object->addComponent<IKControl>();
    c.owner->stock_Collector = c.stack;
    c.owner->IkControl = c.ik;
    return c;
}

ChairParts& SalonBuilder::addChair(const ChairSetup& setup) {
    // The default number is the count of chairs built so far, named ones included: after one chair
    // called "Left", the next unnamed one is "Chair1".
    const std::string name = setup.name.empty() ? "Chair" + std::to_string(chairs_.size()) : setup.name;
    ChairParts p;
    p.object = &hidden(name);
    p.object->transform().setPosition(setup.at);
    p.chair = &p.object->addComponent<Chair_System>();
    p.chair->ChairSystemid = setup.kind;
    p.chair->IsAutomatic = setup.automatic;
    p.chair->TimeOfCutting = setup.timeOfCutting;
    p.chair->TipPerPizza = setup.tip;

    // Lock areas stay inactive: only their kind, id and stored state matter.
    p.area = &hidden(name + "Area").addComponent<Lock_Area>();
    p.area->LokerType = LokerType::CuttingChairs;
    // Ids start at 1 and rise by one per chair, so no two chairs from this builder share an area
    // id. Kind and id must be set before the bought state is stored, as the area is all that call
    // has to tell chairs apart.
    p.area->Id = nextAreaId_++;
    if (setup.bought) prefs->SetTableAvailable(*p.area, 1);
    p.chair->currentChairLockArea = p.area;

    // Built before the seats because the seat loop adds each seat to this trigger's list. Without
    // trash, p.trash stays null and the loop skips that step.
    if (setup.trash) {
        engine::GameObject& trashObject = world.createObject("Trash", p.object);
        trashObject.setTag(Tags::Table);
        p.trashZone = &zone(trashObject);
        p.trash = &trashObject.addComponent<TrashPickupTrigger>();
        p.trash->system = p.chair;
        p.chair->trash_Trigger = p.trash;
    }

    for (int i = 0; i < setup.seats; ++i) {
        engine::GameObject& seatObject = world.createObject("Seat" + std::to_string(i), p.object);
        auto* seat = &seatObject.addComponent<Chair_Positions>();
        if (p.trash) p.trash->trashPickupTriggers.push_back(seat);
        p.chair->chairs_Sit_Pos.push_back(seat);
        p.seats.push_back(seat);
    }

    // An automatic chair gets no store even when setup.store is true; its store and supplyZone
    // stay null in the returned parts.
    if (!setup.automatic && setup.store) {
        engine::GameObject& storeObject = world.createObject("Store", p.object);
        storeObject.setTag(Tags::Table);
        p.supplyZone = &zone(storeObject, {2.0f, 1.0f, 2.0f});
        p.store = &storeObject.addComponent<Chair_Storege_Collector>();
        p.store->id = setup.kind;
        p.store->sys = p.chair;
        storeObject.addComponent<Chair_Storage_Collider>().collector = p.store;
        p.store->Product_parent = &world.createObject("Pile", &storeObject).transform();
        p.chair->collector = p.store;
    }

    // Where employees stand to serve, drop supplies and pick up trash.
    p.chair->Pos_of_service = &world.createObject("Service", p.object).transform();
    p.chair->Pos_of_ItemDrop = &world.createObject("Drop", p.object).transform();
    p.chair->Pos_of_Garbage_Collector = &world.createObject("Garbage", p.object).transform();

    // The pile has no parent, so it is placed separately and stays inactive when the chair object
    // is activated.
    p.pile = &hidden(name + "Pile").addComponent<Currency::Currency_Info>();
    p.pile->transform().setPosition(setup.at);
    p.chair->currencyInfo = p.pile;

    if (registry_) registry_->chairs_System.push_back(p.chair);
    // The deque keeps a copy, and the reference returned is to that copy, not to the local `p`.
    chairs_.push_back(p);
    return chairs_.back();
}

Storage_Racks* SalonBuilder::addRack(std::string_view name, int id, int slots, float step, glm::vec3 at) {
    engine::GameObject& o = hidden(name);
    o.transform().setPosition(at);
    auto* rack = &o.addComponent<Storage_Racks>();
    rack->id = id;
    // This sets only the rack's own stacking value. The slots below have a fixed spacing of 0.2
    // from a height of 0.5, so slot 2 sits at 0.9 whatever `step` is.
    rack->StackValue_toAdd = step;
    rack->pos_to_Pick = &world.createObject("Pick", &o).transform();
    rack->Product_Parent = &world.createObject("Items", &o).transform();
    for (int i = 0; i < slots; ++i) {
        engine::GameObject& slot = world.createObject("Slot" + std::to_string(i), &o);
        slot.transform().setLocalPosition({0.0f, 0.5f + 0.2f * static_cast<float>(i), 0.0f});
        rack->ObjPos.push_back(&slot.transform());
    }
    engine::GameObject& zoneObject = world.createObject("Zone", &o);
    zoneObject.setTag(Tags::Rack);
    zoneObject.addComponent<RackTrigger>().storageRack = rack;
    zone(zoneObject, {3.0f, 1.0f, 3.0f});
    return rack;
}

struct SalonBuilder::Content {
    engine::ComponentRegistry components;
    engine::AssetRegistry assetTypes;
    std::filesystem::path dir;
    std::unique_ptr<engine::ContentLibrary> library;

    ~Content() {
        // The library goes before its folder is deleted and while both registries still exist. The
        // error_code form of remove_all keeps a failed deletion from throwing out of a destructor.
        library.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A second call replaces the earlier content: its library is destroyed and its folder deleted, so
// pointers from the first call no longer hold. On failure the result is null and the folder stays
// until teardown; `error` is written only then.
engine::ContentLibrary*
SalonBuilder::addContent(const std::vector<std::pair<std::string, std::string>>& files, std::string* error) {
    static std::atomic<int> counter{0};
    content_ = std::make_unique<Content>();
    // The process id separates test processes running at once, and the counter separates calls
    // within one. In process 412 the second call uses "salon-test-content-412-1".
    content_->dir = std::filesystem::temp_directory_path() /
                    ("salon-test-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder behind, and its files would
    // otherwise be loaded too.
    std::filesystem::remove_all(content_->dir);
    std::filesystem::create_directories(content_->dir / "templates");
    for (const auto& [relative, text] : files) {
        const std::filesystem::path file = content_->dir / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load() reads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    registerAllTypes(content_->components, content_->assetTypes);
    content_->library =
        std::make_unique<engine::ContentLibrary>(world, content_->components, content_->assetTypes);
    if (!content_->library->load(content_->dir)) {
        if (error) *error = content_->library->errors().empty() ? "" : content_->library->errors()[0];
        return nullptr;
    }
    return content_->library.get();
}

// ---- objects and time ----

engine::GameObject& SalonBuilder::hidden(std::string_view name, engine::GameObject* parent) {
    engine::GameObject& o = world.createObject(name, parent);
    // Deactivated before any component is added, which is what lets callers set fields before the
    // components wake.
    o.setActive(false);
    return o;
}

engine::Collider& SalonBuilder::zone(engine::GameObject& o, glm::vec3 size) {
    auto& c = o.addComponent<engine::BoxCollider>();
    c.isTrigger = true;
    c.size = size;
    return c;
}

void SalonBuilder::frames(int n) {
    for (int i = 0; i < n; ++i)
        world.step();
}

void SalonBuilder::seconds(double s) {
    // Time is counted in frames of 1/60 s, so 0.9 s is 54 frames. Rounding keeps a product just
    // below a whole number from losing a frame, and anything under half a frame steps nothing.
    frames(static_cast<int>(std::lround(s * 60.0)));
}

void SalonBuilder::teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    // Leaving a salon resets objects it refers to, which may sit in later
    // roots, so everything goes inactive before anything is freed; components
    // pause their tweens as they go, so the tween engine is still there.
    const std::vector<engine::GameObject*> roots = world.roots();
    // The loop runs over its own copy of the root list, so changes to the world's list during
    // deactivation cannot disturb it.
    for (engine::GameObject* root : roots)
        root->setActive(false);
    world.destroyAllObjects();
    // The library frees its own prototypes under the staging root; what else
    // is staged goes after it.
    content_.reset();
    // Takes the first child each time because the list shrinks as children are destroyed; this
    // ends only because destroyImmediate() removes the child at once.
    while (world.staging().transform().childCount() > 0)
        world.destroyImmediate(world.staging().transform().child(0)->gameObject());
}

} // namespace gametest
