// The glossary term list window on the shared paged list.
#include "study/MCJSM.h"

#include "ui_MCJSM.h"

#include "platform/widgets/HandlerGuard.h"
#include "shared/widgets/PagedList.h"
#include "study/EditMingCi.h"
#include "study/RecordList.h"

TMCJSManager::TMCJSManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TMCJSManager>())
{
    ui_->setupUi(this);
    // The kind names the 名词 table and supplies a factory for the editor that the list opens.
    const recordlist::Kind kind{QStringLiteral("名词"), QStringLiteral("名词"), 150,
                                [](EditorMode mode, const QString& key) -> TMyForm* {
                                    // Each call builds a new TEditMC and sets its mode and 名词 key
                                    // before returning it.
                                    auto* editor = new TEditMC;
                                    editor->EditorMode = mode;
                                    editor->TermId = key;
                                    return editor;
                                }};
    // The list gets its controls from Image9 and Image13 and the two edits Edit2 and Edit3.
    List_ = recordlist::create(*this, recordlist::controls(*this, ui_->Image9, ui_->Image13), kind,
                               ui_->Edit2, ui_->Edit3);
}

TMCJSManager::~TMCJSManager() = default;

void TMCJSManager::FormShow()
{
    // Showing the window passes straight on to the paged list.
    List_->ListFormShow();
}
