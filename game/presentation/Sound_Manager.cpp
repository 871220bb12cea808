/*
 * Hands the bank's clips to its shared sources at start, then picks and plays one background
 * track. The track index comes from SalonGame's RemoteMusicIndex function, passes a range check in
 * chooseTrack and falls back to 0. ParseTrackIndex is the separate text step for whoever supplies
 * that function: it checks the form of the number, while chooseTrack checks it against the list.
 */
#include "game/presentation/Sound_Manager.h"

#include <charconv>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/SalonGame.h"

void Sound_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("TrashSound", TrashSound);
    v.visit("PizzaCollectSound", PizzaCollectSound);
    v.visit("UpgradeButtonSound", UpgradeButtonSound);
    v.visit("cashCollect", cashCollect);
    v.visit("cashDropSound", cashDropSound);
    v.visit("UnlockAreaSound", UnlockAreaSound);
    v.visit("UpgradeAreaSound", UpgradeAreaSound);
    v.visit("BoxCollectSound", BoxCollectSound);
    v.visit("BoxDropSound", BoxDropSound);
    v.visit("BgSound", BgSound);
    v.visit("DoorClose", DoorClose);
    v.visit("DoorOpen", DoorOpen);
    v.visit("UpgradesAudiosource", UpgradesAudiosource);
    v.visit("UnlockAudiosource", UnlockAudiosource);
    v.visit("PizzaCollectsource", PizzaCollectsource);
    v.visit("BoxCollectsource", BoxCollectsource);
    v.visit("BoxDropsource", BoxDropsource);
    v.visit("cashDropsource", cashDropsource);
    v.visit("LevelTutorialTapSound", LevelTutorialTapSound);
    v.visit("bgTutorial", bgTutorial);
}

namespace {
// An unset source is skipped silently, so a bank may leave out the ones it does not need.
void assign(engine::AudioSource* source, const Sound_Manager::Clip& clip) {
    if (source) source->clip = clip;
}
} // namespace

void Sound_Manager::start() {
    // LevelTutorialTapSound is given no clip here and keeps the one it has; bgTutorial gets its
    // clip further down.
    assign(UpgradesAudiosource, UpgradeAreaSound);
    assign(UnlockAudiosource, UnlockAreaSound);
    assign(PizzaCollectsource, PizzaCollectSound);
    assign(BoxCollectsource, BoxCollectSound);
    assign(BoxDropsource, BoxDropSound);
    assign(cashDropsource, cashDropSound);

    const int track = chooseTrack();
    if (!bgTutorial) {
        engine::logWarning("Sound_Manager on '" + gameObject().path() +
                           "': field 'bgTutorial' is not set; no background music plays");
        return;
    }
    // This has to come before the indexing below: for an empty list chooseTrack still returns 0,
    // which is no valid index there.
    if (BgSound.empty()) {
        engine::logWarning("Sound_Manager on '" + gameObject().path() +
                           "': field 'BgSound' lists no tracks; no background music plays");
        return;
    }
    // In range, because chooseTrack returns either 0 or an index it has checked, and the list is
    // not empty at this point.
    bgTutorial->clip = BgSound[static_cast<size_t>(track)];
    bgTutorial->play();
}

int Sound_Manager::chooseTrack() const {
    const SalonGame* game = SalonGame::of(*this);
    // The function is tested before the call because calling an empty std::function throws.
    if (!game || !game->RemoteMusicIndex) return 0;
    const std::optional<int> remote = game->RemoteMusicIndex();
    if (!remote) return 0;
    const int count = static_cast<int>(BgSound.size());
    // With three tracks, 0 to 2 pass; -1 and 3 are logged and replaced by 0.
    if (*remote < 0 || *remote >= count) {
        // Only tracks the scene lists can play; the first one stands in.
        engine::logWarning("Sound_Manager on '" + gameObject().path() + "': remote \"BgSound\" chose track " +
                           std::to_string(*remote) + " but 'BgSound' has " + std::to_string(count) +
                           " tracks; track 0 plays");
        return 0;
    }
    return *remote;
}

// Negative numbers are accepted as integers, so "-1" returns -1 and is turned down later by
// chooseTrack's range check.
int Sound_Manager::ParseTrackIndex(std::string_view text) {
    // A decimal integer with an optional sign, surrounding blanks allowed.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::string_view t = text;
    while (!t.empty() && blank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && blank(t.back()))
        t.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed by hand.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    // It also skips no blanks, which is why they were trimmed above, and it reports a number too
    // large for int through ec.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check refuses trailing characters: " 3 " gives 3, but "2a" stops at the 'a' and
    // counts as an error, giving 0.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        engine::logError("remote \"BgSound\" is \"" + std::string(text) +
                         "\", which is not a decimal integer; track 0 plays");
        return 0;
    }
    return value;
}
