#pragma once
// A salon's staff side: the work desk and roster on the current environment,
// and chairs, seats and racks kept inactive (plain data, so their own start-up
// does not run) for the desk to choose from.

#include "engine/core/game_object.h"
#include "tests/game/support/session_fixture.h"

namespace stafftest {

struct StaffFixture : gametest::SessionFixture {
    Employ_Work_Manager* desk = builder.addDesk();
    EmployManager* roster = builder.addRoster();
    engine::Transform* trashBox = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        trashBox = &world.createObject("TrashBox").transform();
        roster->TrashBox = trashBox;
    }

    struct Chair {
        Chair_System* system = nullptr;
        Chair_Storege_Collector* store = nullptr;
        Chair_Positions* seat = nullptr;
        TrashPickupTrigger* trash = nullptr;
    };

    // A manual chair with one seat, a store of `supply` and its three spots.
    Chair chair(const std::string& name, int supply = 0) {
        gametest::ChairParts& p = builder.addChair({.name = name, .kind = supply});
        p.seats[0]->trashPickupTrigger = p.trash;
        return {p.chair, p.store, p.seats[0], p.trash};
    }

    // Trash appears on the chair's seat: the seat joins the trash queue.
    void leaveTrash(const Chair& c) {
        c.trash->isused = true;
        roster->Trash_chairPositions.push_back(c.seat);
    }

    void stock(const Chair& c, int items) { c.store->TotalProductsAdded = items; }

    Storage_Racks* rack(const std::string& name, int supply) {
        Storage_Racks* r = builder.addRack(name, supply);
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
