#pragma once
// The stored text of the upgrade records: compact JSON, members in declared
// order, as existing saves hold them:
//   {"currentUpgrade":1,"upgrade_Data_Containers":[{"PriceToPurchase":"20","value_to_Increment_at_Reward":5}]}
//   {"currentUpgrade":0,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":
//    [{"PriceToPurchase":30,"PricePaid":30,"value_to_Increment_at_Reward":3}]}
#include <string>
#include <string_view>

#include "game/core/KeyText.h"
#include "game/upgrades/Current_Data.h"
#include "game/upgrades/Data_To_SAVE.h"

namespace engine {
class Component;
class SaveStore;
} // namespace engine

namespace upgrade_documents {

// The name in each saver's document key: env + name + Id + type.
inline constexpr std::string_view kPlayerEmployDocument = "Player_Employ_UpData";
inline constexpr std::string_view kStationDocument = "UpData";

std::string toDocument(const Current_Data& record);
std::string toDocument(const Data_To_SAVE& record);
// The same text into `out`, reusing its room: a saver that keeps its buffer
// writes a document without allocating once the buffer has grown.
void writeDocument(const Current_Data& record, std::string& out);
void writeDocument(const Data_To_SAVE& record, std::string& out);

// False, `out` untouched and `error` saying what is wrong when the text is not
// such a document (not JSON, a member missing or of the wrong kind, a number
// outside 32 bits).
bool fromDocument(std::string_view text, Current_Data& out, std::string& error);
bool fromDocument(std::string_view text, Data_To_SAVE& out, std::string& error);

// False with `error` when `key` is where a saver keeps a document (env +
// "Player_Employ_UpData" or "UpData" + Id + type) and `text` does not read as
// that document; true for every other key. An import checks with it, so a
// save the game cannot read is refused before it is written.
bool checkStoredDocument(std::string_view key, std::string_view text, std::string& error);

// The savers' keys: the asker's current salon's number, the name, the asset's
// Id and its type number, with nothing between them. False while no salon is
// current (logged once for the asker).
bool assetKey(const engine::Component& asker, std::string_view name, int id, int typeNumber, KeyText& key);

// The record stored under `key`; `fallback` when the text is unreadable, with
// an error naming `owner` and the key, so a damaged save keeps the levels in
// memory rather than losing them.
Current_Data readOr(const engine::SaveStore& store, std::string_view key, const Current_Data& fallback,
                    std::string_view owner);
Data_To_SAVE readOr(const engine::SaveStore& store, std::string_view key, const Data_To_SAVE& fallback,
                    std::string_view owner);

} // namespace upgrade_documents
