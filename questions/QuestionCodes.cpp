// Names of the question types and difficulties.
#include "questions/QuestionCodes.h"

#include <QStringList>

QString QuestionTypeName(int type)
{
    static const QStringList names = {
        QStringLiteral("单选题"), QStringLiteral("多选题"), QStringLiteral("判断题"),
        QStringLiteral("改错题"), QStringLiteral("填空题"), QStringLiteral("名词解释"),
        QStringLiteral("简答题"), QStringLiteral("问答题"), QStringLiteral("案例分析")};
    // QStringList::value gives an empty string for an index outside 0 … 8, so a negative or too
    // large type shows as no name.
    return names.value(type);
}

QString DifficultyListName(const QString& code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("简单");
    if (code == QLatin1String("1"))
        return QStringLiteral("一般");
    // Code "2" is shown as "复杂", which is why the import also accepts "复杂" beside "困难" for this
    // difficulty.
    if (code == QLatin1String("2"))
        return QStringLiteral("复杂");
    return {};
}
