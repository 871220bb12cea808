#include "game/services/Rate_Us_Caller.h"

// Skeleton: the rate-us services fill this in.

void Rate_Us_Caller::awake() {}
void Rate_Us_Caller::start() {}
void Rate_Us_Caller::update() {}
