#pragma once
// Clears the run-time state of one salon when it is left: employees, chairs,
// customers and the player's carried stacks. Stored progress is untouched.
#include "engine/core/component.h"

class CustomerCaller;
class Table_Counter;
class EmployManager;
class Chair_Manager;
class Character_Resrt_Properties;

class Reset_Data_all : public engine::Component {
public:
    CustomerCaller* employcaller = nullptr;
    // The car spawner; kept for the scene, not reset.
    CustomerCaller* Carcaller = nullptr;
    Table_Counter* ReceptionToReset = nullptr;
    EmployManager* employManager = nullptr;
    ::Chair_Manager* Chair_Manager = nullptr;
    ::Character_Resrt_Properties* Character_Resrt_Properties = nullptr;

    void visitFields(engine::FieldVisitor& v) override;

    // Employees, chairs, customers, the counter, then the player's stacks.
    void ResetData();
};
