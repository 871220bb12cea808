#pragma once
// The platform services the game reaches in one bundle, so the app can hand
// the window's or the headless set over in one piece. LocalPlatform is the
// headless set: nothing felt, opened or quit for real, everything recorded.
#include "engine/platform/analytics.h"
#include "engine/platform/app_control.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/haptics.h"
#include "engine/platform/screen_sleep.h"
#include "engine/platform/url_opener.h"

namespace engine {

class AudioOutput;

// Any member may be null: the service is then absent and its use does nothing.
struct PlatformServices {
    AudioOutput* audio = nullptr;
    Haptics* haptics = nullptr;
    Connectivity* connectivity = nullptr;
    UrlOpener* urlOpener = nullptr;
    ScreenSleep* screenSleep = nullptr;
    AppControl* appControl = nullptr;
    Analytics* analytics = nullptr;
};

class LocalPlatform {
public:
    LocalPlatform()
        : services_{nullptr, &haptics, &connectivity, &urlOpener, &screenSleep, &appControl, &analytics} {}
    LocalPlatform(const LocalPlatform&) = delete;
    LocalPlatform& operator=(const LocalPlatform&) = delete;

    RecordingHaptics haptics;
    FixedConnectivity connectivity{true};
    RecordingUrlOpener urlOpener;
    StoredScreenSleep screenSleep;
    FlagAppControl appControl;
    LocalAnalytics analytics; // memory only

    const PlatformServices& services() const { return services_; }

private:
    PlatformServices services_;
};

} // namespace engine
