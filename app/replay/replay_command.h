#pragma once
// `salon replay FILE`: a recorded session played again headless, printing the
// state hash at the frames the recording kept one, and whether each is the
// same. Exit codes: 0 every hash the same up to the session's end; 1 the
// replay went another way, or the recording is cut short; 2 the file is not a
// recording this salon can play (nothing was run).
#include <cstdio>
#include <filesystem>
#include <functional>

class FrameDriver;
namespace replay {
class SessionReplay;
}

struct ReplayOptions {
    std::filesystem::path file;
    std::filesystem::path contentDir;
    // --window: the driver that shows the replay's frames as it runs them; none: headless.
    std::function<FrameDriver*(replay::SessionReplay& replay)> show;
    // Whether the one watching stopped it before the end (the window closed).
    std::function<bool()> stoppedByViewer;
};

int runReplay(const ReplayOptions& options, std::FILE* out, std::FILE* err);
