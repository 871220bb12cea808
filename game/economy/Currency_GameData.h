#pragma once
// The store accessor of the wallet's balance.
#include <string>
#include <string_view>

namespace engine {
class SaveStore;
}

namespace Currency {

struct Currency_GameData_PlayerPrefKeys {
    static constexpr std::string_view Currency = "Currency";
};

class Currency_GameData {
public:
    explicit Currency_GameData(engine::SaveStore& store) : store_(&store) {}

    // The stored balance, "0" when absent.
    std::string Get_Currency() const;
    void Set_Currency(std::string_view value);
    bool GameVersionHasKey() const;

private:
    engine::SaveStore* store_;
};

} // namespace Currency
