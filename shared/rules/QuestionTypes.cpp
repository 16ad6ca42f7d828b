// The question type names.
#include "shared/rules/QuestionTypes.h"

#include <QStringList>

QString questionTypeName(int type)
{
    static const QStringList names = {
        QStringLiteral("单选题"), QStringLiteral("多选题"), QStringLiteral("判断题"),
        QStringLiteral("改错题"), QStringLiteral("填空题"), QStringLiteral("名词解释"),
        QStringLiteral("简答题"), QStringLiteral("问答题"), QStringLiteral("案例分析")};
    // QStringList::value gives an empty string for an index outside the list, so negative codes
    // and codes from 9 up yield empty.
    return names.value(type);
}

int questionTypeCode(const QString& name)
{
    // Tries the codes 0 to 8 in turn; a name equal to none of them returns -1.
    for (int code = 0; code < kQuestionTypeCount; ++code) {
        if (questionTypeName(code) == name)
            return code;
    }
    return -1;
}
