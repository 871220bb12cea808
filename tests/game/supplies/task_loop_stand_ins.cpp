// Until the employees' task loop is in, these stand in for the two calls the
// carried stack makes into it, doing to the flags the tests read what the
// loop does: setDropPoint sends the employee walking, delay_In_Check stops it
// (and, with nothing on the work desk, leaves it standing). They are weak, so
// the loop's own definitions take their place once they exist.
#include "game/staff/EmployAi_Assigning_Work.h"

__attribute__((weak)) void EmployAi_Assigning_Work::setDropPoint() {
    isMoving = true;
}

__attribute__((weak)) void EmployAi_Assigning_Work::delay_In_Check() {
    isMoving = false;
}
