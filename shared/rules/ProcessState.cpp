// The shared control state.
#include "shared/rules/ProcessState.h"

int ExamInProgress = 0;
bool DatabaseConnected = false;
