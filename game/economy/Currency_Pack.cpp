/*
 * Fills a block of cash notes at start and keeps them grouped by column in currency_List.
 * instatiateCurrency gives each column its own depth, and createCurrency places the column's notes
 * and points each note's Currency_Info, when it has one, back to this pack.
 */
#include "game/economy/Currency_Pack.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/economy/Currency_Info.h"

namespace Currency {

namespace {

constexpr int kColumns = 3;
constexpr int kNotesPerColumn = 22;
constexpr int kNotesPerRow = 3;

} // namespace

void Currency_Pack::visitFields(engine::FieldVisitor& v) {
    v.visit("currencyPrefab", currencyPrefab);
    v.visit("TotalCurrency", TotalCurrency);
    v.visit("factor", factor);
}

void Currency_Pack::start() {
    instatiateCurrency();
}

std::vector<InsideList>& Currency_Pack::Get_Currency_List() {
    return currency_List;
}

void Currency_Pack::instatiateCurrency() {
    currency_List.assign(kColumns, InsideList{});
    for (int c = 0; c < kColumns; ++c) {
        std::vector<engine::GameObject*>& list = currency_List[static_cast<std::size_t>(c)].list;
        list.reserve(kNotesPerColumn);
        // With the default factor the columns stand at z 0, 0.35 and 0.7, 66 notes in all.
        createCurrency(0.6f, 0.0f, static_cast<float>(c) * factor.z, kNotesPerColumn, kNotesPerRow, list);
    }
}

// Lays notes row by row, then upward. With the default factor a row has x 0.6, 0.0 and -0.6 and
// the next lies 0.25 higher, so 22 notes make seven full rows and a single note at y 1.75.
void Currency_Pack::createCurrency(float x, float y, float z, int total, int length,
                                   std::vector<engine::GameObject*>& list) {
    int inRow = 0;
    for (int i = 0; i < total; ++i) {
        // instantiate names the missing template itself.
        engine::GameObject* note = currencyPrefab.instantiate(&gameObject());
        if (!note) return;
        if (auto* info = note->getComponent<Currency_Info>()) info->currency_Pack = this;
        engine::Transform& t = note->transform();
        t.setLocalPosition({x, y, z});
        t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.setLocalScale(glm::vec3(1.0f));
        list.push_back(note);
        if (++inRow < length) {
            x -= factor.x;
        } else {
            inRow = 0;
            x = factor.x;
            y += factor.y;
        }
    }
}

} // namespace Currency
