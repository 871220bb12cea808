#pragma once
// Lets the game end the program. Quitting is a request: the main loop finishes
// the frame, saves are already on disk, and it returns.
namespace engine {

class AppControl {
public:
    virtual ~AppControl() = default;
    virtual void quit() = 0;
};

// The main loop (or a test) polls the flag.
class FlagAppControl final : public AppControl {
public:
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

} // namespace engine
