// The message a record editor shows after its save: the operation word followed by "数据成功！"
// or "数据失败！". Shared by the editors of every subsystem.
#pragma once

#include <QString>

class QWidget;

// The operation word of a save: "添加" for an add, "修改" for a modify.
QString saveOperation(bool adding);

// `written` is the number of rows the save changed. None: operation + "数据失败！" with the error
// icon, and the editor stays open. Otherwise operation + "数据成功！" with the information icon,
// and the editor closes. Caption "系统提示" either way.
void reportSave(QWidget* editor, const QString& operation, int written);
