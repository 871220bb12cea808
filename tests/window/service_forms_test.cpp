// The window's service forms without a display: what they promise the game
// before anything is drawn.
#include <gtest/gtest.h>

#include "app/window/consent_dialog.h"
#include "app/window/review_sheet.h"
#include "app/window/window_dialogs.h"

namespace {

TEST(ReviewSheet, APreparationAlwaysSucceedsAndServesOneLaunch) {
    ReviewSheet sheet;
    EXPECT_FALSE(sheet.launch(nullptr)) << "nothing prepared yet";
    int prepared = 0;
    // The callback runs inside prepare(), so the local counter can be captured by reference and
    // read right after the call.
    sheet.prepare([&](bool ok, std::string_view error) {
        prepared += ok ? 1 : 0;
        EXPECT_TRUE(error.empty());
    });
    EXPECT_EQ(prepared, 1) << "answered at once, on the caller's thread";
    bool ended = false;
    // Launching uses up the preparation but holds this callback until the sheet is closed, which
    // is why showing() is true, ended is still false and a second launch is refused.
    EXPECT_TRUE(sheet.launch([&](bool, std::string_view) { ended = true; }));
    EXPECT_TRUE(sheet.showing());
    EXPECT_FALSE(ended) << "the flow ends when the player closes the sheet";
    EXPECT_FALSE(sheet.launch(nullptr)) << "one launch per preparation";
}

TEST(ConsentDialog, WaitsForThePlayerUntilAnswered) {
    ConsentDialog dialog;
    EXPECT_FALSE(dialog.waiting());
    bool answered = false;
    dialog.ask(false, [&](bool) { answered = true; });
    EXPECT_TRUE(dialog.waiting());
    EXPECT_FALSE(answered);
}

TEST(WindowDialogs, TheWindowsFormsAndRemindersAreTheGamesServices) {
    // Declared before the game, so the forms outlive the session that holds pointers to them.
    WindowDialogs window({});
    SessionOptions options;
    options.contentDir = std::string(SALON_TEST_DATA_DIR) + "/app/walk_content";
    // Must come before start(), which hands the devices in the options on to the world's platform
    // services.
    window.plugInto(options.devices);
    GameSession game;
    ASSERT_TRUE(game.start(options)) << (game.errors().empty() ? "" : game.errors().front());
    const engine::PlatformServices& platform = game.world().platform();
    EXPECT_EQ(platform.consent, options.devices.consent);
    EXPECT_EQ(platform.review, options.devices.review);
    EXPECT_EQ(platform.notifications, options.devices.notifications);
    // The services are held as interface pointers, so these casts check which class really stands
    // behind each.
    EXPECT_NE(dynamic_cast<ReviewSheet*>(platform.review), nullptr);
    EXPECT_NE(dynamic_cast<engine::RememberedConsent*>(platform.consent), nullptr);
    EXPECT_NE(dynamic_cast<engine::ScheduledNotifications*>(platform.notifications), nullptr);
}

} // namespace
