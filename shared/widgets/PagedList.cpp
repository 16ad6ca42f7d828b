// The paged list routines shared by every list window.
#include "shared/widgets/PagedList.h"

#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/ItemViews.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Style.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/rules/Permissions.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/ShellTexts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Tolerates a null button, since any control the window lacks stays null.
void setEnabledIf(QWidget* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

// findChild searches all descendants by object name and returns null when none matches.
template <class Control> Control* child(const QWidget& window, const char* name)
{
    return window.findChild<Control*>(QLatin1String(name));
}

} // namespace

PagedList::Condition PagedList::contains(const QString& column, const QString& text)
{
    Condition like{column + QStringLiteral(" like ?"),
                   {QLatin1Char('%') + text + QLatin1Char('%')}};
    // Without wildcards and ASCII letters, which like folds, a row matches only where the text
    // occurs as it is: that plain search goes first and spares like the rows it rejects.
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar character) {
        return character == QLatin1Char('%') || character == QLatin1Char('_') ||
               (character.unicode() < 128 && character.isLetter());
    });
    if (!plain)
        return like;
    return {QStringLiteral("(CONTAINS_TEXT(") + column + QStringLiteral(", ?) and ") + like.sql +
                QLatin1Char(')'),
            {text, like.values.first()}};
}

// Filters through a subquery on the person table's name, with one value. Unlike contains, it has
// no plain-text branch.
PagedList::Condition PagedList::personNameContains(const QString& column, const QString& text)
{
    return {column + QStringLiteral(" in (select 人员编号 from 人员 where 姓名 like ?)"),
            {QLatin1Char('%') + text + QLatin1Char('%')}};
}

PagedList::Condition PagedList::equals(const QString& column, const QVariant& value)
{
    return {column + QStringLiteral(" = ?"), {value}};
}

// Controls are found by fixed object names. Any control the window does not have stays null, and
// the code above and below checks for that. searchButton is not looked up here.
PagedList::Controls PagedList::namedControls(const QWidget& window, Named named)
{
    using Button = platform::PictureButton;
    Controls controls;
    controls.list = child<QTreeWidget>(window, "ListView1");
    controls.pageLabel = child<QLabel>(window, "Label1");
    controls.pageBox = child<QLineEdit>(window, "Edit1");
    controls.goButton = child<Button>(window, "Image7");
    controls.firstButton = child<Button>(window, "Image3");
    controls.previousButton = child<Button>(window, "Image4");
    controls.nextButton = child<Button>(window, "Image5");
    controls.lastButton = child<Button>(window, "Image6");
    // Captions are taken as COL1, COL2, … in order, up to the first number that has no label, so a
    // gap ends the list.
    while (auto* caption = window.findChild<QLabel*>(QStringLiteral("COL") +
                                                     QString::number(controls.captions.size() + 1)))
        controls.captions << caption;
    if (named.editButtons) {
        controls.addButton = child<Button>(window, "Image1");
        controls.modifyButton = child<Button>(window, "Image10");
        controls.deleteButton = child<Button>(window, "Image2");
        controls.checkToggle = child<Button>(window, "Image13");
    }
    if (named.sideMargins) {
        controls.leftMargin = child<QWidget>(window, "pabell");
        controls.rightMargin = child<QWidget>(window, "Panelr");
    }
    return controls;
}

