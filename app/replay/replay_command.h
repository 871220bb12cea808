#pragma once
// `salon replay FILE`: a recorded session played again headless, printing the
// state hash at the frames the recording kept one, and whether each is the
// same. Exit codes: 0 every hash the same up to the session's end; 1 the
// replay went another way, or the recording is cut short; 2 the file is not a
// recording this salon can play (nothing was run).
#include <cstdio>
#include <filesystem>

struct ReplayOptions {
    std::filesystem::path file;
    std::filesystem::path contentDir;
};

int runReplay(const ReplayOptions& options, std::FILE* out, std::FILE* err);
