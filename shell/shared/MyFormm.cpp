// Module window base: its definition and the dialog hand-over.
#include "shell/shared/MyFormm.h"

#include "ui_MyFormm.h"

#include <QTreeView>

// The generated Ui object is local: setupUi parents every child to this window, so the widgets
// outlive it but cannot be reached through it later.
TMyForm::TMyForm(QWidget* parent) : QWidget(parent)
{
    Ui::TMyForm definition;
    definition.setupUi(this);
}

TMyForm::~TMyForm() = default;

void TMyForm::HandOverTo(TMyForm& dialog) const
{
    // Overwrites the dialog's LoginContext base with the reduced context from forDialog().
    dialog.context() = context().forDialog();
}

void TMyForm::ApplyRowHeight(QAbstractItemView* list) const
{
    // list must not be null. Only a tree view also gets uniform row heights.
    list->setIconSize(ImageListHG);
    if (auto* tree = qobject_cast<QTreeView*>(list))
        tree->setUniformRowHeights(true);
}
