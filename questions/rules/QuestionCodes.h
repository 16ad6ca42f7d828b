// The codes of a question: its nine types and three difficulties with the names the screens
// show for them.
#pragma once

#include "shared/rules/QuestionTypes.h"

#include <QString>

// The difficulty as the question list shows it: "简单", "一般", "复杂" for "0", "1", "2";
// empty for any other text.
QString difficultyListName(const QString& code);
