// The question editors' common frame: loading, source, attachments and the save.
#include "questions/QuestionEditorFrame.h"
#include "shared/widgets/AttachmentDialog.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PictureButton.h"
#include "questions/GuanlianTMM.h"
#include "questions/rules/QuestionAnswers.h"
#include "shared/rules/Attachments.h"
#include "shared/rules/BookSources.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/SaveReport.h"
#include "shared/widgets/WindowColours.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

TQuestionEditor::TQuestionEditor(QWidget* parent) : TMyForm(parent)
{
    // CustomizeWindowHint with only these hints gives a dialog whose title bar holds the system
    // menu and the close button alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    fillBackground(this, WindowColour::White);
}

TQuestionEditor::~TQuestionEditor() = default;

// FormShow, the save and the locks all reach the controls through frame_, whose pointers start
// null, so the controls must be handed over before the window is shown.
void TQuestionEditor::setUpFrame(const FrameControls& controls)
{
    frame_ = controls;
    // An add starts with no difficulty chosen; the save then refuses the empty difficulty name
    // until one is picked.
    frame_.ComboBox1->setCurrentIndex(-1);
    // The attachment mark stays hidden for an add, because FormShow returns before it is set.
    frame_.Image6->hide();

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(frame_.Image1, &Button::clicked, this, [this] { Image1Click(); });
    connectGuarded(frame_.Image2, &Button::clicked, this, [this] { CloseClick(); });
    connectGuarded(frame_.Image4, &Button::clicked, this, [this] { OpenAttachmentDialog(); });
    connectGuarded(frame_.Image5, &Button::clicked, this, [this] { ChooseSourceItemsClick(); });
}

void TQuestionEditor::FormShow()
{
    // An add has nothing stored to load, and neither does an editor without a connection; both
    // keep the empty inputs and the hidden mark.
    if (!connected() || EditorMode == ::EditorMode::Add)
        return;
    // A failing read ends the loading quietly: the later inputs stay empty and view mode stays
    // unlocked; the save still writes nothing in view mode.
    try {
        db::Query row(*Conn, QStringLiteral("select * from 试题 where id = ?"), {QuestionId});
        if (row.next()) {
            frame_.RichEdit1->setPlainText(row.text(QStringLiteral("内容")));
            // A stored difficulty the list does not hold shows as nothing chosen.
            frame_.ComboBox1->setCurrentIndex(difficultyPosition(row.text(QStringLiteral("难度"))));
            // The editor fills its own boxes from the same row, for example keyword rows through
            // showKeywordRows.
            showOwnColumns(row);
            BookId = row.text(QStringLiteral("书本编号"));
            // The stored 条目编号 text becomes the key list that the source chooser edits and the save
            // joins again.
            EntryIds = splitEntryIds(row.text(QStringLiteral("条目编号")));
            LoadAttachments(QuestionId);
        }
    } catch (const db::Error&) {
        return;
    }
    // The inputs are locked only after a load that did not throw.
    if (EditorMode == ::EditorMode::View)
        lockInputs();
    // The mark tells whether the question had attachments when the window opened.
    frame_.Image6->setVisible(!Attachments.isEmpty());
}

void TQuestionEditor::lockInputs()
{
    frame_.RichEdit1->setReadOnly(true);
    frame_.ComboBox1->setEnabled(false);
    lockOwnInputs();
    // In view mode the attachment button stays usable only when there are attachments to look at.
    frame_.Image4->setEnabled(!Attachments.isEmpty());
}

void TQuestionEditor::ChooseSourceItemsClick()
{
    // The chooser gets a copy of the current source and the mode. After ShowModal returns, its
    // book and entries replace the editor's unconditionally; only the save writes them.
    TGuanlianTM chooser;
    HandOverTo(chooser);
    chooser.BookId = BookId;
    chooser.EntryIds = EntryIds;
    chooser.EditorMode = EditorMode;
    chooser.ShowModal();
    BookId = chooser.BookId;
    EntryIds = chooser.EntryIds;
}

void TQuestionEditor::OpenAttachmentDialog()
{
    ::OpenAttachmentDialog(*this, Attachments, EditorMode);
}

void TQuestionEditor::LoadAttachments(const QString& ownerKey)
{
    ::LoadAttachments(*Conn, ownerKey, Attachments);
}

void TQuestionEditor::CloseClick()
{
    close();
}

void TQuestionEditor::warn(const QString& text)
{
    systemMessage(text, platform::MB_OK | platform::MB_ICONWARNING);
}

void TQuestionEditor::showStored(QLineEdit* box, const QString& text)
{
    // QLineEdit cuts text longer than its maximum length. The maximum therefore grows to the
    // stored text first: a box allowing 3 characters with stored "1000" is raised to 4.
    box->setMaxLength(std::max(box->maxLength(), int(text.size())));
    box->setText(text);
}

void TQuestionEditor::acceptDigitsOnly(QLineEdit* box)
{
    // Three digits are enough for 100, the only accepted sum.
    box->setMaxLength(3);
    platform::allowDigitsOnly(box);
}

