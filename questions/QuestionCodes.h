// The codes of a question: its nine types and three difficulties with the names the screens
// show for them.
#pragma once

#include <QString>

inline constexpr int kQuestionTypeCount = 9;

// The shown name of type 0 … 8 ("单选题" … "案例分析"); empty for any other number.
QString QuestionTypeName(int type);

// The difficulty as the question list shows it: "简单", "一般", "复杂" for "0", "1", "2";
// empty for any other text.
QString DifficultyListName(const QString& code);
