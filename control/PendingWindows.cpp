// The empty module windows of the subsystems still to come (their meta-objects are made here).
#include "control/PendingWindows.h"
