/*
 * Binds the game's classes to the text names by which content refers to them. Components and
 * assets go into separate registries through separate functions, and registerAllTypes calls both
 * after the engine's own types are in. Two groups, services and power-ups, are delegated to
 * registration functions of their own. Each name given here is the class name without its
 * namespace, so a name has to be unique across namespaces. A new type needs its header above and
 * one line in the matching function.
 */
#include "game/register_game.h"

#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "game/character/CharacterAnimatorController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/Character_Connector.h"
#include "game/character/Character_Resrt_Properties.h"
#include "game/character/PlayerParticles.h"
#include "game/core/CameraFollow.h"
#include "game/core/CameraShifter.h"
#include "game/core/EnvironmentSwitcher.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Generic_Trigger_Enter.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/PrivacyNotice.h"
#include "game/core/Reset_Data_all.h"
#include "game/customers/Chair_Manager.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/customers/Counter_Script_For_Customers.h"
#include "game/customers/CustomerCaller.h"
#include "game/customers/CustomerCustomization.h"
#include "game/customers/CustomerHair_Activator.h"
#include "game/customers/CustomerMovement.h"
#include "game/customers/Customer_AI.h"
#include "game/customers/Cutting_Col.h"
#include "game/customers/LineManager.h"
#include "game/customers/LineMovement.h"
#include "game/customers/Serving_to_Customer.h"
#include "game/customers/Table_Counter.h"
#include "game/economy/Character_CurrencyCollector.h"
#include "game/economy/CoinsAnimationForStore.h"
#include "game/economy/CurrencyAnimation.h"
#include "game/economy/Currency_Info.h"
#include "game/economy/Currency_Manager.h"
#include "game/economy/Currency_Pack.h"
#include "game/economy/FreeBriefcase.h"
#include "game/economy/ImageMoveTowardTargetScript.h"
#include "game/powerups/register_powerups.h"
#include "game/presentation/AssignMultipleScaleOnStart.h"
#include "game/presentation/DoorAnimationScript.h"
#include "game/presentation/DotweenAnimationSystem.h"
#include "game/presentation/EnableEvents.h"
#include "game/presentation/FPSDisplay.h"
#include "game/presentation/ObjectDisabler.h"
#include "game/presentation/PadWords.h"
#include "game/presentation/Sound_Manager.h"
#include "game/presentation/SpriteRotator.h"
#include "game/presentation/WorldSpaceCanvasLookAtCamera.h"
#include "game/services/register_services.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/EmployManager.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/staff/PlayerSlapAnimationHandler.h"
#include "game/stations/BeltMaterial.h"
#include "game/stations/BoxInfo.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/stations/CarRandomization.h"
#include "game/stations/Car_Ai.h"
#include "game/stations/Car_Line_Movement.h"
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"
#include "game/stations/Packing_Table_Pack_Pizza.h"
#include "game/stations/Packing_Table_Pizza_Drop.h"
#include "game/stations/PizzaMachineAnimationEvents.h"
#include "game/stations/PizzaMachineEnablerScript.h"
#include "game/stations/Pizza_Machine.h"
#include "game/stations/Pizza_Pool.h"
#include "game/stations/TableBeltRotator.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/Item_Pool.h"
#include "game/supplies/Keeper_Shutter.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/supplies/RackTrigger.h"
#include "game/supplies/StorageRoomFiller.h"
#include "game/supplies/Storage_Racks.h"
#include "game/supplies/Store_Keeper.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/tutorial/LookAtTransform.h"
#include "game/tutorial/TutorialHandScript.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Capacity_Scriptable.h"
#include "game/upgrades/Counter.h"
#include "game/upgrades/Counter_Upgrade_Scriptable.h"
#include "game/upgrades/Drive_Thru_Table_Upgrade_Scriptable.h"
#include "game/upgrades/Employ_Capacity_PowerUp_Scriptable.h"
#include "game/upgrades/Employ_Player_Upgrade_Assign_Button.h"
#include "game/upgrades/Employ_Speed_PowerUp_Scriptable.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"
#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"
#include "game/upgrades/New_Employ_Powerup_Scriptable.h"
#include "game/upgrades/Packaging_Table_Upgrade_Scriptable.h"
#include "game/upgrades/Pizza_Machine_Upgrade_Scriptable.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"
#include "game/upgrades/Player_Employ_Data_Assign_On_enable.h"
#include "game/upgrades/Player_Upgrade_Counter.h"
#include "game/upgrades/Player_Upgrade_Manager.h"
#include "game/upgrades/Profit_Ups_Scriptable.h"
#include "game/upgrades/Speed_Scriptable.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