// Parented to the form, so this object and its timer are deleted along with the window.
PagedList::PagedList(TMyForm& form, const Controls& controls, Setup setup)
    : QObject(&form), form_(form), controls_(controls), setup_(std::move(setup)),
      timer_(new QTimer(&form))
{
    timer_->setObjectName(QStringLiteral("Timer1"));
    // A single 100 ms shot, started from ListFormShow, repeats the layout step once more after the
    // window is first shown.
    timer_->setSingleShot(true);
    timer_->setInterval(100);

    QTreeWidget* list = controls_.list;
    platform::applySkin(list, setup_.skin);
    listlook::prepareList(list, form_);
    if (!setup_.columnWidths.isEmpty()) {
        // The given widths also set the column count, so the caller's widths must cover every
        // column, including the check column.
        list->setColumnCount(int(setup_.columnWidths.size()));
        for (int column = 0; column < setup_.columnWidths.size(); ++column)
            list->setColumnWidth(column, setup_.columnWidths[column]);
    }
    if (controls_.deleteButton)
        controls_.deleteButton->setCursors(Qt::PointingHandCursor, setup_.deleteIdleCursor);
    if (controls_.modifyButton)
        controls_.modifyButton->setCursors(Qt::PointingHandCursor, setup_.actionIdleCursor);

    // Handlers live as long as this object and show an escaping error in the window.
    const auto handle = [this](auto* sender, auto signal, auto handler) {
        // A control that is missing gets no handler.
        if (sender)
            connect(sender, signal, this,
                    [this, handler](auto&&...) { platform::guarded(&form_, handler); });
    };
    using Button = platform::PictureButton;
    handle(controls_.firstButton, &Button::clicked, [this] { PageButtonClick(paging::FirstPage); });
    handle(controls_.previousButton, &Button::clicked,
           [this] { PageButtonClick(paging::PreviousPage); });
    handle(controls_.nextButton, &Button::clicked, [this] { PageButtonClick(paging::NextPage); });
    handle(controls_.lastButton, &Button::clicked, [this] { PageButtonClick(paging::LastPage); });
    handle(controls_.goButton, &Button::clicked, [this] { GoToPageClick(); });
    handle(controls_.searchButton, &Button::clicked, [this] { SearchClick(); });
    handle(controls_.deleteButton, &Button::clicked, [this] { DeleteCheckedClick(); });
    handle(controls_.addButton, &Button::clicked, [this] { OpenEditor(EditorMode::Add); });
    handle(controls_.modifyButton, &Button::clicked, [this] { OpenEditor(EditorMode::Modify); });
    handle(controls_.checkToggle, &Button::clicked, [this] { ToggleChecksClick(); });
    handle(list, &QTreeWidget::itemDoubleClicked, [this] { OpenEditor(EditorMode::View); });
    // The user's selection and checks; fills run with the list's signals blocked.
    handle(list, &QTreeWidget::itemSelectionChanged, [this] { ListView1Click(); });
    // Connected directly, because only changes in column 0, where the check boxes are, should
    // refresh the buttons.
    connect(list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0)
            platform::guarded(&form_, [this] { ListView1Click(); });
    });
    handle(timer_, &QTimer::timeout, [this] { Timer1Timer(); });

    if (controls_.pageBox) {
        platform::allowDigitsOnly(controls_.pageBox);
        // The filter catches Enter in the page box. The form's own filter, installed next, catches
        // its resizes.
        controls_.pageBox->installEventFilter(this);
    }
    form_.installEventFilter(this);
}

bool PagedList::isAdministrator() const
{
    return permissions::isSystemAdministrator(form_.RoleNames);
}

QString PagedList::keyOf(const QTreeWidgetItem* item)
{
    return nodeData(item).Id;
}

void PagedList::ListFormShow()
{
    // The check boxes and the row height were set up with the list.
    if (controls_.leftMargin && controls_.rightMargin) {
        // Each side takes half the spare width, but never less than 80. Example: form 1000 and
        // list 700 give 150, while form 800 and list 700 give 80.
        const int margin = std::max(80, (form_.width() - controls_.list->width()) / 2);
        controls_.leftMargin->setFixedWidth(margin);
        controls_.rightMargin->setFixedWidth(margin);
    }
    // The own-records query is used only when the setup has an ownership test and the user is not
    // a system administrator.
    const ListQuery& shown =
        setup_.isOwnRecord && !isAdministrator() ? setup_.ownList : setup_.defaultList;
    form_.ListSql = shown.sql;
    form_.ListParams = shown.params;
    if (setup_.loadOnShow)
        LoadPage(paging::FirstPage, form_.ListSql, form_.ListParams);
    if (setup_.prepareOnShow)
        setup_.prepareOnShow();
    // Lays out once now, and once more when the timer fires.
    FormResize();
    timer_->start();
}

