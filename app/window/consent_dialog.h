#pragma once
// The consent platform's form in the window: asked at the first start (the
// choice is remembered by RememberedConsent), it stays over the game until
// the player allows or refuses ads, and passes the answer on at once, on the
// main thread. Draw it between ImGuiLayer::newFrame and render.
#include "engine/platform/remembered_consent.h"

class ConsentDialog final : public engine::ConsentPrompt {
public:
    void ask(bool underAgeOfConsent, Answered answered) override;
    bool waiting() const { return static_cast<bool>(pending_); }
    void draw();

private:
    Answered pending_;
    bool underAge_ = false;
};
