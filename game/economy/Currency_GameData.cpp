/*
 * Reads and writes the balance as plain text under one key of the save store; whether that text is
 * a proper money value is left to the caller.
 */
#include "game/economy/Currency_GameData.h"

#include "engine/save/save_store.h"

namespace Currency {

std::string Currency_GameData::Get_Currency() const {
    return store_->getString(Currency_GameData_PlayerPrefKeys::Currency, "0");
}

void Currency_GameData::Set_Currency(std::string_view value) {
    store_->setString(Currency_GameData_PlayerPrefKeys::Currency, value);
}

bool Currency_GameData::GameVersionHasKey() const {
    return store_->hasKey(Currency_GameData_PlayerPrefKeys::Currency);
}

} // namespace Currency
