#pragma once
// One small salon built in code for the game tests. The constructor makes the
// world with the standard frame systems on the given store, a local platform,
// the session object (GameManager with the progress accessors, still asleep)
// and the two environments (inactive, as in the game scene until one is
// chosen; the first is current). Everything else is added by small calls that
// return plain pointers to what they made. Parts are made inactive, so a test
// can set fields before their components wake, unless the call says otherwise.
//
// The world (a GameWorld with its game session) is made in makeWorld(), and
// the session is written only in the "game session" functions, so a change in
// how either is set up is a change in one place.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/content_library.h"
#include "game/character/CharacterMovement.h"
#include "game/character/Character_Connector.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Generic_Trigger_Enter.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/customers/Chair_Manager.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/economy/Character_CurrencyCollector.h"
#include "game/economy/Currency_Info.h"
#include "game/economy/Currency_Manager.h"
#include "game/presentation/Sound_Manager.h"
#include "game/services/CustomAnaltyics.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/EmployManager.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/supplies/Storage_Racks.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/unlocking/Lock_Area.h"
#include "tests/game/support/game_world.h"

namespace gametest {

// The player as pads, areas and cash see it.
struct PlayerParts {
    engine::GameObject* object = nullptr;
    Character::Scripts::Character_Connector* connector = nullptr;
    Character::Scripts::CharacterMovement* movement = nullptr;
    Character::Scripts::Character_CurrencyCollector* collector = nullptr;
    CustomCollider::Generic_Trigger_Enter* pickupZone = nullptr;
};

// Someone who carries supplies: the player or an employee.
struct CarrierParts {
    engine::GameObject* object = nullptr;
    PizzaCollector* owner = nullptr;
    Player_Employ_Storage_Collecter* stack = nullptr;
    IKControl* ik = nullptr;
};

struct ChairSetup {
    std::string name; // "Chair<n>" when empty
    int kind = 0;     // the chair kind and the supply its store takes
    bool automatic = false;
    int seats = 1;
    bool bought = true; // its lock area stored as bought
    float timeOfCutting = 5.0f;
    int tip = 5;
    bool store = true; // a supply store (manual chairs only)
    bool trash = true; // a trash zone over the seats
    glm::vec3 at{0.0f};
};

struct ChairParts {
    engine::GameObject* object = nullptr;
    Chair_System* chair = nullptr;
    std::vector<Chair_Positions*> seats;
    TrashPickupTrigger* trash = nullptr;
    engine::Collider* trashZone = nullptr;
    Chair_Storege_Collector* store = nullptr;
    engine::Collider* supplyZone = nullptr;
    Currency::Currency_Info* pile = nullptr;
    Lock_Area* area = nullptr;
};

class SalonBuilder {
    struct Content; // a content folder of the test's own and its library

public:
    explicit SalonBuilder(engine::SaveStore& store);
    ~SalonBuilder();
    SalonBuilder(const SalonBuilder&) = delete;
    SalonBuilder& operator=(const SalonBuilder&) = delete;

private:
    std::unique_ptr<GameWorld> world_;
    std::unique_ptr<Content> content_; // goes after the objects, before the world

public:
    GameWorld& world;
    engine::TweenEngine& tweens;
    engine::LocalPlatform localPlatform;
    // One clip for every sound slot the parts fill.
    engine::AudioClip sound{"sound", 1.0f, 8000, {}};

    GameManager* gm = nullptr;
    Player_Prefs_Manager* prefs = nullptr;
    Currency::Currency_Manager* wallet = nullptr;
    Environment_Manager* env0 = nullptr;
    Environment_Manager* env1 = nullptr;

    // ---- the session ----

    // The session object wakes (GameManager resets the setting and picks the
    // stored environment); the first environment stays the current one.
    void wake();
    // The game start: the session object wakes and enters the stored environment.
    void start();
    void useEnvironment(int id);
    Currency::Currency_Manager* addWallet();
    // The design-event sender, without its start-up (which silences the log).
    CustomAnaltyics* addAnalytics();

    // ---- optional parts ----

    // The work desk and the roster of both environments, on one "Staff" object.
    Employ_Work_Manager* addDesk();
    EmployManager* addRoster();
    // `count` employees under the roster, each with an agent and a supply stack.
    std::vector<EmployAi_Assigning_Work*> addStaff(int count);
    Chair_Manager* addChairRegistry(glm::vec3 exit = glm::vec3(0.0f));
    // The tutorial with `steps` steps (enough that a few checkpoints never finish it).
    FTUETutorial* addTutorial(int steps = 20);
    // The sound bank with its sources, every clip the builder's `sound`.
    Sound_Manager* addSoundBank();
    // The player: connector, movement (held still) and cash collector, awake.
    PlayerParts addPlayer();
    // A carrier's stack, inactive: the player when `player`, else an employee.
    CarrierParts addCarrier(std::string_view name, bool player, glm::vec3 at = glm::vec3(0.0f));
    // A chair with seats, trash zone, supply store, lock area and tip pile,
    // listed on the registry when there is one.
    ChairParts& addChair(const ChairSetup& setup = {});
    // A rack of `slots` slots one above the other, its "Rack" zone around it.
    Storage_Racks* addRack(std::string_view name, int id, int slots = 0, float step = 0.1f,
                           glm::vec3 at = glm::vec3(0.0f));

    // Every game type registered and a library loaded from a content folder of
    // the salon's own, holding `files` (path in the folder, text); the folder
    // goes with the salon. A failure names the library's first error.
    engine::ContentLibrary* addContent(const std::vector<std::pair<std::string, std::string>>& files,
                                       std::string* error = nullptr);

    // ---- objects and time ----

    engine::GameObject& hidden(std::string_view name, engine::GameObject* parent = nullptr);
    // A trigger box on `o`.
    static engine::Collider& zone(engine::GameObject& o, glm::vec3 size = glm::vec3(1.0f));
    void frames(int n);
    void seconds(double s);
    // Every object goes, inactive first, while the frame systems are still
    // there. Safe to call twice.
    void teardown();

private:
    static std::unique_ptr<GameWorld> makeWorld();
    // ---- the game session of the world: every write of it is here ----
    void wireSession(engine::SaveStore& store);
    void publishAnalytics(CustomAnaltyics* sender);

    engine::GameObject& staffObject();

    engine::GameObject* session_ = nullptr;
    engine::GameObject* staff_ = nullptr;
    Employ_Work_Manager* desk_ = nullptr;
    EmployManager* roster_ = nullptr;
    Chair_Manager* registry_ = nullptr;
    std::deque<ChairParts> chairs_; // a deque: references to earlier chairs stay valid
    int nextAreaId_ = 1;
    bool tornDown_ = false;
};

} // namespace gametest
