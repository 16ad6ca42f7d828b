// The question list's statements.
#include "questions/rules/QuestionList.h"

#include "shared/rules/OwnRecord.h"

#include <QStringList>

namespace {

QString typeCode(int type)
{
    return QString::number(type);
}

} // namespace

QuestionListQuery TypeList(int type)
{
    return {QStringLiteral("select * from 试题 where 类型 = ? order by id desc"), {typeCode(type)}};
}

QuestionListQuery OwnTypeList(int type, const QString& empNo)
{
    return {QStringLiteral("select * from 试题 where 类型 = ? and 作者 = ? order by id desc"),
            {typeCode(type), empNo}};
}

QuestionListQuery SearchList(int type, const QuestionSearch& search)
{
    QStringList conditions;
    QVariantList params;
    if (!search.text.isEmpty()) {
        conditions << QStringLiteral("内容 like ?");
        params << QLatin1Char('%') + search.text + QLatin1Char('%');
    }
    if (!search.bookKey.isEmpty()) {
        conditions << QStringLiteral("书本编号 = ?");
        params << search.bookKey;
    }
    if (search.difficulty >= 0) {
        conditions << QStringLiteral("难度 = ?");
        params << QString::number(search.difficulty);
    }
    conditions << QStringLiteral("类型 = ?");
    params << typeCode(type);
    return {QStringLiteral("select * from 试题 where ") + conditions.join(QStringLiteral(" and ")) +
                QStringLiteral(" order by id desc"),
            params};
}

bool DeleteQuestion(db::Connection* connection, const QString& key, const QString& empNo,
                    bool administrator)
{
    return DeleteOwnedRecord(connection, kQuestionOwner, key, empNo, administrator);
}
