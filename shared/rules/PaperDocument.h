// The body of an exported paper: one numbered section per question type present, in type order,
// the questions numbered across sections, option lines under choice questions. The paper sheet
// and the answered paper differ only in how one question is written.
#pragma once

#include "platform/core/office/Document.h"
#include "shared/rules/ExamRecords.h"
#include "shared/rules/QuestionTypes.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

// "一、" … "九、" for the indexes 0 to 8.
QString sectionNumeral(int index);

// Number of questions, sum of their points and of their scores, per type code.
struct TypeTally {
    int Count = 0;
    int Points = 0;
    int Score = 0;
};
// Records whose type is outside 0 to 8 are counted nowhere.
std::array<TypeTally, kQuestionTypeCount> tallyByType(const std::vector<ShiTi>& questions);

enum class SectionHeading {
    Points,         // "一、单选题  共2题，共4分"
    PointsAndScore, // "一、单选题  共2题，共4分，得2分"
};

// Writes one question at the insertion point; `number` is its running number.
using QuestionWriter =
    std::function<void(office::Document& document, int number, const ShiTi& question)>;

// For each type present, in type order: bold, a paragraph end, the heading, bold off; then for
// each question of the type, in list order, a paragraph end and the question. Records whose type
// is outside 0 to 8 are left out.
void writeQuestionSections(office::Document& document, const std::vector<ShiTi>& questions,
                           SectionHeading heading, const QuestionWriter& writeQuestion);

// "    A <text>" and CR LF for each filled option A to G of a choice question (types 0 and 1);
// empty options are skipped and the others keep their letters. Empty for other types.
QString optionLines(const ShiTi& question);

// The paper sheet: each question with empty parentheses, or with its answer when `withAnswers`,
// its points, its options, and writing space under written questions.
void writePaperQuestions(office::Document& document, const std::vector<ShiTi>& questions,
                         bool withAnswers);

// An answered paper: each question with the learner's answer, its points and the points
// obtained, its options, and the standard answer under it.
void writeAnsweredQuestions(office::Document& document, const std::vector<ShiTi>& questions);
