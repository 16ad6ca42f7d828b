// The statements of the paper list: the lists, the search and the delete of a paper with its
// questions. Values are bound, never pasted. The pickers search with the shared question search.
#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

struct PaperListQuery {
    QString sql;
    QVariantList params;
};

// Every paper, newest first.
PaperListQuery everyPaper();
// The papers whose 作者 is `empNo`, newest first.
PaperListQuery ownPapers(const QString& empNo);

// The filled search fields of the paper list; an empty one is no condition.
struct PaperSearch {
    QString title;         // 名称 contains it ("%" and "_" stay wildcards)
    QString authorName;    // the author's 姓名 contains it
    QString bookKey;       // 书本ID equals it
    QString specialityKey; // 专业ID equals it
};
// Every author's papers that match, newest first.
PaperListQuery searchPapers(const PaperSearch& search);

// Deletes the paper `key` and its 试卷内容 rows in one transaction; a user who is not an
// administrator deletes only his own. True when the paper went. A database error reaches the
// caller with nothing deleted.
bool deletePaper(db::Connection& connection, const QString& key, const QString& empNo,
                 bool administrator);
