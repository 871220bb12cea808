#include "game/services/GooglePlayReviewManager.h"

#include "engine/core/field_visitor.h"
#include "game/services/ServiceInstances.h"

// Skeleton: the rate-us services fill this in.

GooglePlayReviewManager* GooglePlayReviewManager::Instance(engine::World& world) {
    ServiceInstances& services = ServiceInstances::of(world);
    if (!services.GooglePlayReviewManager_Instance)
        services.GooglePlayReviewManager_Instance = findFirstInScenes<GooglePlayReviewManager>(world);
    return services.GooglePlayReviewManager_Instance;
}
void GooglePlayReviewManager::visitFields(engine::FieldVisitor& v) {
    v.visit("EnableInAppReview", EnableInAppReview);
}
void GooglePlayReviewManager::awake() {}
void GooglePlayReviewManager::onDestroy() {
    ServiceInstances& services = ServiceInstances::of(world());
    if (services.GooglePlayReviewManager_Instance == this)
        services.GooglePlayReviewManager_Instance = nullptr;
}
void GooglePlayReviewManager::loadData() {}
bool GooglePlayReviewManager::ShowRateUsDialog() {
    return false;
}
