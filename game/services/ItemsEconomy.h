#pragma once
// The economy record parsed from ByteBrewRemoteConfig.DefaultValue: the prices
// of the kinds of lockable areas. Parsed at the service's start, read by nothing else.
#include <string>
#include <string_view>
#include <vector>

struct ItemsEconomy {
    std::vector<int> Counter;
    std::vector<int> environment;
    std::vector<int> PlayerUpgradeCounter;
    std::vector<int> HRUpgradeCounter;
    std::vector<int> CuttingChairs;
    std::vector<int> WashChairs;
    std::vector<int> MassageChairs;
    std::vector<int> SteamerChairs;
    std::vector<int> StorageRoom;

    // False, with `error` naming the member or the fault, when `json` is not such a record.
    static bool fromJson(std::string_view json, ItemsEconomy& out, std::string& error);
};