void PagedList::LoadPage(int mode, const QString& sql, const QVariantList& params)
{
    // With no connection or a blank query, the list and counters are left as they were.
    if (!form_.connected() || sql.trimmed().isEmpty())
        return;
    QTreeWidget* list = controls_.list;
    {
        const QSignalBlocker blocker(list);
        // The list is cleared before querying, so a failed or empty read leaves it empty.
        list->clear();
    }

    db::Connection& connection = *form_.Conn;
    QStringList keys;
    // Owned here until the list takes them: a loud failure drops the ones made.
    std::vector<std::unique_ptr<QTreeWidgetItem>> items;
    bool complete = false;
    try {
        // The count and the page see the same rows.
        const db::ReadTransaction reading(connection);
        paging::CountedRows listed{0, sql, params};
        // The table search's own count is used only when the query is exactly the last stored
        // search with the same values. That count may also hand back the SQL and values used for
        // the page.
        if (search_ && sql == search_->sql() && params == search_->values) {
            listed = paging::countTableSearch(connection, *search_);
        } else {
            db::Query count(connection, paging::countStatement(sql), params);
            listed.total = count.next() ? count.text(0).toInt() : 0;
        }
        form_.RecordTotal = listed.total;
        // With no rows, the label shows the empty text and the buttons update. The function
        // returns before any page query runs.
        if (form_.RecordTotal <= 0) {
            controls_.pageLabel->setText(paging::emptyPageLabel());
            if (setup_.keysInPageKeys) {
                form_.PageKeys.clear();
                form_.PageKeyCount = 0;
            }
            UpdatePageButtons();
            return;
        }

        const int pageRows = paging::rowsPerPage(form_.PageRows);
        form_.PageIndex = paging::pageAfterMove(mode, form_.PageIndex, form_.RecordTotal, pageRows);
        const int rows = paging::rowsOnPage(form_.PageIndex, form_.RecordTotal, pageRows);

        QVariantList pageParams = listed.params;
        // The values follow the order of the "limit ? offset ?" marks. The offset is computed in
        // 64 bits, so page 2 at 20 rows gives limit rows, offset 40.
        pageParams << rows << qint64(form_.PageIndex) * pageRows;
        db::Query page(connection, listed.sql + QStringLiteral(" limit ? offset ?"), pageParams);
        while (page.next()) {
            QStringList texts = setup_.cells ? setup_.cells(page) : QStringList();
            if (!setup_.cells) {
                for (const QString& column : setup_.columns)
                    texts << page.text(column);
            }
            // An empty text in front fills column 0, where the check box sits, so the data starts
            // in column 1.
            if (setup_.checkColumn)
                texts.prepend(QString());
            auto item = std::make_unique<QTreeWidgetItem>(texts);
            platform::setTickable(item.get(), setup_.checkColumn);
            const QString key = page.text(setup_.keyColumn);
            setNodeData(item.get(), key);
            if (setup_.rowData)
                setup_.rowData(*item, page);
            keys << key;
            items.push_back(std::move(item));
        }
        complete = true;
    } catch (const db::Error&) {
        // A quiet read keeps the rows read before the error. Otherwise the rethrow frees the items
        // made so far, because the unique_ptrs own them.
        if (!setup_.quietReads)
            throw;
    }

    QList<QTreeWidgetItem*> pageItems;
    pageItems.reserve(qsizetype(items.size()));
    // Ownership passes to the list here, once addTopLevelItems takes the items.
    for (auto& item : items)
        pageItems << item.release();
    {
        const QSignalBlocker blocker(list);
        list->addTopLevelItems(pageItems);
    }
    if (setup_.keysInPageKeys) {
        form_.PageKeys = keys;
        form_.PageKeyCount = int(keys.size());
    }
    // After a quiet error, the rows and keys are shown, but the page label and buttons keep their
    // earlier state.
    if (!complete)
        return;
    controls_.pageLabel->setText(
        paging::pageLabel(form_.RecordTotal, paging::rowsPerPage(form_.PageRows), form_.PageIndex));
    UpdatePageButtons();
}

