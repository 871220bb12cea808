#include "game/services/ItemsEconomy.h"

// Skeleton: the analytics services fill this in.

bool ItemsEconomy::fromJson(std::string_view, ItemsEconomy&, std::string& error) {
    error = "not read yet";
    return false;
}
