#pragma once
// The game setting, reset at every start of the game scene, and the game data
// it owns: the game-version keys and the wallet's store accessor.
#include <memory>
#include <string_view>

#include "game/economy/Currency_GameData.h"

namespace engine {
class SaveStore;
}

struct GameDataPlayerPrefKeys {
    static constexpr std::string_view GameVersion = "GameVersion";
};

class GameData {
public:
    std::unique_ptr<Currency::Currency_GameData> CurrencyGameData;

    // Writes the version-1 key when absent, then makes a new wallet accessor.
    void Initialization(engine::SaveStore& store);

    bool GameVersionHasKey(engine::SaveStore& store, int n) const;
    void SetGameVerionKey(engine::SaveStore& store, int n, int value);
    int GetGameVersionKey(engine::SaveStore& store, int n) const;
};

class GameSetting {
public:
    enum class Status { GamePlay = 0, LevelComplete = 1 };

    GameData gameData;
    Status GameStatus = Status::GamePlay;

    void ResetGameSetting(engine::SaveStore& store) {
        gameData.Initialization(store);
        GameStatus = Status::GamePlay;
    }
    void Set_GameStatus(Status s) { GameStatus = s; }
    bool IsGamePlayStatus() const { return GameStatus == Status::GamePlay; }
    bool IsLevelCompleteStatus() const { return GameStatus == Status::LevelComplete; }
};
