// The question list's statements.
#include "questions/rules/QuestionList.h"

#include "shared/rules/OwnRecord.h"

QuestionListQuery ownTypeList(int type, const QString& empNo)
{
    // The two values bind in placeholder order, type first as its decimal text, then the author.
    return {QStringLiteral("select * from 试题 where 类型 = ? and 作者 = ? order by id desc"),
            {QString::number(type), empNo}};
}

bool deleteQuestion(db::Connection* connection, const QString& key, const QString& empNo,
                    bool administrator)
{
    // The ownership check and the administrator bypass are left to deleteOwnedRecord, which is
    // given the question owner rule.
    return deleteOwnedRecord(connection, kQuestionOwner, key, empNo, administrator);
}
