// The question pickers on the shared paged list.
#include "papers/Pickers.h"

#include "ui_AddShiTi.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/BookSources.h"
#include "shared/rules/PageArithmetic.h"
#include "shared/rules/QuestionSearch.h"
#include "shared/widgets/BookCombos.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/PagedList.h"
#include "shared/widgets/WindowColours.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace {

// Maps a stored difficulty code to its name: "0" 简单, "1" 一般, "2" 复杂. Any other code, such as "3",
// gives index -1 and an empty name.
QString difficultyName(const QString& code)
{
    static const QStringList names = {QStringLiteral("简单"), QStringLiteral("一般"),
                                      QStringLiteral("复杂")};
    const int index = int(QStringList{"0", "1", "2"}.indexOf(code));
    return index >= 0 ? names[index] : QString();
}

// Leaves the combo with no item chosen and an empty edit text, so nothing shows as chosen.
void emptyCombo(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

QuestionPicker::QuestionPicker(bool singleChoice, QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TAddSHT>()), singleChoice_(singleChoice)
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    fillBackground(this, WindowColour::Client);
    emptyCombo(ui_->ComboBox2);

    // The two pickers differ only through this setup: the add picker gets a leading 18-pixel check
    // column and a check toggle, and the replace picker gets page buttons only.
    PagedList::Setup setup;
    setup.quietReads = true;
    setup.keyColumn = QStringLiteral("ID");
    setup.cells = [this](const db::Query& row) { return cellsOf(row); };
    setup.checkColumn = !singleChoice;
    setup.columnWidths =
        singleChoice ? QList<int>{300, 150, 100, 50} : QList<int>{18, 300, 150, 100, 50};
    setup.resize = singleChoice ? PagedList::Resize::AllColumns : PagedList::Resize::CheckColumn;
    setup.buttons =
        singleChoice ? PagedList::Buttons::PageButtonsOnly : PagedList::Buttons::RelayoutAlways;
    setup.goToResetsList = true;
    // Runs on every show: the book list is refilled and left unchosen, and the replace picker
    // shows the opener's PointsEach as the default score.
    setup.prepareOnShow = [this] {
        ::FillBookCombo(Conn, ui_->ComboBox1, BookIds, &BookCount);
        emptyCombo(ui_->ComboBox1);
        if (singleChoice_)
            ui_->Edit3->setText(QString::number(PointsEach));
    };

    PagedList::Controls controls = PagedList::namedControls(*this);
    controls.nextButton = ui_->Image6;
    controls.lastButton = ui_->Image8;
    if (!singleChoice)
        controls.checkToggle = ui_->Image11;
    else
        ui_->Image11->hide();
    // The setup is moved into the list. Later changes go through List_->setup(), as listType does.
    List_ = new PagedList(*this, controls, std::move(setup));

    using Button = platform::PictureButton;
    platform::connectGuarded(ui_->Image9, &Button::clicked, this, [this] { Image9Click(); });
    platform::connectGuarded(ui_->Image1, &Button::clicked, this, [this] { Image1Click(); });
    platform::connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    platform::connectGuarded(ui_->ComboBox3, &QComboBox::activated, this,
                             [this] { ComboBox3Change(); });
}

QuestionPicker::~QuestionPicker() = default;

// Installs the default query for a type code; both FormShow and the type box start from it.
void QuestionPicker::listType(int type)
{
    QuestionType = type;
    const QuestionQuery list = questionsOfType(type);
    List_->setup().defaultList = {list.sql, list.params};
}

void QuestionPicker::FormShow()
{
    ApplyRowHeight(ui_->ListView1);
    {
        // The type box is set from QuestionType with its signals blocked, and listType below then
        // installs that type's list directly.
        const QSignalBlocker blocker(ui_->ComboBox3);
        ui_->ComboBox3->setCurrentIndex(QuestionType);
    }
    listType(QuestionType);
    List_->ListFormShow();
}

void QuestionPicker::ComboBox3Change()
{
    listType(ui_->ComboBox3->currentIndex());
    // ListSql and ListParams hold the query the pages are read from. A type change resets them to
    // the default list and shows its first page.
    ListSql = List_->setup().defaultList.sql;
    ListParams = List_->setup().defaultList.params;
    List_->LoadPage(paging::FirstPage, ListSql, ListParams);
}

