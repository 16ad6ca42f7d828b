// The question import of the question list: one 试题 row per row of a workbook's first sheet,
// with the type, book, entry and difficulty names of the row turned into their codes and keys.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
namespace db {
class Connection;
}

// The cells of an import row: A to Z.
inline constexpr int kImportColumns = 26;

// The type code of a column-A name: the workbook's names ("单选题" … "案例分析题") and the names
// the list shows ("名词解释", "案例分析"); empty for any other text.
QString importTypeCode(const QString& name);

// The difficulty code of a column-F name: "简单", "一般", "困难" (also "复杂", as the list shows
// it); any other text stays as it is.
QString importDifficultyCode(const QString& name);

// The key of the first book whose name is exactly `name`; empty when no book has it.
QString FindBookId(db::Connection& connection, const QString& name);

// The key of the first entry of book `bookId` whose title begins with `titlePrefix` ("%" and "_"
// in it match as in every search); empty when there is none. An empty prefix matches every entry.
QString FindEntryId(db::Connection& connection, const QString& bookId, const QString& titlePrefix);

// Inserts one question per row (kImportColumns texts, fewer read as empty) in one transaction,
// without an author. A row whose type names no type is left out, so is a row whose insert fails;
// a failing lookup ends the import there, keeping the rows before it. Returns the questions
// inserted.
int insertImportedQuestions(db::Connection& connection, const QList<QStringList>& rows);

// The import button: the workbook chosen in the open dialog ("*.xls") is read and its questions
// inserted under the hourglass. Nothing is shown at the end and nothing reloads.
void ImportQuestions(QWidget* owner, db::Connection* connection);