void TQuestionEditor::Image1Click()
{
    // The checks run before the view-mode test. A view window therefore closes only when its
    // stored answers pass them, and it writes nothing.
    if (!answerCheck()) {
        warn(QStringLiteral("数据填写不正确或者没有正确答案，请检查！"));
        return;
    }
    if (!percentageCheck())
        return;
    if (!connected())
        return;
    if (EditorMode == ::EditorMode::View) {
        close();
        return;
    }

    const QString text = platform::trimTrailing(frame_.RichEdit1->toPlainText());
    const QString difficultyName = platform::trimTrailing(frame_.ComboBox1->currentText());
    // readOwnInputs has already shown its own message when it returns nullopt, so this returns
    // silently.
    const std::optional<OwnValues> own = readOwnInputs();
    if (!own)
        return;
    if (text.isEmpty() || difficultyName.isEmpty() || own->answer.isEmpty()) {
        warn(QStringLiteral("数据填写不正确，请检查！"));
        return;
    }
    // The difficulty code is the combo position as text: the third entry gives "2", which the list
    // shows as "复杂".
    const QString difficulty = QString::number(frame_.ComboBox1->currentIndex());
    const bool adding = EditorMode == ::EditorMode::Add;
    // An add writes under a new key; a modify rewrites the row it was opened for.
    const QString key = adding ? NewRecordId() : QuestionId;
    // reportSave is told 1 when the question was written and 0 otherwise.
    reportSave(this, saveOperation(adding),
               writeQuestion(key, adding, text, difficulty, *own) ? 1 : 0);
}

// The question row and its attachment rows are written together or not at all; a modify that
// finds no row writes nothing.
bool TQuestionEditor::writeQuestion(const QString& key, bool adding, const QString& text,
                                    const QString& difficulty, const OwnValues& own)
{
    // All chosen entry keys are stored joined in the single 条目编号 column.
    const QString entries = joinEntryIds(EntryIds);
    const auto writeRow = [&] {
        if (adding) {
            QStringList columns{QStringLiteral("ID"), QStringLiteral("类型"),
                                QStringLiteral("书本编号"), QStringLiteral("答案"),
                                QStringLiteral("难度")};
            // Columns and values are built in the same order: five fixed ones, the editor's own,
            // then 条目编号, 内容, 作者. With two keyword rows the own part is K0, K1, p0, p1.
            columns << own.columns
                    << QStringList{QStringLiteral("条目编号"), QStringLiteral("内容"),
                                   QStringLiteral("作者")};
            QVariantList values{key, typeCode(), BookId, own.answer, difficulty};
            for (const QString& value : own.values)
                values << value;
            values << entries << text << EmpNo;
            // There is one placeholder per column, so the marks always match: 5 + 4 + 3 = 12 for
            // the two-row example.
            const QStringList marks(columns.size(), QStringLiteral("?"));
            return Conn->execute(
                QStringLiteral("INSERT INTO 试题(%1) VALUES(%2)")
                    .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                values);
        }
        QString assignments = QStringLiteral("书本编号=?, 答案=?, 难度=?");
        QVariantList values{BookId, own.answer, difficulty};
        for (qsizetype index = 0; index < own.columns.size(); ++index) {
            assignments += QStringLiteral(", %1=?").arg(own.columns[index]);
            // value() gives an empty text when the editor supplies fewer values than columns.
            values << own.values.value(index);
        }
        assignments += QStringLiteral(", 条目编号=?, 内容=?, 作者=?");
        // The key goes last because it binds the placeholder of "where id=?".
        values << entries << text << EmpNo << key;
        return Conn->execute(QStringLiteral("UPDATE 试题 set %1 where id=?").arg(assignments),
                             values);
    };
    return saveRecordWithAttachments(*Conn, key, adding, writeRow, Attachments) > 0;
}

namespace {

// The checks read the boxes as typed; only the texts read for the save lose their trailing spaces.
QStringList textsOf(const QList<QLineEdit*>& boxes, bool trimmed)
{
    QStringList texts;
    for (const QLineEdit* box : boxes)
        texts << (trimmed ? platform::trimTrailing(box->text()) : box->text());
    return texts;
}

} // namespace

bool TQuestionEditor::checkKeywordRows(const KeywordRows& rows)
{
    return ::checkKeywordRows(textsOf(rows.texts, false), textsOf(rows.percentages, false));
}

bool TQuestionEditor::checkPercentageSum(const KeywordRows& rows)
{
    // Every percentage box counts, for example 30, 30 and 40 make 100 and pass, while 30 and 30
    // make 60 and are refused.
    if (percentageSum(textsOf(rows.percentages, false)) == 100)
        return true;
    warn(QStringLiteral("答案分数比例不正确，请检查！"));
    return false;
}

std::optional<TQuestionEditor::OwnValues> TQuestionEditor::readKeywordRows(const KeywordRows& rows,
                                                                           const QString& answer)
{
    const QStringList texts = textsOf(rows.texts, true);
    const QStringList percentages = textsOf(rows.percentages, true);
    // A nonzero result is the row number shown in the message; zero lets the read go on.
    if (const int row = firstHalfFilledRow(texts, percentages)) {
        warn(QStringLiteral("关键字%1数据填写不正确，请检查！").arg(row));
        return std::nullopt;
    }
    OwnValues own;
    own.answer = answer;
    // Column names follow the box positions: three rows give K0, K1, K2, p0, p1, p2. The values
    // are texts then percentages, so each value meets its column.
    for (int index = 0; index < texts.size(); ++index)
        own.columns << QStringLiteral("K%1").arg(index);
    for (int index = 0; index < percentages.size(); ++index)
        own.columns << QStringLiteral("p%1").arg(index);
    own.values = texts + percentages;
    return own;
}

void TQuestionEditor::showKeywordRows(const KeywordRows& rows, const db::Query& row)
{
    // The same K and p names are read back, so a row saved from box n fills box n.
    for (int index = 0; index < rows.texts.size(); ++index)
        showStored(rows.texts[index], row.text(QStringLiteral("K%1").arg(index)));
    for (int index = 0; index < rows.percentages.size(); ++index)
        showStored(rows.percentages[index], row.text(QStringLiteral("p%1").arg(index)));
}

void TQuestionEditor::lockKeywordRows(const KeywordRows& rows)
{
    for (QLineEdit* box : rows.texts + rows.percentages)
        box->setReadOnly(true);
}
