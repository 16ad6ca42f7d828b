// The source chooser dialog.
#include "questions/GuanlianTMM.h"

#include "ui_GuanlianTMM.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "shared/rules/BookSources.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/WindowColours.h"

TGuanlianTM::TGuanlianTM(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TGuanlianTM>())
{
    ui_->setupUi(this);
    // With the custom hint and only title, system-menu and close hints, the dialog shows a close
    // button and no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    fillBackground(this, WindowColour::White);

    using Button = platform::PictureButton;
    // Each signal runs its handler through connectGuarded.
    platform::connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    platform::connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    platform::connectGuarded(ui_->ComboBox1, &QComboBox::activated, this,
                             [this] { ComboBox1Change(); });
    platform::connectGuarded(ui_->ListBox1, &QListWidget::itemSelectionChanged, this,
                             [this] { ListBox1Click(); });
}

TGuanlianTM::~TGuanlianTM() = default;

void TGuanlianTM::FormShow()
{
    // Without a connection the combo and the list stay empty.
    if (!connected())
        return;
    // FillBookCombo fills the combo and BookIds, sets BookCount and preselects the book whose key
    // is BookId. A negative result means no book was chosen, so no entries are loaded.
    const int chosen =
        FillBookCombo(Conn, ui_->ComboBox1, BookIds, &BookCount, {.chosenKey = BookId});
    if (chosen >= 0)
        LoadBookItems(BookId);
}

void TGuanlianTM::ComboBox1Change()
{
    // The combo's position is mapped through BookIds to a book key; a position outside the list
    // gives an empty key.
    BookComboChange(ui_->ComboBox1,
                    [this](int position) { LoadBookItems(BookIds.value(position)); });
}

void TGuanlianTM::LoadBookItems(const QString& bookKey)
{
    // A database error stops the loading part-way.
    try {
        ::LoadBookItems(Conn, bookKey, ui_->ListBox1, ItemIds,
                        {.selected = [this](const QString& key) { return IsEntryChosen(key); }});
    } catch (const db::Error&) {
        // The list keeps the entries read before the error.
    }
}

bool TGuanlianTM::IsEntryChosen(const QString& key) const
{
    return EntryIds.contains(key);
}

void TGuanlianTM::ListBox1Click()
{
    // When the selection is cleared nothing is read, and the text box keeps what it showed before.
    if (ui_->ListBox1->selectedItems().isEmpty())
        return;
    // The current row is used as an index into ItemIds, which runs parallel to the list rows.
    ui_->RichEdit1->setPlainText(GetEntryContent(ItemIds.value(ui_->ListBox1->currentRow())));
}

QString TGuanlianTM::GetEntryContent(const QString& key)
{
    return ::GetEntryContent(Conn, key);
}

void TGuanlianTM::Image1Click()
{
    // In view mode OK changes nothing and closes like cancel.
    if (EditorMode != ::EditorMode::View) {
        QStringList chosen;
        // Selected entries are collected in list order, which is the order EntryIds keeps.
        for (int row = 0; row < ui_->ListBox1->count(); ++row) {
            if (ui_->ListBox1->item(row)->isSelected())
                chosen << ItemIds.value(row);
        }
        EntryIds = chosen;
        // With no book chosen the list is empty: no book and no entries go back.
        BookId = BookIds.value(ui_->ComboBox1->currentIndex());
    }
    // Closing ends the opener's modal wait; the opener then reads BookId and EntryIds.
    close();
}

void TGuanlianTM::Image2Click()
{
    // Cancel leaves BookId and EntryIds as the opener gave them.
    close();
}