// The string, not the C++ class name, is what content depends on: a class can be renamed freely
// while its string stays, but changing a string breaks the content that still uses the old one.
// The comments inside group the lines by area of the game.
void registerGameComponents(engine::ComponentRegistry& registry) {
    // core
    registry.add<GameManager>("GameManager");
    registry.add<Player_Prefs_Manager>("Player_Prefs_Manager");
    // DoorAnimationScript reaches the current Sound_Manager through this component, so doors
    // without one turn silently.
    registry.add<Environment_Manager>("Environment_Manager");
    // The CustomCollider qualifier is needed for the compiler only; content writes the bare name.
    registry.add<CustomCollider::Generic_Trigger_Enter>("Generic_Trigger_Enter");
    registry.add<CustomCollider::Generic_Trigger_Stay>("Generic_Trigger_Stay");
    // economy
    registry.add<Currency::Currency_Manager>("Currency_Manager");
    // customers, unlocking, upgrades
    registry.add<Chair_System>("Chair_System");
    // A lock area is one of the rings that use PayRingFeedback. That class is a plain helper and
    // not a component, so it has no line of its own here.
    registry.add<Lock_Area>("Lock_Area");
    registry.add<Machines_Counter_Upgrade_System>("Machines_Counter_Upgrade_System");
    // character
    registry.add<Character::Scripts::CharacterMovement>("CharacterMovement");
    // These character classes sit in Character::Scripts, while PlayerParticles below is in the
    // global namespace; the registered names do not show the difference.
    registry.add<Character::Scripts::CharacterAnimatorController>("CharacterAnimatorController");
    registry.add<Character::Scripts::Character_Connector>("Character_Connector");
    registry.add<PlayerParticles>("PlayerParticles");
    // presentation
    registry.add<Sound_Manager>("Sound_Manager");
    // All three of its animation switches start off, so an entry that sets no fields plays nothing
    // even though PlayOnEnable is on.
    registry.add<DotweenAnimationSystem>("DotweenAnimationSystem");
    registry.add<AssignMultipleScaleOnStart>("AssignMultipleScaleOnStart");
    // Depends on the GameManager registered above for its target; while it has none, its update
    // does nothing.
    registry.add<WorldSpaceCanvasLookAtCamera>("WorldSpaceCanvasLookAtCamera");
    // With x, y and z left at 0 an unrotated object stays still. The rotation's own parts join the
    // step: z = 2 on an object whose rotation has a z part of 0.5 turns it by 2.5 degrees that
    // frame.
    registry.add<SpriteRotator>("SpriteRotator");
    registry.add<EnableEvents>("EnableEvents");
    // Time starts at 0, so an entry without it hides its object after a wait of zero seconds.
    registry.add<ObjectDisabler>("ObjectDisabler");
    // The leaf and the audio source both start null; content has to set at least one of them for
    // the door to do anything visible or audible.
    registry.add<DoorAnimationScript>("DoorAnimationScript");
    // Without a display_Text it still measures and keeps `count` up to date, but draws nothing.
    registry.add<FPSDisplay>("FPSDisplay");
    // Its visitFields checks that the sprites and texts lists have equal length, so an uneven pair
    // in content is reported through the field visitor.
    registry.add<PadWords>("PadWords");
    // salon loop: core, economy, customers, supplies, unlocking, staff, upgrades, tutorial, services
    registry.add<CameraFollow>("CameraFollow");
    registry.add<CameraShifter>("CameraShifter");
    registry.add<EnvironmentSwitcher>("EnvironmentSwitcher");
    registry.add<Reset_Data_all>("Reset_Data_all");
    registry.add<PrivacyNotice>("PrivacyNotice");
    registry.add<Character_Resrt_Properties>("Character_Resrt_Properties");
    // The Currency types need their namespace spelled out, since no using directive is in force
    // here; CurrencyAnimation below is global despite the similar name.
    registry.add<Currency::Currency_Info>("Currency_Info");
    registry.add<Currency::Currency_Pack>("Currency_Pack");
    registry.add<CurrencyAnimation>("CurrencyAnimation");
    // Grouped with the economy, though its class belongs to the Character::Scripts namespace.
    registry.add<Character::Scripts::Character_CurrencyCollector>("Character_CurrencyCollector");
    registry.add<FreeBriefcase>("FreeBriefcase");
    registry.add<CoinsAnimationForStore>("CoinsAnimationForStore");
    registry.add<ImageMoveTowardTargetScript>("ImageMoveTowardTargetScript");
    registry.add<CustomerCaller>("CustomerCaller");
    registry.add<LineManager>("LineManager");
    registry.add<CustomerMovement>("CustomerMovement");
    registry.add<LineMovement>("LineMovement");
    registry.add<Chair_Manager>("Chair_Manager");
    registry.add<Chair_Positions>("Chair_Positions");
    registry.add<Cutting_Col>("Cutting_Col");
    registry.add<Serving_to_Customer>("Serving_to_Customer");
    registry.add<Table_Counter>("Table_Counter");
    registry.add<Counter_Script_For_Customers>("Counter_Script_For_Customers");
    registry.add<Customer_AI>("Customer_AI");
    registry.add<CustomerCustomization>("CustomerCustomization");
    registry.add<CustomerHair_Activator>("CustomerHair_Activator");
    registry.add<PizzaCollector>("PizzaCollector");
    // The spelling of the class is carried into the string. Correcting it in the string alone
    // would break content that uses this name.
    registry.add<Player_Employ_Storage_Collecter>("Player_Employ_Storage_Collecter");
    registry.add<IKControl>("IKControl");
    registry.add<Storage_Racks>("Storage_Racks");
    registry.add<RackTrigger>("RackTrigger");
    registry.add<Item_Pool>("Item_Pool");
    registry.add<StorageRoomFiller>("StorageRoomFiller");
    registry.add<Store_Keeper>("Store_Keeper");
    registry.add<Keeper_Shutter>("Keeper_Shutter");
    // Note the two spellings, Storege here and Storage on the next line: they are separate types,
    // and content must use each exactly as written.
    registry.add<Chair_Storege_Collector>("Chair_Storege_Collector");
    registry.add<Chair_Storage_Collider>("Chair_Storage_Collider");
    registry.add<GarbageCollector_Dump>("GarbageCollector_Dump");
    registry.add<TrashPickupTrigger>("TrashPickupTrigger");
    registry.add<AreasHandler>("AreasHandler");
    registry.add<EmployManager>("EmployManager");
    registry.add<Employ_Work_Manager>("Employ_Work_Manager");
    registry.add<EmployAi_Assigning_Work>("EmployAi_Assigning_Work");
    registry.add<PlayerSlapAnimationHandler>("PlayerSlapAnimationHandler");
    registry.add<Player_Employ_DataSaver_Json>("Player_Employ_DataSaver_Json");
    registry.add<Machine_Upgrade_DataSaver_Json>("Machine_Upgrade_DataSaver_Json");
    // Counter, Table_Counter and Player_Upgrade_Counter are three separate types, so check the
    // full name before changing one of these lines.
    registry.add<Counter>("Counter");
    // Easily confused with Machines_Counter_Upgrade_System near the top and with the asset
    // Machines_Counter_Upgrades_Base; all three are registered separately.
    registry.add<Machine_Counter_Upgrade_Manager>("Machine_Counter_Upgrade_Manager");
    registry.add<Player_Upgrade_Counter>("Player_Upgrade_Counter");
    registry.add<Player_Upgrade_Manager>("Player_Upgrade_Manager");
    registry.add<Employ_Upgrade_Manager>("Employ_Upgrade_Manager");
    registry.add<Upgrades_Ui_Button>("Upgrades_Ui_Button");
    registry.add<Player_Employ_Data_Assign_On_enable>("Player_Employ_Data_Assign_On_enable");
    registry.add<Employ_Player_Upgrade_Assign_Button>("Employ_Player_Upgrade_Assign_Button");
    registry.add<FTUETutorial>("FTUETutorial");
    registry.add<TutorialHandScript>("TutorialHandScript");
    registry.add<LookAtTransform>("LookAtTransform");
    // Service and power-up components are listed in their own registration functions, so a new one
    // belongs there and this list needs no header for it.
    registerServiceComponents(registry);
    registerPowerupComponents(registry);
    // production and drive-thru stations
    registry.add<BeltMaterial>("BeltMaterial");
    registry.add<BoxInfo>("BoxInfo");
    registry.add<Box_Collector_Ch>("Box_Collector_Ch");
    registry.add<CarRandomization>("CarRandomization");
    registry.add<Car_Ai>("Car_Ai");
    registry.add<Car_Line_Movement>("Car_Line_Movement");
    // The class and the string share the spelling "reciver", and content has to match it.
    registry.add<Car_Reception_Table_Pizza_reciver>("Car_Reception_Table_Pizza_reciver");
    registry.add<Packing_Table_Pack_Pizza>("Packing_Table_Pack_Pizza");
    registry.add<Packing_Table_Pizza_Drop>("Packing_Table_Pizza_Drop");
    registry.add<PizzaMachineAnimationEvents>("PizzaMachineAnimationEvents");
    registry.add<PizzaMachineEnablerScript>("PizzaMachineEnablerScript");
    // This is the machine component itself; its upgrade data, Pizza_Machine_Upgrade_Scriptable, is
    // an asset and goes into the other registry below.
    registry.add<Pizza_Machine>("Pizza_Machine");
    registry.add<Pizza_Pool>("Pizza_Pool");
    registry.add<TableBeltRotator>("TableBeltRotator");
}