void PagedList::UpdatePageButtons()
{
    const auto states =
        paging::pageButtonStates(form_.PageIndex, form_.RecordTotal, form_.PageRows);
    setEnabledIf(controls_.firstButton, states.backward);
    setEnabledIf(controls_.previousButton, states.backward);
    setEnabledIf(controls_.nextButton, states.forward);
    setEnabledIf(controls_.lastButton, states.forward);

    switch (setup_.buttons) {
    // Any checked row enables delete and skips relayout. With none checked, delete is disabled and
    // the code falls through to relayout.
    case Buttons::DeleteByChecks:
        if (listlook::anyChecked(controls_.list)) {
            setEnabledIf(controls_.deleteButton, true);
            return;
        }
        setEnabledIf(controls_.deleteButton, false);
        [[fallthrough]];
    case Buttons::RelayoutAlways:
        // A setup without a resize style still relayouts here, treating column 0 as the check
        // column.
        relayout(setup_.resize == Resize::None ? Resize::CheckColumn : setup_.resize);
        break;
    case Buttons::PageButtonsOnly:
        break;
    }
}

void PagedList::relayout(Resize resize)
{
    if (resize == Resize::None)
        return;
    listlook::rescaleColumns(controls_.list, controls_.captions,
                             resize == Resize::CheckColumn ? listlook::ColumnLayout::CheckColumn
                                                           : listlook::ColumnLayout::AllColumns);
}

void PagedList::PageButtonClick(int mode)
{
    LoadPage(mode, form_.ListSql, form_.ListParams);
}

