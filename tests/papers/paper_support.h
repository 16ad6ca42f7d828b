// What the paper tests share: a small library with specialities and examined entries, a bank of
// questions with their answers and options, stored papers, the people who wrote them, and the
// login contexts of an administrator and of an author.
#pragma once

#include "shared/rules/LoginContext.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WidgetActions.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace papertest {

using dbtest::stored;
using widgettest::click;
using widgettest::clickRow;
using widgettest::column;
using widgettest::doubleClickRow;
using widgettest::itemsOf;
using widgettest::tick;
using widgettest::type;
using widgettest::whenShown;

struct BankQuestion {
    QString id;
    QString type = QStringLiteral("0");
    QString content;
    QString answer;
    QString book = QStringLiteral("B1");
    QString entries = QStringLiteral("E1");
    QString difficulty = QStringLiteral("0");
    QStringList options; // K0, K1, …
};

inline void addQuestion(Fixture& database, const BankQuestion& question)
{
    QVariantList values{question.id,   question.type,    question.content,   question.answer,
                        question.book, question.entries, question.difficulty};
    for (int k = 0; k < 7; ++k)
        values << question.options.value(k);
    database.connection().execute(
        "insert into 试题 (ID, 类型, 内容, 答案, 书本编号, 条目编号, 难度, K0, K1, K2, K3, K4, "
        "K5, K6) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        values);
}

// A stored paper and its questions with their points.
inline void addPaper(Fixture& database, const QString& id, const QString& name,
                     const QString& author, const QString& book = "B1",
                     const QString& speciality = {}, const QString& date = "2026-03-01",
                     const QList<QPair<QString, int>>& questions = {})
{
    database.connection().execute(
        "insert into 试卷 (ID, 名称, 书本ID, 专业ID, 日期, 作者) values (?, ?, ?, ?, ?, ?)",
        {id, name, book, speciality, date, author});
    for (const auto& [question, points] : questions)
        database.connection().execute(
            "insert into 试卷内容 (试卷ID, 试题ID, 分数) values (?, ?, ?)", {id, question, points});
}

// Two books; B1 has the specialities 变电 and 线路 (in that order), B2 has 配电. 变电 examines E1
// and E2.
struct Library {
    QString substation;
    QString lines;
    QString distribution;
};

inline Library addLibrary(Fixture& database)
{
    database.studyBook("B1", "变电安全规程", 0)
        .studyBook("B2", "配电安全规程", 1)
        .studyEntry("E1", "B1", "安全总则")
        .studyEntry("E2", "B1", "倒闸操作")
        .studyEntry("E9", "B2", "配电总则")
        .speciality("B1", "变电")
        .speciality("B1", "线路")
        .speciality("B2", "配电");
    Library library;
    library.substation = database.specialityIds("B1").value(0);
    library.lines = database.specialityIds("B1").value(1);
    library.distribution = database.specialityIds("B2").value(0);
    database.examEntry(library.substation, "E1").examEntry(library.substation, "E2");
    return library;
}

inline LoginContext administrator(Fixture& database, int pageRows = 10)
{
    return {.Conn = &database.connection(),
            .EmpName = "李管理",
            .EmpNo = "A1",
            .RoleNames = "出卷人,系统管理员",
            .PageRows = pageRows};
}

inline LoginContext author(Fixture& database, const QString& empNo, int pageRows = 10)
{
    return {.Conn = &database.connection(),
            .EmpNo = empNo,
            .RoleNames = "出卷人",
            .PageRows = pageRows};
}

using widgettest::choose;

// "question:points" of a paper's stored rows, in row order.
inline QStringList storedRows(Fixture& database, const QString& paperId)
{
    return stored(database,
                  "select 试题ID || ':' || 分数 from 试卷内容 where 试卷ID = ? order by ID",
                  {paperId});
}

} // namespace papertest
