#pragma once
// The wallet: the player's balance as a money value, shown in the money
// display and stored at every change. Both salons share it.
#include <deque>
#include <string_view>

#include "engine/core/component.h"
#include "engine/scene/template.h"
#include "game/economy/Money.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Currency {

class Currency_GameData;

class Currency_Manager : public engine::Component {
public:
    Money currentCurrency;
    engine::Text* currencyText = nullptr;
    // Pooled cash objects, oldest first.
    std::deque<engine::GameObject*> availableCurrencyObjQueue;
    // Instantiated when the pool is empty.
    engine::TemplateRef currency_Prefab;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void onDisable() override;

    Money AddToCurrency(std::string_view value);
    // The caller has checked that the balance holds at least `values`.
    Money LessFromCurrency(std::string_view values);
    void UpdateUI();

    engine::GameObject* Get_Currency_Obj();
    void DisposeCurrencyObj(engine::GameObject* obj);

private:
    Currency_GameData* gameData() const;
    void load();
    // The stored balance was read; until then there is nothing of ours to store.
    bool loaded_ = false;
    void store();
};

} // namespace Currency
