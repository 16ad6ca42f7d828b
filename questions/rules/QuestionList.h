// The statements of the question list besides the shared question search: the list of one type
// for its owner, and the delete that keeps the owner rule. Values are bound, never pasted.
#pragma once

#include "shared/rules/QuestionSearch.h"

#include <QString>

namespace db {
class Connection;
}

using QuestionListQuery = QuestionQuery;

// The questions of `type` whose 作者 is `empNo`, newest first.
QuestionListQuery ownTypeList(int type, const QString& empNo);

// Deletes the question `key`; a user who is not an administrator deletes only his own. True
// when a row went; false without an open connection and on any database error.
bool deleteQuestion(db::Connection* connection, const QString& key, const QString& empNo,
                    bool administrator);
