// The fill-in-the-blank editor (type 4): for now an empty window that the question list
// opens modally with the mode, the type and the question's key.
#pragma once

#include "shell/shared/MyFormm.h"

class TEditTKT : public TMyForm {
    Q_OBJECT
public:
    explicit TEditTKT(QWidget* parent = nullptr) : TMyForm(parent) { resize(560, 420); }

    QString QuestionId; // the 试题 ID modified or shown; empty for an add
    ::EditorMode EditorMode = ::EditorMode::Add;
    int QuestionType = 0; // the type of the list it was opened from
};
