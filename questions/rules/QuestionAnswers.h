// The answer rules of the question editors, without widgets: the checks of option, blank and
// keyword rows, the percentage sum, and the answer as stored in 试题.答案 and read back.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Options A … F of a choice question: the boxes' texts as typed and whether each is marked
// correct (radio button or check box).
struct ChoiceRows {
    QStringList options;
    QList<bool> marked;
};

// Single choice: the options run without a gap from A to the last filled one and one of them is
// marked. A box of blanks only counts as empty.
bool checkSingleChoice(const ChoiceRows& rows);
// Multiple choice: the options run without a gap from A to the last filled one and no option
// behind it is marked (none marked passes here). A box of blanks only counts as empty.
bool checkMultipleChoice(const ChoiceRows& rows);

// Blank or keyword rows as typed: the filled texts run without a gap from the first, and each
// has its percentage. A text of blanks counts as filled here; the row check finds it later.
bool checkKeywordRows(const QStringList& texts, const QStringList& percentages);

// The sum of the whole numbers in the percentage boxes that are not empty. A box that holds no
// whole number throws std::runtime_error with a text for the user.
int percentageSum(const QStringList& percentages);

// The number (from 1) of the first row where exactly one of text and percentage is empty,
// both read with trailing blanks removed; 0 when every row is whole or empty.
int firstHalfFilledRow(const QStringList& texts, const QStringList& percentages);

// The filled blanks in order, joined by ";".
QString joinBlanks(const QStringList& blanks);

// "A" … "F" for the first marked option; empty when none is.
QString singleChoiceAnswer(const QList<bool>& marked);
// The letters of every marked option, A to F, joined by ",".
QString multipleChoiceAnswer(const QList<bool>& marked);
// Six marks: the one option whose letter equals the whole stored answer.
QList<bool> singleChoiceMarks(const QString& answer);
// Six marks: each option whose letter occurs anywhere in the stored answer.
QList<bool> multipleChoiceMarks(const QString& answer);

// 正确 is stored as "1", 错误 as "0".
QString truthAnswer(bool trueChosen, bool falseChosen);

// The position in the difficulty list for a stored 难度: 0, 1, 2 for "0", "1", "2"; -1 (nothing
// chosen) for anything else.
int difficultyPosition(const QString& stored);
