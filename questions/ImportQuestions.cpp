// Importing questions from a workbook: reading its rows, converting their names and inserting them.
#include "questions/ImportQuestions.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/WaitCursor.h"
#include "questions/rules/QuestionCodes.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/ExcelSheet.h"

#include <QHash>

namespace {

// These are cell positions in a workbook row. The cells from FirstKeyword on fill K0 to K9 and
// then p0 to p9, so kImportColumns minus FirstKeyword must be 20 to fill the insert's 27
// placeholders with the ID and the six leading cells.
enum Column { Type, Book, Entry, Text, Answer, Difficulty, FirstKeyword };

const QString kInsert =
    QStringLiteral("insert into 试题(ID,类型,书本编号,条目编号,内容,答案,难度,"
                   "K0,K1,K2,K3,K4,K5,K6,K7,K8,K9,p0,p1,p2,p3,p4,p5,p6,p7,p8,p9) "
                   "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// Each row's insert is undone alone when it fails, keeping the rows before it.
const QString kRowSavepoint = QStringLiteral("savepoint imported_question");
// Releasing after success keeps the row and drops the savepoint, so the next row can set it again.
const QString kRowRelease = QStringLiteral("release imported_question");
// Rolling back to the savepoint undoes only the failed row's insert.
const QString kRowRollback = QStringLiteral("rollback to imported_question");

QString firstId(db::Connection& connection, const QString& sql, const QVariantList& params)
{
    db::Query query(connection, sql, params);
    // Gives the ID of the first matching row, or an empty string when none matches.
    return query.next() ? query.text(QStringLiteral("ID")) : QString();
}

} // namespace

QString importTypeCode(const QString& name)
{
    // The table is built once, on the first call. Both the workbook's names and the program's own
    // names from questionTypeName map to the same code. workbookNames.at requires
    // kQuestionTypeCount to be at most nine.
    static const QHash<QString, QString> codes = [] {
        const QStringList workbookNames = {
            QStringLiteral("单选题"), QStringLiteral("多选题"), QStringLiteral("判断题"),
            QStringLiteral("改错题"), QStringLiteral("填空题"), QStringLiteral("名词解释题"),
            QStringLiteral("简答题"), QStringLiteral("问答题"), QStringLiteral("案例分析题")};
        QHash<QString, QString> byName;
        for (int type = 0; type < kQuestionTypeCount; ++type) {
            byName.insert(workbookNames.at(type), QString::number(type));
            byName.insert(questionTypeName(type), QString::number(type));
        }
        return byName;
    }();
    // An unknown name gives an empty string, and the importer skips that row.
    return codes.value(name);
}

QString importDifficultyCode(const QString& name)
{
    // Known names become "0", "1" or "2"; any other cell, for example one already holding "1", is
    // stored as written.
    if (name == QStringLiteral("简单"))
        return QStringLiteral("0");
    if (name == QStringLiteral("一般"))
        return QStringLiteral("1");
    if (name == QStringLiteral("困难") || name == difficultyListName(QStringLiteral("2")))
        return QStringLiteral("2");
    return name;
}

QString FindBookId(db::Connection& connection, const QString& name)
{
    // Only 节点 rows of type '3' are searched; with duplicate names the first row found wins.
    return firstId(connection, QStringLiteral("select ID from 节点 where 名称 = ? and 类型 = '3'"),
                   {name});
}

QString FindEntryId(db::Connection& connection, const QString& bookId, const QString& titlePrefix)
{
    // Entries match by title prefix, so "第一章" finds "第一章 概述". An empty cell becomes '%' and
    // matches any titled entry of the book.
    return firstId(connection,
                   QStringLiteral("select ID from 书本内容 where 书本编号 = ? and 标题 like ?"),
                   {bookId, QString(titlePrefix + QLatin1Char('%'))});
}

int insertImportedQuestions(db::Connection& connection, const QList<QStringList>& rows)
{
    int inserted = 0;
    db::Transaction transaction(connection);
    try {
        for (const QStringList& row : rows) {
            QStringList cells;
            // row.value gives an empty string past the row's end, so short rows still yield every
            // column.
            for (int column = 0; column < kImportColumns; ++column)
                cells << platform::trimTrailing(row.value(column));
            const QString type = importTypeCode(cells.at(Type));
            // Rows with an unknown type are skipped and not counted.
            if (type.isEmpty())
                continue;
            // An unmatched book or entry leaves an empty ID, which is stored as it is.
            const QString book = FindBookId(connection, cells.at(Book));
            const QString entry = FindEntryId(connection, book, cells.at(Entry));

            // The values follow the insert's column order: new ID, type, book, entry, text,
            // answer, difficulty.
            QVariantList values{NewRecordId(),
                                type,
                                book,
                                entry,
                                cells.at(Text),
                                cells.at(Answer),
                                importDifficultyCode(cells.at(Difficulty))};
            for (int column = FirstKeyword; column < kImportColumns; ++column)
                values << cells.at(column);

            // A savepoint per row lets a failed insert be undone without losing the rows before
            // it.
            connection.execute(kRowSavepoint);
            try {
                connection.execute(kInsert, values);
                connection.execute(kRowRelease);
                ++inserted;
            } catch (const db::Error&) {
                connection.execute(kRowRollback);
                // Releasing after the rollback clears the savepoint, so the next row starts fresh;
                // the failed row is not counted.
                connection.execute(kRowRelease);
            }
        }
    } catch (const db::Error&) {
        // A lookup that fails ends the import; the rows before it are kept.
    }
    // Commit is reached both after the loop and after a failed lookup, so every row inserted so
    // far is kept.
    transaction.commit();
    // The result is the count of rows actually inserted; ImportQuestions ignores it.
    return inserted;
}

void ImportQuestions(QWidget* owner, db::Connection* connection)
{
    // Only .xls files are offered; cancelling gives an empty name and ends the import.
    const QString workbook = platform::getOpenFileName(owner, QString(), QStringLiteral("*.xls"));
    if (workbook.isEmpty())
        return;
    const QList<QStringList> rows = ReadExcelSheet(owner, workbook, kImportColumns);
    // Without the database every row's look-up would fail: the import ends before the first.
    if (rows.isEmpty() || !connection || !connection->isOpen())
        return;
    // The hourglass lasts while the rows are inserted and goes away on return or on an exception.
    platform::WaitCursor hourglass;
    insertImportedQuestions(*connection, rows);
}
