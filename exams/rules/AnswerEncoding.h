// The learner's answer as the exams keep it (OwnAnswer) and the widgets' states it comes from
// and goes back to, by question type; the encodings of types 0, 1, 2 and 4 are those of 试题.答案.
#pragma once

#include <QString>

#include <array>

namespace answers {

inline constexpr int kOptionCount = 6;
using Marks = std::array<bool, kOptionCount>;
using Blanks = std::array<QString, kOptionCount>;

// Whether the type is answered in the text box (改错题, 名词解释, 简答题, 问答题, 案例分析).
bool isWrittenType(int questionType);

// 单选题: the letter "A" to "F" of the first selected option; empty when none is.
QString encodeSingleChoice(const Marks& selected);
// The option whose letter equals the answer; -1 for none.
int singleChoiceIndex(const QString& ownAnswer);

// 多选题: the letters of the ticked options in A-to-F order joined by ",".
QString encodeMultipleChoice(const Marks& ticked);
// Each option whose letter occurs anywhere in the answer.
Marks multipleChoiceMarks(const QString& ownAnswer);

// 判断题: "1" for 正确, else "0" for 错误, else empty.
QString encodeTrueFalse(bool right, bool wrong);
// 0 for "1" (正确), 1 for "0" (错误), -1 otherwise.
int trueFalseIndex(const QString& ownAnswer);

// 填空题: the filled blanks in order without trailing blanks, joined by ";"; empty ones left out.
QString encodeFillIn(const Blanks& blanks);
// The parts of the answer split at every ";", one per blank from the first on.
Blanks fillInParts(const QString& ownAnswer);

// The written types: the text without trailing blanks and control characters.
QString encodeText(const QString& text);

} // namespace answers
