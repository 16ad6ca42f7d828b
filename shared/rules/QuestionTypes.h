// The nine question types by code, with the names the lists, the exams and the documents show.
#pragma once

#include <QString>

inline constexpr int kQuestionTypeCount = 9;

// "单选题", "多选题", "判断题", "改错题", "填空题", "名词解释", "简答题", "问答题", "案例分析" for
// 0 … 8; empty for any other number.
QString questionTypeName(int type);

// The code of a type name, -1 for a name that is none of the nine.
int questionTypeCode(const QString& name);
