#pragma once
// Holds a running power's end moment, kept in the store under
// "Time_For_Powerups" + ID while the power runs.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/powerups/TimeStruct.h"

class Timer_for_Powerups : public engine::Component {
public:
    // The running end moment, or none.
    std::optional<TimeStruct> _Time;

    // Takes the stored end moment of `ID` when there is one, else makes one
    // `time` minutes from now and stores it. A stored one that cannot be read
    // is deleted and reported, and a new one is made.
    void setTime(int ID, int time);

    bool HasDay(int id) const;
    void SaveChest(const TimeStruct& LS, int id);
    // Nothing, with `error` saying why, when the stored text is not an end moment.
    std::optional<TimeStruct> GetChest(int id, std::string* error = nullptr) const;
    void DeleteDay(int id);

    // "Time_For_Powerups" + id.
    static std::string Key(int id);
};
