// The question list window on the shared paged list.
#include "questions/shitiM.h"

#include "ui_shitiM.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/Style.h"
#include "questions/EditDanxuan.h"
#include "questions/EditDuoXTM.h"
#include "questions/EditPDTM.h"
#include "questions/EditSTM.h"
#include "questions/EditTKTM.h"
#include "questions/ImportQuestions.h"
#include "questions/rules/QuestionCodes.h"
#include "questions/rules/QuestionList.h"
#include "shared/rules/BookSources.h"
#include "shared/rules/OwnRecord.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/rules/Permissions.h"
#include "shared/rules/QuestionSearch.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/WindowColours.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {

// The type pane's width, set on the splitter each time the window is shown.
constexpr int kTypeColumnWidth = 185;
// The type buttons stack from top 32 at 42-pixel steps, so type 0 sits at 32 and type 8 at 32 + 8
// × 42 = 368.
constexpr int kFirstTypeTop = 32;
constexpr int kTypeSpacing = 42;

// Mode, type and key are set on the new editor before it is returned, so it has them before it is
// shown.
template <class Editor> TMyForm* makeEditor(EditorMode mode, int type, const QString& key)
{
    auto* editor = new Editor;
    editor->EditorMode = mode;
    editor->QuestionType = type;
    editor->QuestionId = key;
    return editor;
}

// Types 0, 1, 2 and 4 have their own editors. Every other type, including 3 and 5 to 8, opens
// TEditST.
TMyForm* editorOf(int type, EditorMode mode, const QString& key)
{
    switch (type) {
    case 0:
        return makeEditor<TEditDXT>(mode, type, key);
    case 1:
        return makeEditor<TEditDuoXT>(mode, type, key);
    case 2:
        return makeEditor<TEditPDT>(mode, type, key);
    case 4:
        return makeEditor<TEditTKT>(mode, type, key);
    default:
        return makeEditor<TEditST>(mode, type, key);
    }
}

// Setting the index to -1 alone leaves typed text in an editable combo, so the edit text is
// cleared too.
void emptyCombo(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

TshitiManager::TshitiManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TshitiManager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    ui_->Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: gray; }"));
    ui_->Splitter1->setStretchFactor(0, 0);
    ui_->Splitter1->setStretchFactor(1, 1);
    // Typed book text is limited to 50 characters.
    ui_->ComboBox1->lineEdit()->setMaxLength(50);
    emptyCombo(ui_->ComboBox2);

    PagedList::Setup setup;
    setup.table = QStringLiteral("试题");
    setup.skin = platform::SkinStyle::WinXP;
    setup.keyColumn = QStringLiteral("ID");
    setup.cells = [this](const db::Query& row) { return cellsOf(row); };
    setup.columnWidths = {18, 300, 150, 100, 50};
    // Ownership checks and deletes go through this window, which supplies Conn, EmpNo and the
    // administrator flag.
    setup.isOwnRecord = [this](const QString& key) { return IsOwnRecord(key); };
    setup.deleteRecord = [this](const QString& key) { return DeleteRecord(key); };
    // ShownType is read when the editor is created, so add and modify open the editor for the type
    // listed at that moment.
    setup.createEditor = [this](EditorMode mode, const QString& key) {
        return editorOf(ShownType, mode, key);
    };
    setup.editorResetsList.add = true;
    setup.editorResetsList.modify = true;
    setup.goToResetsList = true;
    // Each show refills the book combo and retitles the window for the current ShownType.
    setup.prepareOnShow = [this] {
        FillBookCombo();
        ui_->Label6->setText(QStringLiteral("试题管理[%1]").arg(questionTypeName(ShownType)));
    };

    PagedList::Controls controls = PagedList::namedControls(*this);
    controls.nextButton = ui_->Image6;
    controls.lastButton = ui_->Image8;
    controls.addButton = ui_->Image1;
    controls.modifyButton = ui_->Image19;
    controls.deleteButton = ui_->Image2;
    controls.checkToggle = ui_->Image21;
    List_ = new PagedList(*this, controls, std::move(setup));

    platform::connectGuarded(ui_->Image9, &platform::PictureButton::clicked, this,
                             [this] { Image9Click(); });
    platform::connectGuarded(ui_->Image23, &platform::PictureButton::clicked, this,
                             [this] { Image23Click(); });
    // Panel1 resizes and mouse moves over Panel1 relay out the column, which also lowers a raised
    // button.
    ui_->Panel1->installEventFilter(this);
    typeButtons_ = {ui_->Image10, ui_->Image11, ui_->Image12, ui_->Image13, ui_->Image14,
                    ui_->Image15, ui_->Image16, ui_->Image17, ui_->Image18};
    // A button's position in typeButtons_ is its type, so Image10 is type 0 and Image18 is type 8.
    // The type is captured by value for each lambda.
    for (int type = 0; type < typeButtons_.size(); ++type) {
        auto* button = static_cast<platform::PictureButton*>(typeButtons_[type]);
        button->installEventFilter(this);
        platform::connectGuarded(button, &platform::PictureButton::clicked, this,
                                 [this, type] { TypeButtonClick(type); });
    }
}

TshitiManager::~TshitiManager() = default;

