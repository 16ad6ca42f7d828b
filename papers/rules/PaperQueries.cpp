// The paper list's statements.
#include "papers/rules/PaperQueries.h"

#include "platform/core/db/Connection.h"

#include <QStringList>

namespace {

QString likeText(const QString& text)
{
    // Wraps the text for a like condition: "数学" becomes "%数学%", which matches it anywhere. Any %
    // or _ inside the text keeps its wildcard meaning.
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

PaperListQuery everyPaper()
{
    return {QStringLiteral("select * from 试卷 order by id desc"), {}};
}

PaperListQuery ownPapers(const QString& empNo)
{
    return {QStringLiteral("select * from 试卷 where 作者 = ? order by id desc"), {empNo}};
}

PaperListQuery searchPapers(const PaperSearch& search)
{
    // DISTINCT because the author search joins 人员. Without it, a paper whose author matches more
    // than one 人员 row would appear more than once.
    QString from = QStringLiteral("select DISTINCT 试卷.* from 试卷");
    QStringList conditions;
    QVariantList params;
    if (!search.title.isEmpty()) {
        conditions << QStringLiteral("试卷.名称 like ?");
        params << likeText(search.title);
    }
    if (!search.authorName.isEmpty()) {
        from += QStringLiteral(",人员");
        conditions << QStringLiteral("人员.姓名 like ? and 试卷.作者 = 人员.人员编号");
        params << likeText(search.authorName);
    }
    if (!search.bookKey.isEmpty()) {
        conditions << QStringLiteral("试卷.书本ID = ?");
        params << search.bookKey;
    }
    if (!search.specialityKey.isEmpty()) {
        conditions << QStringLiteral("试卷.专业ID = ?");
        params << search.specialityKey;
    }
    QString sql = from;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by 试卷.id desc");
    return {sql, params};
}

bool deletePaper(db::Connection& connection, const QString& key, const QString& empNo,
                 bool administrator)
{
    db::Transaction transaction(connection);
    const int deleted =
        administrator
            ? connection.execute(QStringLiteral("delete from 试卷 where ID = ?"), {key})
            : connection.execute(QStringLiteral("delete from 试卷 where ID = ? and 作者 = ?"),
                                 {key, empNo});
    // Another author's paper keeps its questions; an administrator clears stray rows too.
    if (deleted > 0 || administrator)
        connection.execute(QStringLiteral("delete from 试卷内容 where 试卷ID = ?"), {key});
    transaction.commit();
    // Only the 试卷 delete decides the result. A delete limited by 作者 that matches nothing returns
    // false even though the transaction still commits.
    return deleted > 0;
}
