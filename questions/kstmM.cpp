// The speciality entries window.
#include "questions/kstmM.h"

#include "ui_kstmM.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/ChildEvents.h"
#include "platform/widgets/HandlerGuard.h"
#include "shared/rules/BookSources.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/WindowColours.h"

#include <QSignalBlocker>

namespace {

// The rows of `list` that are selected, first to last.
QList<int> selectedRows(const QListWidget* list)
{
    // Scanning every item in order gives the rows first to last, whatever order they were clicked
    // in.
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            rows << row;
    }
    return rows;
}

} // namespace

TkstmManager::TkstmManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TkstmManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    // Until the first click on their list the arrows show the default cursor.
    ui_->Image2->setCursors(Qt::ArrowCursor, Qt::ForbiddenCursor);
    ui_->Image1->setCursors(Qt::ArrowCursor, Qt::ForbiddenCursor);

    using Button = platform::PictureButton;
    platform::connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    platform::connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    // activated is sent only for a choice made by the user, not for a change made in code.
    platform::connectGuarded(ui_->ComboBox1, &QComboBox::activated, this,
                             [this] { ComboBox1Change(); });
    platform::connectGuarded(ui_->ComboBox2, &QComboBox::activated, this,
                             [this] { ComboBox2Change(); });
    platform::connectGuarded(ui_->ListBox1, &QListWidget::itemSelectionChanged, this,
                             [this] { ListBox1Click(); });
    platform::connectGuarded(ui_->ListBox2, &QListWidget::itemSelectionChanged, this,
                             [this] { ListBox2Click(); });
    platform::onResize(ui_->Panel1, this, [this] { FormResize(); });
    platform::onResize(ui_->Panel2, this, [this] { Panel2Resize(); });
    platform::onResize(ui_->Panel7, this, [this] { Panel7Resize(); });
}

TkstmManager::~TkstmManager() = default;

void TkstmManager::FormShow()
{
    // The layout is sized before the book combo is filled; FillBookCombo keeps BookIds in the same
    // order as the combo's entries.
    FormResize();
    ::FillBookCombo(Conn, ui_->ComboBox1, BookIds, &BookCount);
}

void TkstmManager::FormResize()
{
    // The two lists share the width beside the middle column.
    ui_->Panel6->setFixedWidth(std::max(0, (ui_->Panel1->width() - ui_->Panel7->width()) / 2));
    Panel2Resize();
}

void TkstmManager::ComboBox1Change()
{
    // A new book clears the assigned list and its keys before reloading the entries. With
    // AssignedIds empty, every entry of the book is offered on the left until a speciality is
    // chosen.
    BookComboChange(ui_->ComboBox1, [this](int position) {
        FillSpecialityCombo(position);
        {
            // The blocker keeps the clearing from running ListBox2Click.
            const QSignalBlocker blocker(ui_->ListBox2);
            ui_->ListBox2->clear();
        }
        AssignedIds.clear();
        LoadBookItems(BookIds.value(position));
    });
}

void TkstmManager::ComboBox2Change()
{
    const int position = ui_->ComboBox2->currentIndex();
    // Position -1 means no speciality is chosen, and nothing is loaded.
    if (position < 0)
        return;
    // The assigned entries are loaded first because the book list's filter reads AssignedIds; in
    // the other order the left list would be filtered against the old speciality.
    LoadAssignedItems(SpecialityIds.value(position));
    LoadBookItems(BookIds.value(ui_->ComboBox1->currentIndex()));
}

void TkstmManager::FillSpecialityCombo(int position)
{
    ::FillSpecialityCombo(Conn, BookIds.value(position), ui_->ComboBox2, SpecialityIds);
}

void TkstmManager::LoadBookItems(const QString& bookKey)
{
    ::LoadBookItems(Conn, bookKey, ui_->ListBox1, ItemIds,
                    {.offered = [this](const QString& key) { return IsEntryUnassigned(key); }});
}

bool TkstmManager::IsEntryUnassigned(const QString& entryKey) const
{
    // Only keys that have a row in ListBox2 are compared, up to the smaller of the two counts.
    const int assigned = ui_->ListBox2->count();
    for (int index = 0; index < assigned && index < AssignedIds.size(); ++index) {
        if (AssignedIds[index] == entryKey)
            return false;
    }
    return true;
}

