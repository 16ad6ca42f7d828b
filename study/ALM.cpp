// The accident case list window on the shared paged list.
#include "study/ALM.h"

#include "ui_ALM.h"

#include "platform/widgets/HandlerGuard.h"
#include "shared/widgets/PagedList.h"
#include "study/EditAnLi.h"
#include "study/RecordList.h"

TALManager::TALManager(QWidget* parent) : TMyForm(parent), ui_(std::make_unique<Ui::TALManager>())
{
    ui_->setupUi(this);
    // The editor factory returns a new TEditAL with the mode set and the row key stored as CaseId;
    // the caller takes ownership of it.
    const recordlist::Kind kind{QStringLiteral("案例"), QStringLiteral("案例"), 200,
                                [](EditorMode mode, const QString& key) -> TMyForm* {
                                    auto* editor = new TEditAL;
                                    editor->EditorMode = mode;
                                    editor->CaseId = key;
                                    return editor;
                                }};
    // The list is built from Image9 and Image12 together with the two search edits.
    List_ = recordlist::create(*this, recordlist::controls(*this, ui_->Image9, ui_->Image12), kind,
                               ui_->Edit2, ui_->Edit3);
}

TALManager::~TALManager() = default;

void TALManager::FormShow()
{
    List_->ListFormShow();
}
