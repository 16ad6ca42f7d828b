// The shared control state.
#include "shell/shared/ProcessState.h"

int ExamInProgress = 0;
bool DatabaseConnected = false;
