/*
 * Keeps one end moment per ID in the save store as JSON text, with the current one also in _Time.
 * setTime is the entry point: it resumes a readable stored record or creates and saves a new one,
 * using the other methods as its steps. The moment is absolute, so time goes on counting between a
 * save and the next load.
 */
#include "game/powerups/Timer_for_Powerups.h"

#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_report.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"

std::string Timer_for_Powerups::Key(int id) {
    return "Time_For_Powerups" + std::to_string(id);
}

void Timer_for_Powerups::setTime(int ID, int time) {
    engine::SaveStore& store = world().store();
    if (HasDay(ID)) {
        std::string error;
        // A readable record wins and `time` is ignored, so calling again does not lengthen a
        // running power. The record is taken even if its moment has already passed; the caller has
        // to check that.
        if (std::optional<TimeStruct> stored = GetChest(ID, &error)) {
            _Time = std::move(stored);
            return;
        }
        // Unreadable: as if there were none, and said so.
        engine::reportToPlayer(engine::LogLevel::Warning, "power-up timer on '" + gameObject().path() +
                                                              "': the stored end moment \"" + Key(ID) +
                                                              "\" cannot be read (" + error +
                                                              "); it is deleted and a new one is made");
        DeleteDay(ID);
    }
    // Written only when a new countdown is made, not when a stored one is resumed.
    store.setInt("Time_For_Powerups_IsStarted" + std::to_string(ID), 1);
    const engine::WallTime end =
        engine::orNull(world().platform().wallClock).now() + std::chrono::minutes(time);
    _Time = TimeStruct::endingAt(end);
    SaveChest(*_Time, ID);
}

bool Timer_for_Powerups::HasDay(int id) const {
    return world().store().hasKey(Key(id));
}

void Timer_for_Powerups::SaveChest(const TimeStruct& LS, int id) {
    world().store().setString(Key(id), LS.toJson());
}

std::optional<TimeStruct> Timer_for_Powerups::GetChest(int id, std::string* error) const {
    std::string text;
    // Also fails when the key is absent; setTime rules that out by asking HasDay first.
    if (!world().store().readString(Key(id), text)) {
        if (error) *error = "it is not a text";
        return std::nullopt;
    }
    TimeStruct record;
    std::string why;
    if (!TimeStruct::fromJson(text, record, why) || !record.end()) {
        if (error) *error = why.empty() ? "it holds no end moment" : why;
        return std::nullopt;
    }
    return record;
}

void Timer_for_Powerups::DeleteDay(int id) {
    // Removes only the stored record; _Time and the started flag keep their values.
    world().store().deleteKey(Key(id));
}
