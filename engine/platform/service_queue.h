#pragma once
// Where the local backends of the outside services put their answers: each is
// a call due at a moment of the service clock (the world's game time), run on
// the main thread when the app pumps the queue at the start of a frame. So an
// answer a device would deliver "some time later" (a fetch, an ad load, a
// start-up) arrives at a fixed point of a fixed frame, and the same seed gives
// the same game. Calls due at the same moment run in the order posted; a call
// may post more (due now: they run in the same pump).
//
// Main thread only. Answers from a real worker thread never come through here:
// they set atomic flags that the components' per-frame updates read.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class ServiceQueue {
public:
    using Call = std::function<void()>;

    // The clock the queue pumps by; set by the app (the world's game time).
    double now() const { return now_; }
    // Runs `call` once the clock has reached now() + delay (delay 0: at the next pump).
    void post(double delaySeconds, Call call);
    // Moves the clock to `time` and runs every call due by then.
    void pump(double time);
    size_t pending() const { return calls_.size(); }
    void clear() { calls_.clear(); }
    // Forgets every call and sets the clock back to `time`: a new game begins
    // with its own clock at 0, and answers due in the old one never come.
    void reset(double time = 0.0) {
        calls_.clear();
        now_ = time;
    }

private:
    struct Due {
        double at;
        uint64_t order;
        Call call;
    };
    std::vector<Due> calls_;
    double now_ = 0.0;
    uint64_t nextOrder_ = 0;
};

} // namespace engine
