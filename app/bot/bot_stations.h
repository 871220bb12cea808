#pragma once
// What the salon bot reads of a product corner (salon 1's): the boxes on the
// packing table and the drive-thru table, the cars that still want some, the
// standing spots and the drive-thru's cash pile. Read only.
#include <glm/vec3.hpp>

struct BotView;
class Car_Ai;
namespace Currency {
class Currency_Info;
}

// Where to stand to take boxes, and to drop them and sell; false without an open corner.
bool boxPickSpot(const BotView& view, glm::vec3& out);
bool windowStandSpot(const BotView& view, glm::vec3& out);
int boxesOnPackingTable(const BotView& view);
int boxesOnWindowTable(const BotView& view);
bool attendantHired(const BotView& view);
// The car waiting at the window for boxes, nullptr when none is.
Car_Ai* carAtWindow(const BotView& view);
// Boxes the cars in the lane still want, less those already on the drive-thru table.
int boxesStillWanted(const BotView& view);
Currency::Currency_Info* driveThruPile(const BotView& view);
