// The one design of the term list and the case list: a paged list of a table's rows by title and
// content, newest first, searched by both, with its editor for add, modify and view.
#pragma once

#include "shared/widgets/MyFormm.h"
#include "shared/widgets/PagedList.h"

#include <QString>
#include <functional>

class QLineEdit;
class TMyForm;

namespace recordlist {

struct Kind {
    QString table;      // 名词 or 案例
    QString thing;      // the editor captions: 添加<thing>, 修改<thing>, 查看<thing>
    int titleWidth = 0; // design width of the title column
    std::function<TMyForm*(EditorMode mode, const QString& key)> createEditor;
};

// The controls of a list window of this design, by their shared names; `search` is its search
// button and `toggle` its tick button.
PagedList::Controls controls(const QWidget& window, platform::PictureButton* search,
                             platform::PictureButton* toggle);

// The paged list of `form` on its controls, searching by the title box and the content box.
PagedList* create(TMyForm& form, const PagedList::Controls& controls, const Kind& kind,
                  QLineEdit* titleBox, QLineEdit* contentBox);

} // namespace recordlist
