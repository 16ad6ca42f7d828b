// The question bank's search statements.
#include "shared/rules/QuestionSearch.h"

#include <QStringList>

QuestionQuery questionsOfType(int type)
{
    return {QStringLiteral("select * from 试题 where 类型 = ? order by id desc"),
            {QString::number(type)}};
}

QuestionQuery searchQuestions(int type, const QuestionSearch& search)
{
    QStringList conditions;
    QVariantList params;
    // Each filled field appends its condition and its value in the same order, so params match the
    // ? marks one to one.
    if (!search.text.isEmpty()) {
        conditions << QStringLiteral("内容 like ?");
        // The text is wrapped in "%" so that like matches it anywhere in 内容.
        params << QLatin1Char('%') + search.text + QLatin1Char('%');
    }
    if (!search.bookKey.isEmpty()) {
        conditions << QStringLiteral("书本编号 = ?");
        params << search.bookKey;
    }
    // The default -1 adds no condition; the difficulty is bound as decimal text, as the type is.
    if (search.difficulty >= 0) {
        conditions << QStringLiteral("难度 = ?");
        params << QString::number(search.difficulty);
    }
    // The type condition is always added, so the where clause is never empty.
    conditions << QStringLiteral("类型 = ?");
    params << QString::number(type);
    return {QStringLiteral("select * from 试题 where ") + conditions.join(QStringLiteral(" and ")) +
                QStringLiteral(" order by id desc"),
            params};
}
