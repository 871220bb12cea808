#pragma once
// What an upgrade table read from content must hold: at least one level, and
// a current level that is one of them or just past the last (all bought).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_visitor.h"

template <class Level>
void checkLevelTable(engine::FieldVisitor& v, std::string_view tableName, const std::vector<Level>& levels,
                     int currentUpgrade) {
    v.check(tableName, !levels.empty(), "a level table needs at least one level");
    const int count = static_cast<int>(levels.size());
    if (currentUpgrade < 0 || currentUpgrade > count)
        v.refuse("currentUpgrade", "is " + std::to_string(currentUpgrade) + ", outside its table of " +
                                       std::to_string(count) + " levels (0 to " + std::to_string(count) +
                                       ", the last when all are bought)");
}

// A price as a digit string: decimal digits only, so never negative.
inline bool isDigitString(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
