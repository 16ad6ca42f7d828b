// Names of the question types and difficulties.
#include "questions/rules/QuestionCodes.h"

#include <QStringList>

QString difficultyListName(const QString& code)
{
    // The match is exact: a code with surrounding blanks, such as " 1", gets the empty name like
    // any unknown code.
    if (code == QLatin1String("0"))
        return QStringLiteral("简单");
    if (code == QLatin1String("1"))
        return QStringLiteral("一般");
    if (code == QLatin1String("2"))
        return QStringLiteral("复杂");
    return {};
}
