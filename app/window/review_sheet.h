#pragma once
// Stands in for the store's review sheet in the window: prepare() always has
// what a review needs; launch() shows a sheet over the game (five stars, a
// few words, Submit or Not now) and its close, either way, ends the review
// flow, as the store never tells a game whether a review was left. One
// launch per preparation. Draw it between ImGuiLayer::newFrame and render.
#include "engine/platform/in_app_review.h"

class ReviewSheet final : public engine::InAppReview {
public:
    void prepare(Done done) override;
    bool launch(Done done) override;
    bool showing() const { return static_cast<bool>(pending_); }
    void draw();

private:
    bool prepared_ = false;
    Done pending_;
    int stars_ = 0;
    char words_[256] = {};
};
