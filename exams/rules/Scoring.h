// Automatic scoring of an exam attempt: the formal and the mock exam score their questions here.
#pragma once

#include "shared/rules/ExamRecords.h"

#include <vector>

// Resets every question's Score, scores each answered question and returns the sum of the
// scores (ExamScore). Answers are compared without trailing characters below code 33; an answer
// that is empty then is passed over. Types 0, 1, 2 and 4 score Points for an answer equal to
// Answer and 0 otherwise. Types 3 and 5 to 8 score Points for an answer equal to Answer;
// otherwise every non-empty keyword K[k] found in the answer adds its share P[k] (a whole
// percentage), and the question scores floor(Points x matched shares / 100), at most Points.
// Other types score 0.
int ScorePaper(std::vector<ShiTi>& questions);

// The score of one question as ScorePaper gives it.
int questionScore(const ShiTi& question);

// A keyword's share in percent: decimal digits alone, leading zeros allowed; any other text, and
// a number beyond 32 bits, counts 0.
int keywordShare(const QString& share);
