#pragma once
// The stored text of the upgrade records: compact JSON, members in declared
// order, as existing saves hold them:
//   {"currentUpgrade":1,"upgrade_Data_Containers":[{"PriceToPurchase":"20","value_to_Increment_at_Reward":5}]}
//   {"currentUpgrade":0,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":
//    [{"PriceToPurchase":30,"PricePaid":30,"value_to_Increment_at_Reward":3}]}
#include <string>
#include <string_view>

#include "game/upgrades/Current_Data.h"
#include "game/upgrades/Data_To_SAVE.h"

namespace upgrade_documents {

std::string toDocument(const Current_Data& record);
std::string toDocument(const Data_To_SAVE& record);

// False, `out` untouched and `error` saying what is wrong when the text is not
// such a document (not JSON, a member missing or of the wrong kind, a number
// outside 32 bits).
bool fromDocument(std::string_view text, Current_Data& out, std::string& error);
bool fromDocument(std::string_view text, Data_To_SAVE& out, std::string& error);

} // namespace upgrade_documents
