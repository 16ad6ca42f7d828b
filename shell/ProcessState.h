// State the whole control shares: the module window shown, the exam flag, the connection flag.
#pragma once

#include <QPointer>

class TMyForm;

// The module window shown in the main form's client panel; only the main form changes it.
extern QPointer<TMyForm> CurrentModule;
// 1 from the learner's confirmation of a formal exam until its hand-in; blocks page changes.
extern int ExamInProgress;
// Set once the database connection has been opened; never cleared.
extern bool DatabaseConnected;
