// Until the employees' task loop is in, this stands in for the call the
// service spot and the trash zone make to stop an employee where it stands,
// doing to the flag the tests read what the loop does. It is weak, so the
// loop's own definition takes its place once it exists.
#include "game/staff/EmployAi_Assigning_Work.h"

__attribute__((weak)) void EmployAi_Assigning_Work::stopEmploy() {
    isMoving = false;
}