bool TshitiManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->Panel1 &&
        (event->type() == QEvent::Resize || event->type() == QEvent::MouseMove)) {
        platform::guarded(this, [this] { Panel1Resize(); });
    } else if (event->type() == QEvent::MouseMove) {
        // indexOf gives -1 for a widget that is not a type button, which then falls through to the
        // base filter.
        const int type = typeButtons_.indexOf(qobject_cast<QWidget*>(watched));
        if (type >= 0) {
            platform::guarded(this, [this, type] { TypeButtonMouseMove(type); });
            // The move stays with the picture: on the column's background it would lower it.
            return true;
        }
    }
    return TMyForm::eventFilter(watched, event);
}

bool TshitiManager::isAdministrator() const
{
    return permissions::isSystemAdministrator(RoleNames);
}

void TshitiManager::FormShow()
{
    // The type column keeps its design width whatever width the window was given.
    ui_->Splitter1->setSizes({kTypeColumnWidth, ui_->Splitter1->width() - kTypeColumnWidth});
    ApplyRowHeight(ui_->ListView1);
    // Type 0's lists are put into the setup before ListFormShow uses them.
    showType(0);
    List_->ListFormShow();
}

// Only the setup is changed here; nothing is loaded.
void TshitiManager::showType(int type)
{
    ShownType = type;
    PagedList::Setup& setup = List_->setup();
    const QuestionQuery everyAuthor = questionsOfType(type);
    const QuestionQuery own = ownTypeList(type, EmpNo);
    setup.defaultList = {everyAuthor.sql, everyAuthor.params};
    setup.ownList = {own.sql, own.params};
    setup.thing = QStringLiteral("试题[%1]").arg(questionTypeName(type));
}

void TshitiManager::TypeButtonClick(int type)
{
    ui_->Edit2->clear();
    emptyCombo(ui_->ComboBox1);
    emptyCombo(ui_->ComboBox2);
    showType(type);
    // An administrator sees every author's questions of the type, and anyone else only their own.
    const PagedList::ListQuery& shown =
        isAdministrator() ? List_->setup().defaultList : List_->setup().ownList;
    ListSql = shown.sql;
    ListParams = shown.params;
    // A new type always starts on the first page, with the search boxes cleared above.
    List_->LoadPage(paging::FirstPage, ListSql, ListParams);
    ui_->Label6->setText(QStringLiteral("试题管理[%1]").arg(questionTypeName(type)));
}

void TshitiManager::Panel1Resize()
{
    QWidget* first = typeButtons_.first();
    // The buttons are centred in the panel. For example, a 185-pixel panel and a 150-pixel button
    // give left = 17. A panel narrower than the button gives a negative value, which becomes 0.
    int left = (ui_->Panel1->width() - first->width()) / 2;
    if (left < 1)
        left = 0;
    int top = kFirstTypeTop;
    for (QWidget* button : typeButtons_) {
        button->move(left, top);
        top += kTypeSpacing;
    }
    // Every button is back at its laid-out place, so none is raised any more.
    TypeButtonRaised = 0;
}

void TshitiManager::TypeButtonMouseMove(int type)
{
    // Only one button is raised at a time. Another can rise only after Panel1Resize has reset the
    // flag.
    if (TypeButtonRaised != 0)
        return;
    QWidget* button = typeButtons_.value(type);
    if (!button)
        return;
    // Shifting the button 3 pixels up and left makes it look raised.
    button->move(button->x() - 3, button->y() - 3);
    TypeButtonRaised = 1;
}

void TshitiManager::Image9Click()
{
    QuestionSearch search;
    search.text = platform::trimTrailing(ui_->Edit2->text());
    // The chosen combo position indexes BookIds. With no book chosen, bookKey keeps its default
    // and the book is not filtered.
    const int book = chosenItem(ui_->ComboBox1);
    if (book >= 0)
        search.bookKey = BookIds.value(book);
    search.difficulty = chosenItem(ui_->ComboBox2);
    const QuestionQuery found = searchQuestions(ShownType, search);
    ListSql = found.sql;
    ListParams = found.params;
    // The page index is reset so that KeepPage starts the search results from page 0.
    PageIndex = 0;
    List_->LoadPage(paging::KeepPage, ListSql, ListParams);
}

void TshitiManager::Image23Click()
{
    ImportQuestions(this, Conn);
}

void TshitiManager::FillBookCombo()
{
    ::FillBookCombo(Conn, ui_->ComboBox1, BookIds, &BookCount);
}

bool TshitiManager::IsOwnRecord(const QString& key)
{
    return ::IsOwnRecord(Conn, kQuestionOwner, key, EmpNo);
}

bool TshitiManager::DeleteRecord(const QString& key)
{
    return deleteQuestion(Conn, key, EmpNo, isAdministrator());
}

QString TshitiManager::GetBookName(const QString& key)
{
    return ::GetBookName(Conn, key);
}

QString TshitiManager::GetEntryTitle(const QString& key)
{
    return ::GetEntryTitle(Conn, key);
}

QStringList TshitiManager::cellsOf(const db::Query& row)
{
    // The book and entry columns show names looked up through Conn from the row's 书本编号 and 条目编号,
    // and the difficulty code is turned into its list name.
    return {row.text(QStringLiteral("内容")), GetBookName(row.text(QStringLiteral("书本编号"))),
            GetEntryTitle(row.text(QStringLiteral("条目编号"))),
            difficultyListName(row.text(QStringLiteral("难度")))};
}
