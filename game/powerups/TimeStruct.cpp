#include "game/powerups/TimeStruct.h"

// Skeleton: the rate-us services fill this in.

int64_t TimeStruct::toBinary(engine::WallTime) {
    return 0;
}
std::optional<engine::WallTime> TimeStruct::fromBinary(int64_t) {
    return std::nullopt;
}
TimeStruct TimeStruct::endingAt(engine::WallTime moment) {
    return {std::to_string(toBinary(moment))};
}
std::optional<engine::WallTime> TimeStruct::end() const {
    return std::nullopt;
}
std::optional<double> TimeStruct::remainingSeconds(engine::WallTime) const {
    return std::nullopt;
}
std::string TimeStruct::toJson() const {
    return "{}";
}
bool TimeStruct::fromJson(std::string_view, TimeStruct&, std::string& error) {
    error = "not read yet";
    return false;
}
