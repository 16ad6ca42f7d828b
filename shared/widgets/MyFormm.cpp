// Module window base: its definition, the show ritual and the dialog hand-over.
#include "shared/widgets/MyFormm.h"

#include "ui_MyFormm.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ModalWindow.h"
#include "shared/widgets/ShellTexts.h"
#include "shared/widgets/WindowColours.h"

#include <QShowEvent>
#include <QTreeView>

TMyForm::TMyForm(QWidget* parent) : QWidget(parent)
{
    Ui::TMyForm definition;
    definition.setupUi(this);
    // White unless the window's own definition gives another colour; without its own fill a
    // window shows the colour of the panel it is placed in.
    fillBackground(this, WindowColour::White);
}

TMyForm::~TMyForm() = default;

void TMyForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        platform::guarded(this, [this] { FormShow(); });
}

void TMyForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    platform::guarded(this, [this] { FormResize(); });
}

void TMyForm::ShowModal()
{
    platform::showModal(this);
}

bool TMyForm::connected() const
{
    return Conn && Conn->isOpen();
}

int TMyForm::systemMessage(const QString& text, unsigned flags)
{
    return ::systemMessage(this, text, flags);
}

void TMyForm::HandOverTo(TMyForm& dialog) const
{
    dialog.context() = context().forDialog();
}

void TMyForm::ApplyRowHeight(QAbstractItemView* list) const
{
    list->setIconSize(ImageListHG);
    if (auto* tree = qobject_cast<QTreeView*>(list))
        tree->setUniformRowHeights(true);
}
