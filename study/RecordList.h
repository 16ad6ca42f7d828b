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

// The controls of a list window of this design; `toggle` is its tick button.
template <class WindowUi>
PagedList::Controls controls(const WindowUi& ui, platform::PictureButton* toggle)
{
    PagedList::Controls controls = PagedList::commonControls(ui);
    controls.nextButton = ui.Image5;
    controls.lastButton = ui.Image6;
    controls.addButton = ui.Image1;
    controls.modifyButton = ui.Image10;
    controls.deleteButton = ui.Image2;
    controls.searchButton = ui.Image9;
    controls.checkToggle = toggle;
    controls.captions = {ui.COL1, ui.COL2};
    controls.leftMargin = ui.pabell;
    controls.rightMargin = ui.Panelr;
    return controls;
}

// The paged list of `form` on its controls, searching by the title box and the content box.
PagedList* create(TMyForm& form, const PagedList::Controls& controls, const Kind& kind,
                  QLineEdit* titleBox, QLineEdit* contentBox);

} // namespace recordlist
