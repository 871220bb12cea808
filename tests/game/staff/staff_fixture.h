#pragma once
// A salon's staff side built in code: the work desk and roster on the current
// environment, and chairs, seats and racks kept inactive (plain data, so their
// own start-up does not run) for the desk to choose from.
#include <string>

#include "engine/core/game_object.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/EmployManager.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/Storage_Racks.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "tests/game/support/session_fixture.h"

namespace stafftest {

struct StaffFixture : gametest::SessionFixture {
    Employ_Work_Manager* desk = nullptr;
    EmployManager* roster = nullptr;
    engine::Transform* trashBox = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        auto& staff = inactiveObject("Staff");
        desk = &staff.addComponent<Employ_Work_Manager>();
        roster = &staff.addComponent<EmployManager>();
        desk->employManager = roster;
        trashBox = &world.createObject("TrashBox").transform();
        roster->TrashBox = trashBox;
        env0->employ_Work_Manager = desk;
        env0->employManager = roster;
    }

    // Headless frames of 1/60 s covering `s` seconds.
    void seconds(double s) {
        const int n = static_cast<int>(s * 60.0 + 0.5);
        for (int i = 0; i < n; ++i)
            world.step();
    }

    struct Chair {
        Chair_System* system = nullptr;
        Chair_Storege_Collector* store = nullptr;
        Chair_Positions* seat = nullptr;
        TrashPickupTrigger* trash = nullptr;
    };

    // A manual chair with one seat, a store of `supply` and its three spots.
    Chair chair(const std::string& name, int supply = 0) {
        auto& o = inactiveObject(name);
        Chair c;
        c.system = &o.addComponent<Chair_System>();
        c.store = &o.addComponent<Chair_Storege_Collector>();
        c.store->id = supply;
        c.system->collector = c.store;
        c.trash = &o.addComponent<TrashPickupTrigger>();
        c.trash->system = c.system;
        c.system->trash_Trigger = c.trash;
        c.seat = &world.createObject(name + "/Seat", &o).addComponent<Chair_Positions>();
        c.seat->trashPickupTrigger = c.trash;
        c.trash->trashPickupTriggers.push_back(c.seat);
        c.system->chairs_Sit_Pos.push_back(c.seat);
        c.system->Pos_of_service = &world.createObject("Service", &o).transform();
        c.system->Pos_of_ItemDrop = &world.createObject("Drop", &o).transform();
        c.system->Pos_of_Garbage_Collector = &world.createObject("Garbage", &o).transform();
        return c;
    }

    // Trash appears on the chair's seat: the seat joins the trash queue.
    void leaveTrash(const Chair& c) {
        c.trash->isused = true;
        roster->Trash_chairPositions.push_back(c.seat);
    }

    void stock(const Chair& c, int items) { c.store->TotalProductsAdded = items; }

    Storage_Racks* rack(const std::string& name, int supply) {
        auto& o = inactiveObject(name);
        auto* r = &o.addComponent<Storage_Racks>();
        r->id = supply;
        r->pos_to_Pick = &world.createObject("Pick", &o).transform();
        desk->racks.push_back(r);
        return r;
    }

    EmployAi_Assigning_Work* employee(const std::string& name, bool serve, bool fill, bool trash) {
        auto* e = &inactiveObject(name).addComponent<EmployAi_Assigning_Work>();
        e->Can_Give_Service = serve;
        e->Can_Fill_Chairs = fill;
        e->Can_CollectGarbage = trash;
        e->employManager = roster;
        return e;
    }
};

} // namespace stafftest
