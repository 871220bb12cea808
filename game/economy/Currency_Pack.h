#pragma once
// Builds a block of cash notes from a template when it starts: three columns
// of rows of three.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/scene/template.h"
#include "game/economy/InsideList.h"

namespace Currency {

class Currency_Pack : public engine::Component {
public:
    // A Currency_Info template.
    engine::TemplateRef currencyPrefab;
    int TotalCurrency = 1;
    // Built at start.
    std::vector<InsideList> currency_List;
    glm::vec3 factor{0.6f, 0.25f, 0.35f};

    void visitFields(engine::FieldVisitor& v) override;
    // Builds the notes.
    void start() override;

    std::vector<InsideList>& Get_Currency_List();
    void instatiateCurrency();
    void createCurrency(float x, float y, float z, int total, int length,
                        std::vector<engine::GameObject*>& list);
};

} // namespace Currency
