#include "game/economy/Currency_Manager.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/core/SalonGame.h"
#include "game/economy/CurrencyData.h"
#include "game/economy/Currency_GameData.h"

namespace Currency {

void Currency_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("currencyText", currencyText);
    v.visit("currency_Prefab", currency_Prefab);
}

Currency_GameData* Currency_Manager::gameData() const {
    GameManager* gm = Salon::game(*this);
    if (!gm) return nullptr;
    if (!gm->Game_Setting.gameData.CurrencyGameData) {
        engine::logError("Currency_Manager: the game data is not initialised (no GameManager started); "
                         "the balance cannot be read or stored");
        return nullptr;
    }
    return gm->Game_Setting.gameData.CurrencyGameData.get();
}

void Currency_Manager::start() {
    load();
    UpdateUI();
}

void Currency_Manager::load() {
    if (loaded_) return;
    if (Currency_GameData* data = gameData()) {
        std::string stored = data->Get_Currency();
        // A stored balance that is not a money value (hand-edited, damaged) is
        // read as the value it denotes, so display and comparison stay sound.
        currentCurrency = CurrencyData::NormalizeStored(stored);
        loaded_ = true;
        if (currentCurrency.view() != stored)
            engine::logWarning("Currency_Manager: the stored balance \"" + stored.substr(0, 120) +
                               "\" is not a money value; read as " + currentCurrency.str());
    }
}

// A wallet that goes inactive before it ever read the stored balance has
// nothing of its own to store: writing its "0" would wipe the player's money.
void Currency_Manager::onDisable() {
    if (loaded_) store();
}

void Currency_Manager::store() {
    if (Currency_GameData* data = gameData()) data->Set_Currency(currentCurrency);
}

Money Currency_Manager::AddToCurrency(std::string_view value) {
    load(); // a payment before the wallet started still counts on the stored balance
    currentCurrency = CurrencyData::AddCurrency(currentCurrency, value);
    store();
    UpdateUI();
    return currentCurrency;
}

Money Currency_Manager::LessFromCurrency(std::string_view values) {
    load();
    currentCurrency = CurrencyData::SubtractCurrency(currentCurrency, values);
    store();
    UpdateUI();
    return currentCurrency;
}

void Currency_Manager::UpdateUI() {
    if (currencyText) currencyText->setText(CurrencyData::ConvertedCurrency(currentCurrency));
}

engine::GameObject* Currency_Manager::Get_Currency_Obj() {
    if (!availableCurrencyObjQueue.empty()) {
        engine::GameObject* obj = availableCurrencyObjQueue.front();
        availableCurrencyObjQueue.pop_front();
        return obj;
    }
    return currency_Prefab.instantiate();
}

void Currency_Manager::DisposeCurrencyObj(engine::GameObject* obj) {
    if (obj) availableCurrencyObjQueue.push_back(obj);
}

} // namespace Currency
