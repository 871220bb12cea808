#pragma once
// The platform services the game reaches in one bundle, so the app can hand
// the window's or the headless set over in one piece. LocalPlatform is the
// headless set: nothing felt, opened, shown or quit for real, everything
// recorded.
#include "engine/platform/ad_networks.h"
#include "engine/platform/analytics.h"
#include "engine/platform/app_control.h"
#include "engine/platform/attribution.h"
#include "engine/platform/connectivity.h"
#include "engine/platform/consent.h"
#include "engine/platform/dependency_check.h"
#include "engine/platform/game_analytics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/house_ads.h"
#include "engine/platform/in_app_review.h"
#include "engine/platform/local_attribution.h"
#include "engine/platform/local_dependency_checks.h"
#include "engine/platform/local_game_analytics.h"
#include "engine/platform/local_remote_config.h"
#include "engine/platform/notifications.h"
#include "engine/platform/remote_config.h"
#include "engine/platform/screen_sleep.h"
#include "engine/platform/service_queue.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/wall_clock.h"

namespace engine {

class AudioOutput;

// Any member may be null: the service is then absent and its use does nothing.
// The outside services are reached through orNull(member), which reads an
// absent one as its null backend.
struct PlatformServices {
    AudioOutput* audio = nullptr;
    Haptics* haptics = nullptr;
    Connectivity* connectivity = nullptr;
    UrlOpener* urlOpener = nullptr;
    ScreenSleep* screenSleep = nullptr;
    AppControl* appControl = nullptr;
    // The first analytics service (design events, ad events).
    Analytics* analytics = nullptr;
    Consent* consent = nullptr;
    InAppReview* review = nullptr;
    Notifications* notifications = nullptr;

    // The first analytics service's dependency check and remote configuration.
    DependencyCheck* dependencyCheck = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    // The second analytics service, with its own remote values.
    GameAnalytics* gameAnalytics = nullptr;
    Attribution* attribution = nullptr;
    PushMessaging* pushMessaging = nullptr;
    // The two ad networks of rewarded videos.
    MediationAds* mediationAds = nullptr;
    MobileAds* mobileAds = nullptr;
    // Null reads as the machine's clock.
    WallClock* wallClock = nullptr;
    // Where local backends deliver their answers; the app pumps it each frame.
    ServiceQueue* serviceQueue = nullptr;
};

// The service, or its null backend (stateless, shared) when it is absent.
Consent& orNull(Consent* service);
InAppReview& orNull(InAppReview* service);
Notifications& orNull(Notifications* service);
Connectivity& orNull(Connectivity* service);
DependencyCheck& orNull(DependencyCheck* service);
RemoteConfig& orNull(RemoteConfig* service);
GameAnalytics& orNull(GameAnalytics* service);
Attribution& orNull(Attribution* service);
PushMessaging& orNull(PushMessaging* service);
MediationAds& orNull(MediationAds* service);
MobileAds& orNull(MobileAds* service);
const WallClock& orNull(const WallClock* service);

class LocalPlatform {
public:
    LocalPlatform()
        : services_{.haptics = &haptics,
                    .connectivity = &connectivity,
                    .urlOpener = &urlOpener,
                    .screenSleep = &screenSleep,
                    .appControl = &appControl,
                    .analytics = &analytics,
                    .consent = &consent,
                    .review = &review,
                    .notifications = &notifications,
                    .dependencyCheck = &dependencyCheck,
                    .remoteConfig = &remoteConfig,
                    .gameAnalytics = &gameAnalytics,
                    .attribution = &attribution,
                    .pushMessaging = &pushMessaging,
                    .mediationAds = &ads.mediation(),
                    .mobileAds = &ads.mobile(),
                    .wallClock = &wallClock,
                    .serviceQueue = &queue} {}
    LocalPlatform(const LocalPlatform&) = delete;
    LocalPlatform& operator=(const LocalPlatform&) = delete;

    // First, so the backends below may post to it and read the clock.
    ServiceQueue queue;      // pumped by whoever runs the world
    GameWallClock wallClock; // still until told to follow a world's time
    RecordingHaptics haptics;
    FixedConnectivity connectivity{true};
    RecordingUrlOpener urlOpener;
    StoredScreenSleep screenSleep;
    FlagAppControl appControl;
    LocalAnalytics analytics; // memory only
    LocalConsent consent;     // allows
    LocalInAppReview review;
    StoredNotifications notifications;
    QueuedDependencyCheck dependencyCheck{queue}; // available
    LocalRemoteConfig remoteConfig{queue};        // a server without values, no cache file
    LocalGameAnalytics gameAnalytics{queue};      // memory only, no remote values
    LocalAttribution attribution{queue};          // memory only, answers 200
    DesktopPushMessaging pushMessaging;           // never a token
    HouseAdNetwork ads{queue};                    // watched videos, unless told otherwise

    const PlatformServices& services() const { return services_; }

private:
    PlatformServices services_;
};

} // namespace engine
