// The Word export frame.
#include "shared/widgets/WordExport.h"

#include "platform/core/ShellOpen.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WaitCursor.h"

#include <QFileInfo>

namespace {

const QString kWarningCaption = QStringLiteral("警告");

} // namespace

QString wordTargetPath(const QString& chosen)
{
    const QString extension = QStringLiteral(".doc");
    // The extension check keeps case. "paper" becomes "paper.doc", while "paper.doc" is left as it
    // is.
    return chosen.endsWith(extension, Qt::CaseSensitive) ? chosen : chosen + extension;
}

void beginWordDocument(office::Document& document, const QString& title, const QString& headerLine)
{
    document.setPageSize(1200, 850);
    document.setTextColumns(2);
    document.setFontName(QStringLiteral("黑体"));
    document.setFontSize(20);
    document.setBold(true);
    document.setAlignment(office::Alignment::Centred);
    document.typeText(title);
    document.typeParagraph();
    document.typeParagraph();
    document.setFontSize(12);
    document.setBold(true);
    document.setAlignment(office::Alignment::Left);
    document.typeText(headerLine);
    document.typeParagraph();
}

WordExportEnd exportWordDocument(const WordExportJob& job)
{
    // A fixed path skips the dialog and the overwrite question entirely.
    const bool fixedTarget = !job.fixedPath.isEmpty();
    QString path = job.fixedPath;
    if (!fixedTarget) {
        const QString chosen = platform::getSaveFileName(job.owner, job.dialogTitle,
                                                         job.baseName + QStringLiteral(".doc"),
                                                         QStringLiteral("*.doc (*.doc)"), false);
        // An empty name from the dialog means the user cancelled, and nothing is written.
        if (chosen.isEmpty())
            return WordExportEnd::Cancelled;
        path = wordTargetPath(chosen);
        // The question is asked only for a path that already exists. Any answer other than yes
        // stops before the document is built.
        if (QFileInfo::exists(path) &&
            platform::messageBox(nullptr, QStringLiteral("文档已经存在，是否覆盖？"),
                                 kWarningCaption,
                                 platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
            return WordExportEnd::OverwriteRefused;
    }

    // The wait cursor and the document are both scoped. They end before any message or open, so
    // the cursor is normal when the user is asked.
    bool saved = false;
    {
        const platform::WaitCursor hourglass;
        office::Document document;
        beginWordDocument(document, job.title, job.headerLine);
        // An empty writeContent is skipped, and the document then holds only the title and the
        // header line.
        if (job.writeContent)
            job.writeContent(document);
        saved = document.save(path);
    }
    if (!saved) {
        platform::messageBox(job.owner,
                             QStringLiteral("文件") + path + QStringLiteral("保存失败！"),
                             kWarningCaption, platform::MB_OK | platform::MB_ICONWARNING);
        return WordExportEnd::SaveFailed;
    }
    // A fixed target is opened without asking. Either way the result is Saved, whether or not the
    // file is opened.
    if (fixedTarget ||
        platform::messageBox(job.owner, QStringLiteral("试卷导出成功，是否打开已导出的试卷？"),
                             QStringLiteral("导出试卷"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES)
        platform::openWithShell(path);
    return WordExportEnd::Saved;
}
