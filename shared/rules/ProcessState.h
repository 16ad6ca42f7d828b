// State the whole control shares: the exam flag and the connection flag.
#pragma once

// 1 from the learner's confirmation of a formal exam until its hand-in; blocks page changes.
extern int ExamInProgress;
// Set once the database connection has been opened; never cleared.
extern bool DatabaseConnected;
