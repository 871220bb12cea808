/*
 * Checks small rules of three UI components: when a click reaches a button's handlers, how an
 * image limits the fill it shows, and where a world label is anchored. Each test, and each row of
 * the button table, builds its own world, so no state is carried over.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/world_label.h"

namespace {

struct ClickCounter : engine::Component {
    int clicks = 0;
    void onClick() { ++clicks; }
};

TEST(Button, ClickRaisesHandlersOnlyWhenInteractableAndActive) {
    struct Case {
        bool interactable, objectActive, enabled, raised;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        engine::World world;
        auto& panel = world.createObject("Panel");
        auto& button = world.createObject("Buy", &panel).addComponent<engine::Button>();
        auto& counter = panel.addComponent<ClickCounter>();
        button.onClick.add(&counter, &ClickCounter::onClick);
        button.onClick.add(&counter, &ClickCounter::onClick); // twice: called twice
        button.interactable = c.interactable;
        // The parent is switched off, not the button's own object, so this row shows that a button
        // under an inactive parent does not answer.
        panel.setActive(c.objectActive);
        button.setEnabled(c.enabled);
        // The return value tells whether the handlers were raised; with one handler added twice, a
        // raised click counts 2.
        EXPECT_EQ(button.click(), c.raised);
        EXPECT_EQ(counter.clicks, c.raised ? 2 : 0)
            << "interactable " << c.interactable << " active " << c.objectActive << " enabled " << c.enabled;
    }
}

TEST(Image, ShownFillStaysWithinTheImageWhateverTheTweenWrites) {
    engine::World world;
    auto& image = world.createObject("Progress").addComponent<engine::Image>();
    EXPECT_EQ(image.shownFill(), 1.0f);
    for (auto [written, shown] : {std::pair{0.4f, 0.4f}, {1.1f, 1.0f}, {-0.2f, 0.0f}}) {
        image.fillAmount = written;
        EXPECT_EQ(image.shownFill(), shown);
        EXPECT_EQ(image.fillAmount, written) << "the field keeps what was written";
    }
}

TEST(WorldLabel, AnchorFollowsTheObject) {
    engine::World world;
    auto& customer = world.createObject("Customer");
    auto& label = world.createObject("Sign", &customer).addComponent<engine::WorldLabel>();
    label.offset = {0, 2.5f, 0};
    customer.transform().setPosition({3, 0, -1});
    // The label's object has no position of its own set, so the anchor is the parent's (3, 0, -1)
    // plus the offset's 2.5 in y.
    EXPECT_EQ(label.anchor(), glm::vec3(3, 2.5f, -1));
}

} // namespace