void TkstmManager::LoadAssignedItems(const QString& specialityKey)
{
    if (!connected())
        return;
    QListWidget* list = ui_->ListBox2;
    // Clearing and refilling with signals blocked sends no selection change, so the arrows keep
    // their state until the next click.
    const QSignalBlocker blocker(list);
    list->clear();
    AssignedIds.clear();
    // Rows whose entry no longer exists are not listed.
    db::Query rows(*Conn,
                   QStringLiteral("select 考试条目.条目编号 as 条目编号, 书本内容.标题 as 标题 "
                                  "from 考试条目 inner join 书本内容 "
                                  "on 考试条目.条目编号 = 书本内容.ID "
                                  "where 考试条目.专业编号 = ? order by 标题 collate PINYIN"),
                   {specialityKey.toLongLong()});
    while (rows.next()) {
        list->addItem(rows.text(QStringLiteral("标题")));
        AssignedIds << rows.text(QStringLiteral("条目编号"));
    }
}

QString TkstmManager::GetEntryTitle(const QString& entryKey)
{
    return ::GetEntryTitle(Conn, entryKey);
}

QString TkstmManager::GetEntryContent(const QString& entryKey)
{
    return ::GetEntryContent(Conn, entryKey);
}

void TkstmManager::ListBox1Click()
{
    ui_->Image2->setCursors(Qt::PointingHandCursor, Qt::ForbiddenCursor);
    if (selectedRows(ui_->ListBox1).isEmpty()) {
        ui_->Image2->setEnabled(false);
        return;
    }
    // The content shown is that of the current item, the last one clicked, even when several rows
    // are selected.
    ui_->RichEdit1->setPlainText(GetEntryContent(ItemIds.value(ui_->ListBox1->currentRow())));
    // Assigning needs a chosen speciality as well as a selection.
    ui_->Image2->setEnabled(ui_->ComboBox2->currentIndex() >= 0);
}

void TkstmManager::ListBox2Click()
{
    ui_->Image1->setCursors(Qt::PointingHandCursor, Qt::ForbiddenCursor);
    if (selectedRows(ui_->ListBox2).isEmpty()) {
        ui_->Image1->setEnabled(false);
        return;
    }
    ui_->RichEdit1->setPlainText(GetEntryContent(AssignedIds.value(ui_->ListBox2->currentRow())));
    ui_->Image1->setEnabled(ui_->ComboBox2->currentIndex() >= 0);
}

QString TkstmManager::chosenSpeciality() const
{
    return SpecialityIds.value(ui_->ComboBox2->currentIndex());
}

void TkstmManager::reloadBothLists()
{
    LoadAssignedItems(chosenSpeciality());
    LoadBookItems(BookIds.value(ui_->ComboBox1->currentIndex()));
}

void TkstmManager::Image2Click()
{
    const QList<int> rows = selectedRows(ui_->ListBox1);
    const QString speciality = chosenSpeciality();
    // Without a chosen speciality there is nothing to assign to.
    if (!connected() || rows.isEmpty() || speciality.isEmpty())
        return;
    // Each selected entry gets its own insert; the reload then shows it on the right and leaves it
    // off the left.
    for (int row : rows)
        Conn->execute(QStringLiteral("insert into 考试条目 (专业编号, 条目编号) values (?, ?)"),
                      {speciality.toLongLong(), ItemIds.value(row)});
    reloadBothLists();
}

void TkstmManager::Image1Click()
{
    if (!connected())
        return;
    const QString speciality = chosenSpeciality();
    if (speciality.isEmpty())
        return;
    // The keys are read from AssignedIds before any reload, which happens once after all deletes.
    for (int row : selectedRows(ui_->ListBox2))
        Conn->execute(QStringLiteral("delete from 考试条目 where 专业编号 = ? and 条目编号 = ?"),
                      {speciality.toLongLong(), AssignedIds.value(row)});
    reloadBothLists();
}

void TkstmManager::Panel7Resize()
{
    // With Panel7 at 130 high and buttons 30 high, the gap is (130 - 60) / 3 = 23, so the buttons
    // stand at 23 and 76 with 24 below them.
    const int gap = (ui_->Panel7->height() - 2 * ui_->Image2->height()) / 3;
    ui_->Image2->move(ui_->Image2->x(), gap);
    ui_->Image1->move(ui_->Image1->x(), gap + ui_->Image2->height() + gap);
}

void TkstmManager::Panel2Resize()
{
    // The speciality label and combo stand above the assigned list.
    const int left = ui_->Panel6->width() + ui_->Panel7->width();
    ui_->Label4->move(left, ui_->Label4->y());
    ui_->ComboBox2->move(left + ui_->Label4->width(), ui_->ComboBox2->y());
}
