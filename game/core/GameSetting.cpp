/*
 * Keeps numbered game-version keys in the save store and renews the wallet's store accessor.
 */
#include "game/core/GameSetting.h"

#include "engine/save/save_store.h"
#include "game/core/KeyText.h"

namespace {
// The number follows the name directly: 1 gives "GameVersion1".
KeyText versionKey(int n) {
    KeyText key(GameDataPlayerPrefKeys::GameVersion);
    key.add(n);
    return key;
}
} // namespace

void GameData::Initialization(engine::SaveStore& store) {
    // A version already stored is kept, so repeated starts do not overwrite it.
    if (!GameVersionHasKey(store, 1)) SetGameVerionKey(store, 1, 1);
    CurrencyGameData = std::make_unique<Currency::Currency_GameData>(store);
}

bool GameData::GameVersionHasKey(engine::SaveStore& store, int n) const {
    return store.hasKey(versionKey(n));
}

void GameData::SetGameVerionKey(engine::SaveStore& store, int n, int value) {
    store.setInt(versionKey(n), value);
}

int GameData::GetGameVersionKey(engine::SaveStore& store, int n) const {
    // Zero means that no such version was stored.
    return store.getInt(versionKey(n), 0);
}
