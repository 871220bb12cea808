#pragma once
// Process-wide events by which chairs, racks and the store keeper wake the
// components that wait for them.
#include "engine/core/callback_list.h"

struct Static_Events {
    // A seat may have become free: waiting customers try again.
    static engine::CallbackList<> ChairFree;
    // A rack ran low or empty: the store keeper restocks.
    static engine::CallbackList<> Stock_Used;
    // The keeper sets out / arrives: the storage shutter opens / closes.
    static engine::CallbackList<> KeeperIscoming;
    static engine::CallbackList<> KeeperIsGoing;
};
