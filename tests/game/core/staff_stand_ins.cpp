// Until the employee roster is in, this stands in for the one call the salon's
// reset makes into it, so the reset can be tested on the other subsystems. It
// is weak: the roster's own definition takes its place once it exists.
#include "game/staff/EmployManager.h"

__attribute__((weak)) void EmployManager::ResetData() {}