void QuestionPicker::Image9Click()
{
    // The replace picker takes its inputs without trailing blanks, the add picker as typed.
    const auto input = [this](const QString& text) {
        return singleChoice_ ? platform::trimTrailing(text) : text;
    };
    QuestionSearch search;
    search.text = input(ui_->Edit2->text());
    // With no book chosen (-1), bookKey stays unset, so the search is not limited by book.
    const int book = chosenItem(ui_->ComboBox1);
    if (book >= 0)
        search.bookKey = BookIds.value(book);
    search.difficulty = chosenItem(ui_->ComboBox2);
    const QuestionQuery found = searchQuestions(QuestionType, search);
    // The search becomes the list's query, so later page moves stay within its results.
    ListSql = found.sql;
    ListParams = found.params;
    PageIndex = 0;
    List_->LoadPage(paging::KeepPage, ListSql, ListParams);
}

void QuestionPicker::Image2Click()
{
    // An empty ChosenIds is what tells the opener that nothing was chosen.
    ChosenIds.clear();
    close();
}

std::optional<int> QuestionPicker::typedScore()
{
    // Trailing blanks are cut for the empty check and leading ones before the conversion. " 7"
    // gives 7, "" gives the missing-score message and "7a" gives the not-an-integer message.
    const QString score = platform::trimTrailing(ui_->Edit3->text());
    if (score.isEmpty()) {
        systemMessage(QStringLiteral("每题分数没有填写，请再次输入！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return std::nullopt;
    }
    bool number = false;
    const int points = score.trimmed().toInt(&number);
    if (!number) {
        systemMessage(QStringLiteral("'%1' 不是有效的整数值").arg(score),
                      platform::MB_OK | platform::MB_ICONERROR);
        return std::nullopt;
    }
    return points;
}

QStringList QuestionPicker::cellsOf(const db::Query& row)
{
    // Four cells in column order: content, book name, entry title and difficulty name, with both
    // names read through Conn.
    return {row.text(QStringLiteral("内容")),
            GetBookName(Conn, row.text(QStringLiteral("书本编号"))),
            GetEntryTitle(Conn, row.text(QStringLiteral("条目编号"))),
            difficultyName(row.text(QStringLiteral("难度")))};
}

TAddSHT::TAddSHT(QWidget* parent) : QuestionPicker(false, parent)
{
    setWindowTitle(QStringLiteral("添加试题"));
}

void TAddSHT::Image1Click()
{
    const std::optional<int> score = typedScore();
    if (!score)
        return;
    QStringList keys;
    // Only the page on screen is read. PageKeys holds its rows' keys by position, so ticks on rows
    // 0 and 2 with keys 12 and 40 give "12,40".
    for (int index = 0; index < ui_->ListView1->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = ui_->ListView1->topLevelItem(index);
        if (item->checkState(0) == Qt::Checked)
            keys << PageKeys.value(index);
    }
    // With nothing ticked the picker still closes, leaving ChosenIds empty and the typed score in
    // PointsEach.
    ChosenIds = keys.join(QLatin1Char(','));
    PointsEach = *score;
    close();
}

TTiHhuanST::TTiHhuanST(QWidget* parent) : QuestionPicker(true, parent)
{
    setWindowTitle(QStringLiteral("替换试题"));
    resize(width() - 2, height() - 2);
    ui_->Edit2->setMaxLength(32767);
    // The replace picker's score box accepts digits only, and the filter below also takes its
    // Enter key.
    platform::allowDigitsOnly(ui_->Edit3);
    ui_->Edit3->installEventFilter(this);
}

bool TTiHhuanST::eventFilter(QObject* watched, QEvent* event)
{
    // The score box shares the page box's Enter: it goes to the page.
    if (watched == ui_->Edit3 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The page jump runs guarded and the key is consumed, so Enter in the score box goes
            // no further.
            platform::guarded(this, [this] { List_->GoToPageClick(); });
            return true;
        }
    }
    return QuestionPicker::eventFilter(watched, event);
}

void TTiHhuanST::Image1Click()
{
    // An empty score is checked before the selection; typedScore is called here only to show its
    // missing-score message.
    if (platform::trimTrailing(ui_->Edit3->text()).isEmpty()) {
        typedScore();
        return;
    }
    const QList<QTreeWidgetItem*> selected = ui_->ListView1->selectedItems();
    if (selected.isEmpty()) {
        systemMessage(QStringLiteral("请选择需要替换的试题！"),
                      platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    const std::optional<int> score = typedScore();
    if (!score)
        return;
    // Only the first selected row counts, and its position in the page picks the key from
    // PageKeys.
    ChosenIds = PageKeys.value(ui_->ListView1->indexOfTopLevelItem(selected.first()));
    PointsEach = *score;
    close();
}
