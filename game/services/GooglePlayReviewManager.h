#pragma once
// The store's in-app review: prepared once per process at the facade's
// initialisation, launched at most once after a good rating.
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Routine;
}

class GooglePlayReviewManager : public engine::Component {
public:
    // Scene value until the remote "SDKEnableInAppReview" is copied after the fetch.
    bool EnableInAppReview = true;
    // The store's review manager exists / the review information was obtained.
    bool hasReviewManager = false;
    bool hasReviewInfo = false;

    static GooglePlayReviewManager* Instance(engine::World& world);

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    void loadData();
    bool ShowRateUsDialog();

    // The store's answer to one request. Shared with the backend's callback,
    // which may come after this component is gone.
    struct Answer {
        bool done = false;
        bool ok = false;
        std::string error;
    };

private:
    engine::Routine requestReviewFlow();
    engine::Routine launchReviewFlow();
    void log(const std::string& message);
};
