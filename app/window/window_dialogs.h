#pragma once
// The outside services a desktop window offers the game: the consent form
// (remembered in the config directory), the store review's stand-in sheet,
// and reminders shown as desktop notifications while the game runs. The
// window plugs them into every session, shows what is due each frame, and
// draws their dialogs over the game.
#include <filesystem>

#include "app/game_session.h"
#include "app/window/consent_dialog.h"
#include "app/window/review_sheet.h"
#include "engine/platform/dbus_notification_sender.h"
#include "engine/platform/remembered_consent.h"
#include "engine/platform/scheduled_notifications.h"

class WindowDialogs {
public:
    // The consent is remembered in `configDir`/consent.json; an empty folder remembers nothing.
    explicit WindowDialogs(const std::filesystem::path& configDir);

    void plugInto(SessionDevices& devices);
    // Shows the reminders that are due.
    void poll() { notifications_.poll(); }
    // Between ImGuiLayer::newFrame and render, over the game's UI.
    void draw();

private:
    ConsentDialog consentDialog_;
    engine::RememberedConsent consent_;
    ReviewSheet review_;
    engine::DBusNotificationSender sender_;
    engine::ScheduledNotifications notifications_;
};
