// The attachment dialog of the record editors.
#include "shared/widgets/AttachmentDialog.h"

#include "shared/widgets/Upload.h"

#include <memory>

void OpenAttachmentDialog(const TMyForm& opener, AttachmentList& attachments,
                          ::EditorMode editorMode)
{
    // The dialog is owned here and destroyed when the function returns.
    auto dialog = std::make_unique<TUploadFile>();
    opener.HandOverTo(*dialog);
    dialog->EditorMode = editorMode;
    dialog->Attachments = attachments;
    dialog->ShowModal();
    // The dialog's list is assigned back after ShowModal returns, whichever way the dialog was
    // closed.
    attachments = dialog->Attachments;
}
