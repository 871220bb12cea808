/*
 * Builds the consent, review and reminder services, lends a session pointers to them and draws
 * their dialogs; the session does not own them, so this object must outlive it.
 */
#include "app/window/window_dialogs.h"

WindowDialogs::WindowDialogs(const std::filesystem::path& configDir)
    : consent_(configDir.empty() ? std::filesystem::path() : configDir / "consent.json", &consentDialog_),
      sender_("Salon"), notifications_(sender_) {}

void WindowDialogs::plugInto(SessionDevices& devices) {
    devices.consent = &consent_;
    devices.review = &review_;
    devices.notifications = &notifications_;
}

void WindowDialogs::draw() {
    review_.draw();
    consentDialog_.draw();
}