void PagedList::GoToPageClick()
{
    const paging::GoTo goTo =
        paging::goToPage(controls_.pageBox->text(), form_.RecordTotal, form_.PageRows);
    // Nothing and Refused leave the page as it was. A refused number brings up the error box
    // instead.
    switch (goTo.outcome) {
    case paging::GoTo::Nothing:
        return;
    case paging::GoTo::Refused:
        systemMessage(&form_, QStringLiteral("输入的页码不对，请再次输入！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    case paging::GoTo::Accepted:
        if (setup_.goToResetsList) {
            form_.ListSql = setup_.defaultList.sql;
            form_.ListParams = setup_.defaultList.params;
        }
        // The index is set before the KeepPage load, which starts from PageIndex.
        form_.PageIndex = goTo.pageIndex;
        LoadPage(paging::KeepPage, form_.ListSql, form_.ListParams);
        return;
    }
}

void PagedList::SearchClick()
{
    const QList<Condition> conditions =
        setup_.searchConditions ? setup_.searchConditions() : QList<Condition>();
    paging::TableSearch search{setup_.searchSelect, setup_.table, {}, {}, setup_.searchOrder};
    QStringList parts;
    for (const Condition& condition : conditions) {
        parts << condition.sql;
        // Each condition's values go in the order of its ? marks, so the joined conditions and
        // values stay in line.
        search.values << condition.values;
    }
    search.conditions = parts.join(QStringLiteral(" and "));
    // Only a stored search lets LoadPage use the table-search count. Without searchOneTable,
    // search_ stays as it was.
    if (setup_.searchOneTable)
        search_ = search;
    form_.ListSql = search.sql();
    form_.ListParams = search.values;
    // A new search starts again at the first page.
    form_.PageIndex = 0;
    LoadPage(paging::KeepPage, form_.ListSql, form_.ListParams);
}

QStringList PagedList::keysWhere(const std::function<bool(const QTreeWidgetItem*)>& test) const
{
    QStringList keys;
    // Keys come in row order from top-level items only.
    for (int row = 0; row < controls_.list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = controls_.list->topLevelItem(row);
        if (test(item))
            keys << keyOf(item);
    }
    return keys;
}

void PagedList::DeleteCheckedClick()
{
    if (platform::messageBox(&form_, QStringLiteral("是否删除指定的数据？"),
                             QStringLiteral("删除数据"),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // Without an ownership test, or for an administrator, every checked row is deleted. Otherwise
    // checked rows that fail isOwnRecord are skipped silently.
    const bool everyRow = !setup_.isOwnRecord || isAdministrator();
    const QStringList keys =
        keysWhere([](const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; });
    for (const QString& key : keys) {
        if (everyRow || setup_.isOwnRecord(key))
            DeleteRecord(key);
    }
    // Each delete's result is ignored. The list reloads from the first page whatever happened.
    LoadPage(paging::FirstPage, form_.ListSql, form_.ListParams);
}

bool PagedList::DeleteRecord(const QString& key)
{
    if (!form_.connected())
        return false;
    // A custom delete replaces the default statement entirely, including its error handling.
    if (setup_.deleteRecord)
        return setup_.deleteRecord(key);
    try {
        // Returns true only when at least one row went. A database error returns false.
        return form_.Conn->execute(QStringLiteral("delete from ") + setup_.table +
                                       QStringLiteral(" where ") + setup_.keyColumn +
                                       QStringLiteral(" = ?"),
                                   {key}) > 0;
    } catch (const db::Error&) {
        return false;
    }
}

void PagedList::OpenEditor(EditorMode mode)
{
    if (!setup_.createEditor)
        return;
    if (mode == EditorMode::Add) {
        // Add opens exactly one editor, with an empty key, whatever the selection.
        openEditorFor(EditorMode::Add, QString());
        return;
    }
    // The keys are taken before the first editor, whose reload replaces the rows.
    const bool everyRow = mode == EditorMode::View || !setup_.isOwnRecord || isAdministrator();
    const QStringList keys =
        keysWhere([](const QTreeWidgetItem* item) { return item->isSelected(); });
    // One modal editor is opened after another, one for each allowed key in row order.
    for (const QString& key : keys) {
        if (everyRow || setup_.isOwnRecord(key))
            openEditorFor(mode, key);
    }
}

void PagedList::openEditorFor(EditorMode mode, const QString& key)
{
    // Indexed by the EditorMode value, 1 to 3, so index 0 is an unused blank.
    static const QString verbs[] = {
        {}, QStringLiteral("添加"), QStringLiteral("修改"), QStringLiteral("查看")};
    std::unique_ptr<TMyForm> editor(setup_.createEditor(mode, key));
    // A factory that returns null skips the editor and the reload that would follow it.
    if (!editor)
        return;
    form_.HandOverTo(*editor);
    const QString caption = verbs[int(mode)] + setup_.thing;
    editor->setWindowTitle(caption);
    // An editor without a Label2 still gets its window title.
    if (auto* title = editor->findChild<QLabel*>(QStringLiteral("Label2")))
        title->setText(caption);
    editor->ShowModal();
    // The editor is destroyed before the list reloads.
    editor.reset();

    const bool reset = (mode == EditorMode::Add && setup_.editorResetsList.add) ||
                       (mode == EditorMode::Modify && setup_.editorResetsList.modify) ||
                       (mode == EditorMode::View && setup_.editorResetsList.view);
    if (reset) {
        form_.ListSql = setup_.defaultList.sql;
        form_.ListParams = setup_.defaultList.params;
    }
    // An afterEditor that returns false stops the reload, so the rows stay as they were.
    if (setup_.afterEditor && !setup_.afterEditor(mode))
        return;
    LoadPage(paging::KeepPage, form_.ListSql, form_.ListParams);
}

void PagedList::ListView1Click()
{
    // Modify is enabled only while some row is selected.
    setEnabledIf(controls_.modifyButton, !controls_.list->selectedItems().isEmpty());
    UpdatePageButtons();
}

void PagedList::ToggleChecksClick()
{
    {
        // Blocked, so toggling each row does not fire itemChanged, which would call ListView1Click
        // once per row. The buttons update once after the loop instead.
        const QSignalBlocker blocker(controls_.list);
        listlook::toggleChecks(controls_.list);
    }
    UpdatePageButtons();
}

void PagedList::FormResize()
{
    // Without a resize style, a resize only refreshes the buttons, and rescaling happens through
    // UpdatePageButtons.
    if (setup_.resize == Resize::None)
        UpdatePageButtons();
    else
        relayout(setup_.resize);
}

void PagedList::Timer1Timer()
{
    // timerUpdatesButtons picks the full button update instead of the resize step.
    if (setup_.timerUpdatesButtons)
        UpdatePageButtons();
    else
        FormResize();
    timer_->stop();
}

bool PagedList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &form_ && event->type() == QEvent::Resize) {
        platform::guarded(&form_, [this] { FormResize(); });
    } else if (watched == controls_.pageBox && event->type() == QEvent::KeyPress) {
        // Enter jumps.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            platform::guarded(&form_, [this] { GoToPageClick(); });
            // Returns true to consume Enter, so the page box does not handle that key as well.
            // Every other event goes on to the default filter.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
