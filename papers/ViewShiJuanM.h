// The paper preview, opened by the paper editor; until it is built it shows an empty window.
#pragma once

#include "shell/shared/MyFormm.h"

class TViewShiJuan : public TMyForm {
    Q_OBJECT
public:
    explicit TViewShiJuan(QWidget* parent = nullptr) : TMyForm(parent)
    {
        setWindowTitle(QStringLiteral("预览试卷"));
        setWindowFlags(Qt::Dialog);
        resize(600, 400);
    }
};
