#include "headless_run.h"

#include <cmath>

#include "bot.h"
#include "engine/core/world.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency_Manager.h"
#include "game_session.h"

bool playHeadless(GameSession& game, Bot& bot, double seconds, bool begin) {
    const double frameTime = game.world().config().headlessFrameTime;
    const long long frames = std::llround(seconds / frameTime);
    if (begin) bot.begin(game);
    for (long long i = 0; i < frames; ++i) {
        bot.beforeFrame(game, game.joystick());
        if (!game.step()) return false;
    }
    return true;
}

void printReport(std::FILE* out, GameSession& game, const std::string& saveFileShown, const Bot* bot) {
    engine::World& world = game.world();
    GameManager* gm = GameManager::Instance(world);
    std::fprintf(out, "salon %s, headless\n", SALON_VERSION);
    std::fprintf(out, "  save file     %s\n", saveFileShown.c_str());
    if (bot)
        std::fprintf(out, "  bot           %.*s\n", static_cast<int>(bot->name().size()), bot->name().data());
    std::fprintf(out, "  ran           %lld frames, %.2f game seconds, seed %llu\n",
                 static_cast<long long>(world.time().frameCount), world.time().time,
                 static_cast<unsigned long long>(game.options().seed));
    std::fprintf(out, "  objects       %zu\n", world.objectCount());
    if (gm && gm->current_Environment_Manager)
        std::fprintf(out, "  environment   %d\n", gm->current_Environment_Manager->environment_ID);
    if (gm && gm->Currency_Manager)
        std::fprintf(out, "  wallet        %s\n", gm->Currency_Manager->currentCurrency.c_str());
    std::fprintf(out, "  state hash    %016llx\n", static_cast<unsigned long long>(world.stateHash()));
}
