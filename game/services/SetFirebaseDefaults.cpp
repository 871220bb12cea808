#include "game/services/SetFirebaseDefaults.h"

// Skeleton: the analytics services fill this in.

void SetFirebaseDefaults::start() {}
