#include "app/window/window_services.h"

WindowServices::WindowServices(const std::filesystem::path& configDir)
    : consent_(configDir.empty() ? std::filesystem::path() : configDir / "consent.json", &consentDialog_),
      sender_("Salon"), notifications_(sender_) {}

void WindowServices::plugInto(SessionDevices& devices) {
    devices.consent = &consent_;
    devices.review = &review_;
    devices.notifications = &notifications_;
}

void WindowServices::draw() {
    review_.draw();
    consentDialog_.draw();
}
