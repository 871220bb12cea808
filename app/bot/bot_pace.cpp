// A player's pace: the moments the player stands with the stick let go. A
// reaction before each chosen task, pauses now and then wherever it is, and
// for a player who checks in now and then, the time away while the staff
// work. Resting time is not the task's time: a task's timeouts, the watchdog
// and the power-up's answer count only the time it is played. Every draw comes
// from the bot's own generator, seeded with the run's seed; a profile with
// none of these knobs draws nothing, so its runs stay as they were.
#include <algorithm>
#include <cmath>

#include "app/bot/salon_bot.h"

namespace {

// Half to one and a half times `mean`.
double around(engine::Random& random, double mean) {
    return mean * (0.5 + static_cast<double>(random.value()));
}

} // namespace

void SalonBot::react() {
    if (job_.task == Task::Idle || policy_.reactionMax <= 0.0) return;
    const double wait = policy_.reactionMin +
                        (policy_.reactionMax - policy_.reactionMin) * static_cast<double>(random_.value());
    restUntil_ = std::max(restUntil_, view_.time + wait);
}

void SalonBot::drawStackGoal() {
    stackGoal_ = 1.0f;
    if (job_.task == Task::Fetch && policy_.stackShare < 1.0f)
        stackGoal_ = policy_.stackShare + (1.0f - policy_.stackShare) * random_.value();
}

bool SalonBot::handsFullEnough() const {
    if (view_.capacity <= 0) return false;
    const int goal =
        std::max(1, static_cast<int>(std::ceil(stackGoal_ * static_cast<float>(view_.capacity))));
    return view_.carried >= std::min(goal, view_.capacity);
}

bool SalonBot::resting(double frame) {
    const double now = view_.time;
    // Away: plays a while, then puts the game down; each spell drawn around the profile's length.
    // The tutorial is played through first: before its last step nobody works for the player.
    if (policy_.awayFor > 0.0 && view_.tutorialDone) {
        if (playUntil_ < 0) playUntil_ = now + around(random_, policy_.playFor);
        if (awayUntil_ < 0 && now >= playUntil_) awayUntil_ = now + around(random_, policy_.awayFor);
        if (awayUntil_ >= 0) {
            if (now < awayUntil_) return rest(frame);
            awayUntil_ = -1.0;
            playUntil_ = now + around(random_, policy_.playFor);
            // Back at the game: what it was doing is forgotten, it looks afresh.
            start(Job{});
        }
    }
    if (policy_.pauseEvery > 0.0) {
        if (nextPauseAt_ < 0) nextPauseAt_ = now + around(random_, policy_.pauseEvery);
        if (now >= nextPauseAt_) {
            restUntil_ = std::max(restUntil_, now + around(random_, policy_.pauseFor));
            nextPauseAt_ = now + around(random_, policy_.pauseEvery);
        }
    }
    return now < restUntil_ && rest(frame);
}

bool SalonBot::rest(double frame) {
    // The frame's time is moved past the task's clocks, as if it had not been.
    startedAt_ += frame;
    if (arrivedAt_ >= 0) arrivedAt_ += frame;
    changedAt_ += frame;
    busyAt_ += frame;
    windowBusyAt_ += frame;
    pressedAt_ += frame;
    progressAt_ += frame; // the watchdog still sees a task that goes nowhere between rests
    return true;
}
