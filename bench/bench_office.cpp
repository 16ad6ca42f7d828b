// Prints how long the office writers take: an RTF document of 100 questions' worth of text built,
// written and saved, and a workbook of 10,000 rows of ten text cells saved.
#include "bench/Median.h"
#include "platform/core/office/Document.h"
#include "platform/core/office/WorkbookWriter.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Times two office writers without a database or application object. One is an office::Document
// filled by writeQuestions and saved as paper.doc; the other is a WorkbookWriter given 100,000
// cells and saved as tmp.xlsx, both in a temporary folder. A failed save prints to stderr, but
// that run's time still counts.
constexpr int kRuns = 15;

void writeQuestions(office::Document& document)
{
    document.setPageSize(1200, 850);
    document.setTextColumns(2);
    document.setFontName("黑体");
    document.setFontSize(20);
    document.setBold(true);
    document.setAlignment(office::Alignment::Centred);
    document.typeText("电力安全工作规程考试试卷");
    document.typeParagraph();
    document.typeParagraph();
    document.setFontSize(12);
    document.setAlignment(office::Alignment::Left);
    for (int question = 1; question <= 100; ++question) {
        // Questions 1, 21, 41, 61 and 81 each open a bold section heading, five in all, and every
        // heading has the same text.
        if (question % 20 == 1) {
            document.setBold(true);
            document.typeParagraph();
            document.typeText("一、单选题  共20题，共40分");
            document.setBold(false);
        }
        document.typeParagraph();
        QString text = QString::number(question) +
                       ",在电气设备上工作，保证安全的组织措施有工作票制度、工作许可制度、"
                       "工作监护制度和工作间断、转移和终结制度(   )  [2分]\r\n";
        for (const char letter : {'A', 'B', 'C', 'D'})
            text += QString("    %1 选项文字，停电、验电、装设接地线、悬挂标示牌和装设遮栏\r\n")
                        .arg(QChar(letter));
        text += "    答：";
        document.typeText(text);
        // Six empty paragraphs follow each question.
        for (int end = 0; end < 6; ++end)
            document.typeParagraph();
    }
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const QString documentPath = folder.filePath("paper.doc");
    const double documentTime = medianMilliseconds(kRuns, [&] {
        // Each run builds a new Document and saves over the same path, so the size read below is
        // the last run's file.
        office::Document document;
        writeQuestions(document);
        if (!document.save(documentPath))
            std::fprintf(stderr, "document save failed\n");
    });
    const qint64 size = QFileInfo(documentPath).size();
    std::printf("RTF document of 100 questions (%lld bytes), built and saved: %.2f ms\n",
                static_cast<long long>(size), documentTime);

    const QString workbookPath = folder.filePath("tmp.xlsx");
    // This uses five runs rather than kRuns. Rows 2 to 10001 make 10,000 rows, row 1 is left
    // empty, and 'A' + column gives columns A to J.
    const double workbookTime = medianMilliseconds(5, [&] {
        auto writer = office::WorkbookWriter::start();
        for (int row = 2; row <= 10001; ++row) {
            for (int column = 0; column < 10; ++column)
                writer->setCell(QChar('A' + column) + QString::number(row),
                                QString("第%1行第%2列").arg(row).arg(column));
        }
        if (!writer->save(workbookPath))
            std::fprintf(stderr, "workbook save failed\n");
    });
    std::printf("Workbook of 10,000 rows of 10 text cells, collected and saved: %.2f ms\n",
                workbookTime);
    return 0;
}
