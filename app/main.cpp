// salon: the game. Until the window lands, every command runs headless.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/ui/text.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency_Manager.h"
#include "game_session.h"
#include "paths.h"

#ifndef SALON_CONTENT_DIR
#define SALON_CONTENT_DIR "content"
#endif

namespace {

const char* kUsage = R"(usage: salon [options]

Runs the game headless for a while and prints what happened.

options:
  --seconds N        game seconds to run (default 10)
  --seed S           random seed (default 1)
  --data-dir DIR     keep saves, settings and logs in DIR
  --content-dir DIR  read scenes, templates and assets from DIR
  --no-save          keep nothing: play on an empty store in memory
  --help             this text
  --version          the game's version
)";

struct Options {
    double seconds = 10.0;
    uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    bool noSave = false;
};

bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

// Returns -1 to go on, else the exit code.
int parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "salon: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("salon %s\n", SALON_VERSION);
            return 0;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return 2;
            if (!parseNumber(v, o.seconds) || o.seconds < 0 || o.seconds > 1e7) {
                std::fprintf(stderr, "salon: --seconds takes a number of seconds from 0 to 10000000, not \"%s\"\n", v);
                return 2;
            }
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return 2;
            char* end = nullptr;
            o.seed = std::strtoull(v, &end, 10);
            if (!end || *end != '\0' || end == v) {
                std::fprintf(stderr, "salon: --seed takes a whole number, not \"%s\"\n", v);
                return 2;
            }
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return 2;
            o.dataDir = v;
        } else if (a == "--content-dir") {
            const char* v = value("--content-dir");
            if (!v) return 2;
            o.contentDir = v;
        } else if (a == "--no-save") {
            o.noSave = true;
        } else {
            std::fprintf(stderr, "salon: unknown option \"%s\" (see salon --help)\n", a.c_str());
            return 2;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = parse(argc, argv, options); code >= 0) return code;

    SessionOptions session;
    session.seed = options.seed;
    session.contentDir = !options.contentDir.empty()    ? options.contentDir
                         : std::getenv("SALON_CONTENT_DIR") ? std::getenv("SALON_CONTENT_DIR")
                                                            : SALON_CONTENT_DIR;
    if (!options.noSave) {
        DataDirs dirs;
        std::string message;
        if (!resolveDataDirs(options.dataDir, dirs, message)) {
            std::fprintf(stderr, "salon: %s\n", message.c_str());
            return 1;
        }
        session.saveFile = dirs.saveFile();
    }

    GameSession game;
    if (!game.start(session)) {
        for (const auto& e : game.errors()) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "salon: could not start the game\n");
        return 1;
    }

    const int frames = static_cast<int>(options.seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        if (!game.step()) {
            for (const auto& e : game.errors()) std::fprintf(stderr, "%s\n", e.c_str());
            return 1;
        }
    }

    engine::World& world = game.world();
    GameManager* gm = GameManager::Instance;
    std::printf("salon %s, headless\n", SALON_VERSION);
    std::printf("  save file     %s\n", session.saveFile.empty() ? "(memory)" : session.saveFile.c_str());
    std::printf("  ran           %lld frames, %.2f game seconds, seed %llu\n",
                static_cast<long long>(world.time().frameCount), world.time().time,
                static_cast<unsigned long long>(options.seed));
    std::printf("  objects       %zu\n", world.objectCount());
    if (gm && gm->current_Environment_Manager)
        std::printf("  environment   %d\n", gm->current_Environment_Manager->environment_ID);
    if (gm && gm->Currency_Manager)
        std::printf("  wallet        %s\n", gm->Currency_Manager->currentCurrency.c_str());
    std::printf("  state hash    %016llx\n", static_cast<unsigned long long>(world.stateHash()));
    return 0;
}
