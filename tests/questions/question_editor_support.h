// What the question editor tests share: typing into the editors' boxes as a user does, stored
// question rows written and read by column, and the whole bank as text to see that nothing
// changed.
#pragma once

#include "tests/fixtures/Fixture.h"
#include "tests/support/WidgetActions.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>

namespace editortest {

using widgettest::typeText;

using Columns = QMap<QString, QString>;

inline const QStringList kQuestionColumns = {
    "ID", "类型", "书本编号", "答案", "难度", "K0",       "K1",   "K2",  "K3", "K4",
    "K5", "K6",   "K7",       "K8",   "K9",   "p0",       "p1",   "p2",  "p3", "p4",
    "p5", "p6",   "p7",       "p8",   "p9",   "条目编号", "内容", "作者"};

// A 试题 row with the given columns; the others empty.
inline void storeQuestion(Fixture& database, const Columns& columns)
{
    QStringList names;
    QVariantList values;
    for (auto column = columns.begin(); column != columns.end(); ++column) {
        names << column.key();
        values << column.value();
    }
    const QStringList marks(names.size(), "?");
    database.connection().execute(
        "insert into 试题 (" + names.join(',') + ") values (" + marks.join(',') + ")", values);
}

// The 28 columns of a 试题 row; empty when there is none.
inline Columns questionRow(Fixture& database, const QString& key)
{
    db::Query row(database.connection(), "select * from 试题 where ID = ?", {key});
    Columns columns;
    if (row.next()) {
        for (const QString& name : kQuestionColumns)
            columns[name] = row.value(name).toString();
    }
    return columns;
}

inline QStringList questionKeys(Fixture& database)
{
    db::Query rows(database.connection(), "select ID from 试题 order by ID");
    QStringList keys;
    while (rows.next())
        keys << rows.text(0);
    return keys;
}

// 文件名称/说明/关联 of the attachment rows of `owner`, in insertion order.
inline QStringList attachmentRows(Fixture& database, const QString& owner)
{
    db::Query rows(database.connection(),
                   "select 文件名称 || '/' || 说明 || '/' || 关联 from 附件 where 编号 = ? "
                   "order by rowid",
                   {owner});
    QStringList texts;
    while (rows.next())
        texts << rows.text(0);
    return texts;
}

// Every 试题 and 附件 row as text, for comparing before and after.
inline QStringList bankContents(Fixture& database)
{
    QStringList texts;
    for (const QString& key : questionKeys(database)) {
        const Columns columns = questionRow(database, key);
        texts << QStringList(columns.values()).join('|');
    }
    db::Query rows(database.connection(),
                   "select 编号 || '/' || 文件名称 || '/' || 说明 || '/' || 关联 from 附件 "
                   "order by rowid");
    while (rows.next())
        texts << rows.text(0);
    return texts;
}

} // namespace editortest
