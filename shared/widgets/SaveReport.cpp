// A record editor's save message and the editor closing after a success.
#include "shared/widgets/SaveReport.h"

#include "platform/widgets/MessageBox.h"
#include "shared/widgets/ShellTexts.h"

#include <QWidget>

QString saveOperation(bool adding)
{
    return adding ? QStringLiteral("添加") : QStringLiteral("修改");
}

void reportSave(QWidget* editor, const QString& operation, int written)
{
    // A zero or negative count is a failure; the editor stays open so its inputs can be corrected.
    if (written <= 0) {
        systemMessage(editor, operation + QStringLiteral("数据失败！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    systemMessage(editor, operation + QStringLiteral("数据成功！"),
                  platform::MB_OK | platform::MB_ICONINFORMATION);
    // The editor closes only after the message box has returned.
    editor->close();
}
