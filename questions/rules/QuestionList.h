// The statements of the question list: the list of one type for everybody or for its owner,
// the search, and the delete that keeps the owner rule. Values are bound, never pasted.
#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

struct QuestionListQuery {
    QString sql;
    QVariantList params;
};

// Every question of `type`, newest first.
QuestionListQuery TypeList(int type);
// The questions of `type` whose 作者 is `empNo`, newest first.
QuestionListQuery OwnTypeList(int type, const QString& empNo);

// The filled search fields; a field left out is not a condition.
struct QuestionSearch {
    QString text;        // 内容 contains it ("%" and "_" stay wildcards)
    QString bookKey;     // 书本编号 equals it
    int difficulty = -1; // 难度 equals its decimal text
};
// Every author's questions of `type` that match, newest first.
QuestionListQuery SearchList(int type, const QuestionSearch& search);

// Deletes the question `key`; a user who is not an administrator deletes only his own. True
// when a row went; false without an open connection and on any database error.
bool DeleteQuestion(db::Connection* connection, const QString& key, const QString& empNo,
                    bool administrator);