// Takes the asset registry, so a type listed here is named by content as an asset and not as a
// component on an object. The same rule holds for the strings: they are part of the content
// format.
void registerGameAssets(engine::AssetRegistry& registry) {
    registry.add<Machines_Counter_Upgrades_Base>("Machines_Counter_Upgrades_Base");
    registry.add<Upgrades_Scriptables>("Upgrades_Scriptables");
    registry.add<Speed_Scriptable>("Speed_Scriptable");
    registry.add<Capacity_Scriptable>("Capacity_Scriptable");
    registry.add<Profit_Ups_Scriptable>("Profit_Ups_Scriptable");
    // The Employ types are registered apart from Speed_Scriptable and Capacity_Scriptable above,
    // so an asset has to name the exact type it is meant to be.
    registry.add<Employ_Speed_PowerUp_Scriptable>("Employ_Speed_PowerUp_Scriptable");
    registry.add<Employ_Capacity_PowerUp_Scriptable>("Employ_Capacity_PowerUp_Scriptable");
    registry.add<New_Employ_Powerup_Scriptable>("New_Employ_Powerup_Scriptable");
    // The last four lines cover the upgrade assets of the counter, pizza machine, packaging table
    // and drive-thru table, one type for each, so a further kind of station upgrade needs its own
    // line.
    registry.add<Counter_Upgrade_Scriptable>("Counter_Upgrade_Scriptable");
    registry.add<Pizza_Machine_Upgrade_Scriptable>("Pizza_Machine_Upgrade_Scriptable");
    registry.add<Packaging_Table_Upgrade_Scriptable>("Packaging_Table_Upgrade_Scriptable");
    registry.add<Drive_Thru_Table_Upgrade_Scriptable>("Drive_Thru_Table_Upgrade_Scriptable");
}
