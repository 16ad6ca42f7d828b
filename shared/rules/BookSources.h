// The study library as the question bank and the papers read it: a book's name, an entry's
// title and content, and the entry list of a question (书本内容 keys joined by ",").
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// The 名称 of the 节点 row `key`; empty without a row, without an open connection and on error.
QString GetBookName(db::Connection* connection, const QString& key);
// The 标题 of the 书本内容 row `key`; empty as above.
QString GetEntryTitle(db::Connection* connection, const QString& key);
// The 内容 of the 书本内容 row `key`; empty as above.
QString GetEntryContent(db::Connection* connection, const QString& key);

// Row walkers: each calls `row` with the row's key and text, trailing characters below code 33
// removed, in query order. Nothing happens without an open connection; a database error reaches
// the caller after the rows before it were passed on.
using KeyAndText = std::function<void(const QString& key, const QString& text)>;
// The books: 节点 rows of 类型 '3' other than the root '1', in 序号 order; the text is 名称.
void forEachBook(db::Connection* connection, const KeyAndText& row);
// The specialities of a book: 专业 rows in ID order; the text is 名称.
void forEachSpeciality(db::Connection* connection, const QString& bookKey, const KeyAndText& row);
// Every item of a book, whatever its 类型: 书本内容 rows in 标题 (pinyin) order; the text is 标题.
void forEachBookItem(db::Connection* connection, const QString& bookKey, const KeyAndText& row);

// A stored 条目编号 as its keys: split at every ","; the empty text gives no key.
QStringList splitEntryIds(const QString& stored);
// Keys as stored in 条目编号: joined by "," with nothing between them.
QString joinEntryIds(const QStringList& keys);
// Whether `key` is one of the keys of a stored 条目编号 (a whole key, not a part of one).
bool entryListHas(const QString& stored, const QString& key);

// SQL condition, true when the key that `keyExpression` gives is one of the keys of the comma
// list in `listColumn`; both are SQL expressions of the caller, e.g.
//   entryListContains("试题.条目编号", "?")           one bound key
//   entryListContains("试题.条目编号", "l.条目编号")  the entries of a speciality's rows
QString entryListContains(const QString& listColumn, const QString& keyExpression);
