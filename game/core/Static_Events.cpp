/*
 * Names the four shared callback lists of Static_Events, one line each.
 */
#include "game/core/Static_Events.h"

engine::CallbackList<> Static_Events::ChairFree;
engine::CallbackList<> Static_Events::Stock_Used;
engine::CallbackList<> Static_Events::KeeperIscoming;
engine::CallbackList<> Static_Events::KeeperIsGoing;
