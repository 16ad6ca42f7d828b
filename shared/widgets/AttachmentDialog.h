// The attachment dialog of a record editor, opened on the editor's list of attachments.
#pragma once

#include "shared/rules/AttachmentStore.h"
#include "shared/widgets/MyFormm.h"

// Opens TUploadFile modally on a copy of `attachments`, handing it the opener's context and
// `editorMode`, and takes the list it hands back (the new list after OK outside view mode, the
// same list otherwise). Nothing is written to the database.
void OpenAttachmentDialog(const TMyForm& opener, AttachmentList& attachments,
                          ::EditorMode editorMode);
