#pragma once
// Follows a scenario script run in the window through the result lines the
// runner prints (one per command): how many commands have run, whether any
// failed, and when the last of the script's own commands is done, so the play
// can go on after it. Lines pass through to `out` until mute() is called.
#include <ostream>
#include <streambuf>
#include <string>

class ScriptProgress final : public std::streambuf {
public:
    ScriptProgress(std::ostream& out, size_t commands) : out_(out), commands_(commands) {}

    size_t done() const { return done_; }
    bool finished() const { return done_ >= commands_; }
    bool failed() const { return failed_; }
    // Nothing more is passed through (what the runner says about the play
    // after the script is not the script's).
    void mute() { muted_ = true; }

protected:
    int_type overflow(int_type c) override;

private:
    void endLine();

    std::ostream& out_;
    size_t commands_;
    size_t done_ = 0;
    bool failed_ = false;
    bool muted_ = false;
    std::string line_;
};
