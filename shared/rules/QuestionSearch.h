// The one search of the question bank, used by the question list and the paper's question
// pickers: the questions of one type, all of them or those matching the filled search fields,
// newest first. Values are bound, never pasted.
#pragma once

#include <QString>
#include <QVariantList>

struct QuestionQuery {
    QString sql;
    QVariantList params;
};

// The filled search fields; a field left out is not a condition.
struct QuestionSearch {
    QString text;        // 内容 contains it ("%" and "_" stay wildcards)
    QString bookKey;     // 书本编号 equals it
    int difficulty = -1; // 难度 equals its decimal text
};

// Every question of `type`, whoever its author, newest first.
QuestionQuery questionsOfType(int type);
// The questions of `type` that match `search`, whoever their author, newest first.
QuestionQuery searchQuestions(int type, const QuestionSearch& search);
