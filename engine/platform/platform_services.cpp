#include "engine/platform/platform_services.h"

namespace engine {

// The null backends hold no state, so one of each serves every world.
Consent& orNull(Consent* service) {
    static NullConsent none;
    return service ? *service : none;
}
InAppReview& orNull(InAppReview* service) {
    static NullInAppReview none;
    return service ? *service : none;
}
Notifications& orNull(Notifications* service) {
    static NullNotifications none;
    return service ? *service : none;
}
Connectivity& orNull(Connectivity* service) {
    static NullConnectivity none;
    return service ? *service : none;
}

} // namespace engine
