/*
 * Turns the economy's JSON text into nine lists of 32-bit numbers, all or nothing. The text is
 * parsed, its top level checked, and a table pairing member names with lists drives one loop that
 * checks and appends item by item. The loop fills a local record, which reaches the caller only at
 * the end, so a failure leaves the caller's record as it was and sets the error.
 */
#include "game/services/ItemsEconomy.h"

#include <cstdint>
#include <limits>

#include "engine/json/json_document.h"

// Read like the engine's plain-record reader reads it: a member that is
// missing keeps its empty list, one that is there must be a list of whole
// 32-bit numbers, and members the record does not have are passed over.
bool ItemsEconomy::fromJson(std::string_view json, ItemsEconomy& out, std::string& error) {
    std::string why;
    const auto document = engine::parseJsonDocument(json, &why);
    if (!document) {
        error = why;
        return false;
    }
    // Valid JSON may still be a list or a bare number, and the lookup by name below needs an
    // object.
    if (!document->is_object()) {
        error = "not a JSON object";
        return false;
    }
    ItemsEconomy record;
    struct Member {
        const char* name;
        std::vector<int>* list;
    } const members[] = {{"Counter", &record.Counter},
                         {"environment", &record.environment},
                         {"PlayerUpgradeCounter", &record.PlayerUpgradeCounter},
                         {"HRUpgradeCounter", &record.HRUpgradeCounter},
                         {"CuttingChairs", &record.CuttingChairs},
                         {"WashChairs", &record.WashChairs},
                         {"MassageChairs", &record.MassageChairs},
                         {"SteamerChairs", &record.SteamerChairs},
                         {"StorageRoom", &record.StorageRoom}};
    for (const Member& m : members) {
        const auto it = document->find(m.name);
        if (it == document->end()) continue;
        if (!it->is_array()) {
            error = std::string("member \"") + m.name + "\" is not a list of whole numbers";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& item = (*it)[i];
            bool whole = false;
            // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would
            // turn into -1 and pass. 2147483648 fails here, and 5.0 is stored as floating point,
            // so it matches neither branch and is refused.
            if (item.is_number_unsigned())
                whole = item.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
            else if (item.is_number_integer())
                whole = item.get<int64_t>() >= std::numeric_limits<int>::min() &&
                        item.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!whole) {
                error = std::string("member \"") + m.name + "\" item " + std::to_string(i) + " is " +
                        engine::jsonExcerpt(item) + ", not a 32-bit whole number";
                return false;
            }
            m.list->push_back(static_cast<int>(item.get<int64_t>()));
        }
    }
    // Replaces the whole record, so a list the JSON omits ends up empty even if the caller had
    // filled it.
    out = std::move(record);
    return true;
}
