// The shared control state.
#include "shell/ProcessState.h"

#include "shell/MyFormm.h"

QPointer<TMyForm> CurrentModule;
int ExamInProgress = 0;
bool DatabaseConnected = false;
