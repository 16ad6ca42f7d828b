// Prints how long the Word export of a 100-question paper takes, from the editor's rows to the
// saved file (the dialog and the closing question answered at once).
#include "bench/BenchSupport.h"
#include "bench/Median.h"
#include "papers/PaperExport.h"
#include "platform/core/ShellOpen.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Times ExportPaperToWord on 100 generated rows, once without answers and once with them. The file
// dialog, message boxes and shell open are replaced by handlers that answer at once. The file
// dialog handler always returns the same target, so every export writes paper.doc in the temporary
// folder, and the printed size is the last run's file.
constexpr int kRuns = 15;

std::vector<PaperRow> hundredQuestions()
{
    const QStringList types{"单选题", "多选题", "判断题", "填空题", "简答题"};
    std::vector<PaperRow> rows;
    for (int question = 0; question < 100; ++question) {
        PaperRow row;
        // Types cycle by question % 5, which gives 20 questions of each of the five types.
        row.typeName = types.at(question % types.size());
        row.Content = QString("在电气设备上工作，保证安全的组织措施有工作票制度、工作许可制度、"
                              "工作监护制度和工作间断、转移和终结制度，第%1题")
                          .arg(question + 1);
        row.Answer = "AB";
        for (size_t option = 0; option < 4; ++option)
            row.options[option] =
                QString("选项%1：停电、验电、装设接地线、悬挂标示牌和装设遮栏").arg(option);
        row.Points = "2";
        row.QuestionId = QString::number(question);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString target = folder.filePath("paper.doc");
    platform::setFileDialogHandler([&](const platform::FileDialogCall&) { return target; });
    // Every message box, the closing question included, gets IDYES.
    platform::setMessageBoxHandler(
        [](const platform::MessageBoxCall&) { return int(platform::IDYES); });
    // The shell-open handler only returns true.
    platform::setShellOpenHandler([](const QString&) { return true; });
    const std::vector<PaperRow> rows = hundredQuestions();
    for (const bool withAnswers : {false, true}) {
        const double time = medianMilliseconds(kRuns, [&] {
            // Any result other than WordExportEnd::Saved prints a message, but the run's time is
            // still kept.
            if (ExportPaperToWord(nullptr, "电力安全工作规程考试试卷", rows, withAnswers) !=
                WordExportEnd::Saved)
                std::fprintf(stderr, "export failed\n");
        });
        std::printf("Word export of a 100-question paper%s (%lld bytes): %.2f ms\n",
                    withAnswers ? " with answers" : "",
                    static_cast<long long>(QFileInfo(target).size()), time);
    }
    return 0;
}
