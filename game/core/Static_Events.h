#pragma once
// The shared events by which chairs, racks and the store keeper wake the
// components that wait for them. One set per game: components reach it
// through Salon::events (game/core/SalonGame.h).
#include "engine/core/callback_list.h"

struct Static_Events {
    // A seat may have become free: waiting customers try again.
    engine::CallbackList<> ChairFree;
    // A rack ran low or empty: the store keeper restocks.
    engine::CallbackList<> Stock_Used;
    // The keeper sets out / arrives: the storage shutter opens / closes.
    engine::CallbackList<> KeeperIscoming;
    engine::CallbackList<> KeeperIsGoing;
};
