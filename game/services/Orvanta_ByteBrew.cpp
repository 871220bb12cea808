#include "game/services/Orvanta_ByteBrew.h"

// Skeleton: the analytics services fill this in.

void Orvanta_ByteBrew::initByteBrew() {}
void Orvanta_ByteBrew::logSimpleEvent(std::string_view) {}
void Orvanta_ByteBrew::logParametierizedEvent(std::string_view, std::string_view, std::string_view) {}
void Orvanta_ByteBrew::trackRVAd(std::string_view, std::string_view, std::string_view) {}
