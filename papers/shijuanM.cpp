// The paper list window on the shared paged list.
#include "papers/shijuanM.h"

#include "ui_shijuanM.h"

#include "papers/EditSHJ.h"
#include "papers/rules/PaperQueries.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "shared/rules/BookSources.h"
#include "shared/rules/Lookup.h"
#include "shared/rules/OwnRecord.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/rules/Permissions.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/WindowColours.h"

#include <QLineEdit>

namespace {

// The 试卷 table and its 作者 column, against which IsOwnRecord compares a paper's author with EmpNo.
const OwnedTable kPaperOwner{QStringLiteral("试卷"), QStringLiteral("作者")};

// Clears both the chosen item and the typed text, so the combo shows no book or speciality until
// the user picks one.
void emptyCombo(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

Tshijuanmanager::Tshijuanmanager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::Tshijuanmanager>())
{
    ui_->setupUi(this);
    fillBackground(this, WindowColour::Client);
    // The book combo is editable; typed text is cut at 50 characters.
    ui_->ComboBox1->lineEdit()->setMaxLength(50);
    emptyCombo(ui_->ComboBox2);

    // Only the unfiltered list is fixed here; the list of the user's own papers is built in
    // FormShow from EmpNo at that time.
    const PaperListQuery every = everyPaper();
    PagedList::Setup setup;
    setup.quietReads = true;
    setup.table = QStringLiteral("试卷");
    setup.keyColumn = QStringLiteral("ID");
    setup.cells = [this](const db::Query& row) { return cellsOf(row); };
    setup.columnWidths = {18, 150, 200, 150, 100, 80};
    setup.defaultList = {every.sql, every.params};
    setup.isOwnRecord = [this](const QString& key) { return IsOwnRecord(key); };
    setup.deleteRecord = [this](const QString& key) { return DeleteRecord(key); };
    setup.thing = QStringLiteral("试卷");
    // Each open builds a fresh paper editor and hands it the mode and the paper key the list
    // passes.
    setup.createEditor = [](EditorMode mode, const QString& key) {
        auto* editor = new TEditShijuan;
        editor->EditorMode = mode;
        editor->PaperId = key;
        return editor;
    };
    // After any editor the list shows every paper, whatever the owner rule or a search.
    setup.editorResetsList.add = true;
    setup.editorResetsList.modify = true;
    setup.editorResetsList.view = true;
    setup.goToResetsList = true;
    setup.deleteIdleCursor = Qt::ForbiddenCursor;
    // Runs each time the list prepares to show: the book combo and BookIds are refilled together,
    // position for position, and the choice is then cleared.
    setup.prepareOnShow = [this] {
        ::FillBookCombo(Conn, ui_->ComboBox1, BookIds);
        emptyCombo(ui_->ComboBox1);
    };

    // The setup is moved into the list, so later changes go through List_->setup(), as FormShow
    // does for ownList.
    List_ = new PagedList(
        *this, PagedList::namedControls(*this, {.editButtons = true, .sideMargins = true}),
        std::move(setup));

    platform::connectGuarded(ui_->Image9, &platform::PictureButton::clicked, this,
                             [this] { Image9Click(); });
    platform::connectGuarded(ui_->ComboBox1, &QComboBox::activated, this,
                             [this] { ComboBox1Change(); });
}

Tshijuanmanager::~Tshijuanmanager() = default;

bool Tshijuanmanager::isAdministrator() const
{
    return permissions::isSystemAdministrator(RoleNames);
}

void Tshijuanmanager::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    // Rebuilt on every show so the own-paper list follows the current EmpNo.
    const PaperListQuery own = ownPapers(EmpNo);
    List_->setup().ownList = {own.sql, own.params};
    List_->ListFormShow();
}

void Tshijuanmanager::ComboBox1Change()
{
    // BookIds.value returns an empty text for a position outside the list, so a stale position
    // asks for the specialities of an empty book key rather than failing.
    BookComboChange(ui_->ComboBox1, [this](int position) {
        try {
            FillSpecialityCombo(Conn, BookIds.value(position), ui_->ComboBox2, SpecIds);
        } catch (const db::Error&) {
            // The specialities read before the error stay.
        }
    });
}

void Tshijuanmanager::Image9Click()
{
    // Title and author lose their trailing spaces; a book or speciality enters the search only
    // when chosenItem gives 0 or more, so -1 leaves that key as a new PaperSearch has it.
    PaperSearch search;
    search.title = platform::trimTrailing(ui_->Edit2->text());
    search.authorName = platform::trimTrailing(ui_->Edit3->text());
    const int book = chosenItem(ui_->ComboBox1);
    if (book >= 0)
        search.bookKey = BookIds.value(book);
    const int speciality = chosenItem(ui_->ComboBox2);
    if (speciality >= 0)
        search.specialityKey = SpecIds.value(speciality);
    const PaperListQuery found = searchPapers(search);
    // The search becomes the form's current list; PageIndex goes back to 0 before the load, since
    // the previous list's page need not exist in the found one.
    ListSql = found.sql;
    ListParams = found.params;
    PageIndex = 0;
    List_->LoadPage(paging::KeepPage, ListSql, ListParams);
}

bool Tshijuanmanager::IsOwnRecord(const QString& key)
{
    return ::IsOwnRecord(Conn, kPaperOwner, key, EmpNo);
}

bool Tshijuanmanager::DeleteRecord(const QString& key)
{
    // Without a connection nothing is deleted and false is returned.
    if (!connected())
        return false;
    // A failing statement ends the deletion with its message; the page is not reloaded.
    return deletePaper(*Conn, key, EmpNo, isAdministrator());
}

QString Tshijuanmanager::GetBookName(const QString& key)
{
    return ::GetBookName(Conn, key);
}

QString Tshijuanmanager::GetSpecialityName(const QString& key)
{
    return ::GetSpecialityName(Conn, key);
}

QString Tshijuanmanager::GetPersonName(const QString& key)
{
    return ::GetPersonName(Conn, key);
}

QStringList Tshijuanmanager::cellsOf(const db::Query& row)
{
    // Five texts per row: name, book name, speciality name, date and author name, each ID turned
    // into a name by its own lookup for every row shown.
    return {row.text(QStringLiteral("名称")), GetBookName(row.text(QStringLiteral("书本ID"))),
            GetSpecialityName(row.text(QStringLiteral("专业ID"))), row.text(QStringLiteral("日期")),
            GetPersonName(row.text(QStringLiteral("作者")))};
}
