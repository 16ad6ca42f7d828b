// Prints how long the question import takes for 5,000 questions of every type from one workbook
// of 26 columns, each row naming a book and an entry: reading the sheet, then converting and
// inserting the rows, and the whole import as the list's button runs it.
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "platform/widgets/FileDialog.h"
#include "questions/ImportQuestions.h"
#include "shared/widgets/ExcelSheet.h"
#include "tools/workbook/WorkbookFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    bench::Database database;
    db::Connection& connection = database.connection;

    // Ten books of fifty entries each.
    const int books = 10;
    const int entriesPerBook = 50;
    for (int book = 0; book < books; ++book) {
        // Each book is a node of type '3' under parent '1', with its position as 序号. Entry IDs
        // take the form "E3-7".
        connection.execute(
            "insert into 节点(ID, 名称, 类型, 上级编号, 序号) values(?, ?, '3', '1', ?)",
            {QString("B%1").arg(book), QString("安全规程%1").arg(book), book});
        for (int entry = 0; entry < entriesPerBook; ++entry)
            connection.execute(
                "insert into 书本内容(ID, 标题, 内容, 书本编号, 类型) values(?, ?, '', ?, '1')",
                {QString("E%1-%2").arg(book).arg(entry), QString("第%1条 规定").arg(entry),
                 QString("B%1").arg(book)});
    }

    // Rows cycle through the nine type names and three difficulties. For example, row 23 gets
    // 名词解释题 (23 % 9 = 5), 困难 (23 % 3 = 2), book 安全规程3 and entry 第23条.
    const QStringList typeNames = {"单选题",     "多选题", "判断题", "改错题",    "填空题",
                                   "名词解释题", "简答题", "问答题", "案例分析题"};
    const QStringList difficulties = {"简单", "一般", "困难"};
    const int questions = 5000;
    workbook::Sheet rows;
    for (int row = 0; row < questions; ++row) {
        // Six text cells are followed by 10 keyword cells and 10 numeric share cells, giving the
        // 26 columns the printed line names.
        QJsonArray cells{
            typeNames[row % 9],
            QString("安全规程%1").arg(row % books),
            QString("第%1条").arg(row % entriesPerBook),
            QString("第%1题：关于倒闸操作和工作票制度的规定，下列说法正确的是").arg(row),
            "A",
            difficulties[row % 3]};
        for (int keyword = 0; keyword < 10; ++keyword)
            cells.append(QString("选项或关键词%1").arg(keyword));
        for (int share = 0; share < 10; ++share)
            cells.append(10);
        rows << cells;
    }
    const QString workbookPath = database.folder.filePath("questions.xls");
    // The workbook is written once into the database's folder. Every read and import below uses
    // that same file.
    workbook::write(workbookPath, {rows});

    QList<QStringList> sheet;
    // The sheet is read three times, and `sheet` keeps the last read for the insert timing.
    const double read = medianMilliseconds(
        3, [&] { sheet = ReadExcelSheet(nullptr, workbookPath, kImportColumns); });
    // Each of the three runs inserts the same rows again. Together with the three whole imports,
    // this is the 6 imports behind the stored count.
    const double inserted =
        medianMilliseconds(3, [&] { insertImportedQuestions(connection, sheet); });
    // The file dialog answers with the workbook path, so ImportQuestions runs without waiting for
    // a choice.
    platform::setFileDialogHandler([&](const platform::FileDialogCall&) { return workbookPath; });
    const double whole = medianMilliseconds(3, [&] { ImportQuestions(nullptr, &connection); });

    db::Query count(connection, "select count(*) from 试题");
    count.next();
    std::printf("question import of %d rows of 26 columns from one workbook (goal under 3 s),\n"
                "median of 3 runs each:\n",
                questions);
    // Timings come back in milliseconds and are divided by 1000 to print seconds.
    std::printf("  read the sheet          %8.2f s   (%lld rows read)\n", read / 1000,
                qlonglong(sheet.size()));
    std::printf("  convert and insert      %8.2f s\n", inserted / 1000);
    std::printf("  whole import (button)   %8.2f s\n", whole / 1000);
    std::printf("  questions stored after the 6 imports: %s\n", qPrintable(count.text(0)));
    return 0;
}
