// The paper preview.
#include "papers/ViewShiJuanM.h"

#include "ui_ViewShiJuanM.h"

#include "papers/Pickers.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/MessageBox.h"
#include "shared/widgets/WindowColours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Column 0 carries only the row's data roles. The seven options fill columns 4 to 10, just before
// the points in column 11.
constexpr int kTypeColumn = 1;
constexpr int kContentColumn = 2;
constexpr int kAnswerColumn = 3;
constexpr int kFirstOptionColumn = 4;
constexpr int kPointsColumn = 11;
// Column 0 holds two roles: the question's key, and a row key set at append time. The row key
// stays with the row when other rows are removed or the panels are renumbered.
constexpr int kQuestionIdRole = Qt::UserRole;
constexpr int kRowKeyRole = Qt::UserRole + 1;

// Counts a question's handler as running for as long as it lives.
class Running {
public:
    // Handlers hold one of these on the stack, so the count falls again on every exit, including
    // early returns and caught throws.
    explicit Running(int& count) : count_(count) { ++count_; }
    ~Running() { --count_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    int& count_;
};

// True for type codes 0 and 1, the only types whose options the preview shows.
bool isChoiceName(const QString& typeName)
{
    const int code = paperTypeIndex(typeName);
    return code == 0 || code == 1;
}

// The question as the preview shows it: its text, then the filled options of a choice question
// on one line.
QString questionText(const QTreeWidgetItem& item)
{
    // Content X with options A=1 and C=3 gives "\n    X\n    A:1    C:3\n\n". Empty options are
    // left out, and the letter follows the column, not the count.
    QString text = QStringLiteral("\n    ") + item.text(kContentColumn) + QLatin1Char('\n');
    if (isChoiceName(item.text(kTypeColumn))) {
        for (int option = 0; option < 7; ++option) {
            const QString optionText = item.text(kFirstOptionColumn + option);
            if (!optionText.isEmpty())
                text +=
                    QStringLiteral("    ") + QChar(u'A' + option) + QLatin1Char(':') + optionText;
        }
    }
    text += QStringLiteral("\n\n");
    // Windows line ends in the stored text become single newlines for the label.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

TViewShiJuan::TViewShiJuan(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TViewShiJuan>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The preview opens maximized, and the form, the scroll content and its viewport are painted
    // white.
    setWindowState(Qt::WindowMaximized);
    for (QWidget* white : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui_->ScrollContent),
                           ui_->ScrollBox->viewport()})
        fillBackground(white, WindowColour::White);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single-shot at 500 ms: a delete or a replacement arms it, and Timer1Timer then rebuilds the
    // panels from the list.
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    platform::connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    platform::connectGuarded(ui_->suiButton1, &QPushButton::clicked, this,
                             [this] { suiButton1Click(); });
    platform::connectGuarded(ui_->suiButton2, &QPushButton::clicked, this,
                             [this] { suiButton2Click(); });
}

TViewShiJuan::~TViewShiJuan() = default;

void TViewShiJuan::SetRows(const std::vector<PaperRow>& rows)
{
    // Row keys go on counting from nextRowKey_, so no key is reused within one preview.
    ui_->ListView1->clear();
    for (const PaperRow& row : rows)
        appendRow(row);
}

void TViewShiJuan::appendRow(const PaperRow& row)
{
    auto* item = new QTreeWidgetItem(ui_->ListView1);
    setRow(item, row);
    item->setData(0, kRowKeyRole, nextRowKey_++);
}

void TViewShiJuan::setRow(QTreeWidgetItem* item, const PaperRow& row) const
{
    // The row key in column 0 is left untouched, so a replaced row keeps its key and its panel's
    // handlers still find it.
    item->setText(kTypeColumn, row.typeName);
    item->setText(kContentColumn, row.Content);
    item->setText(kAnswerColumn, row.Answer);
    for (int option = 0; option < 7; ++option)
        item->setText(kFirstOptionColumn + option, row.options[size_t(option)]);
    item->setText(kPointsColumn, row.Points);
    item->setData(0, kQuestionIdRole, row.QuestionId);
}

std::vector<PaperRow> TViewShiJuan::Rows() const
{
    std::vector<PaperRow> rows;
    // Read back in list order: deleted rows are gone and replaced rows carry their new question.
    for (int index = 0; index < ui_->ListView1->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = ui_->ListView1->topLevelItem(index);
        PaperRow row;
        row.typeName = item->text(kTypeColumn);
        row.Content = item->text(kContentColumn);
        row.Answer = item->text(kAnswerColumn);
        for (int option = 0; option < 7; ++option)
            row.options[size_t(option)] = item->text(kFirstOptionColumn + option);
        row.Points = item->text(kPointsColumn);
        row.QuestionId = item->data(0, kQuestionIdRole).toString();
        rows.push_back(row);
    }
    return rows;
}

// A linear search of the list; gives nullptr when the row was deleted after its key was captured.
QTreeWidgetItem* TViewShiJuan::rowByKey(quint64 rowKey) const
{
    for (int index = 0; index < ui_->ListView1->topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = ui_->ListView1->topLevelItem(index);
        if (item->data(0, kRowKeyRole).toULongLong() == rowKey)
            return item;
    }
    return nullptr;
}

void TViewShiJuan::FormShow()
{
    BuildQuestionPanels();
    ShowPaperTotals();
}

void TViewShiJuan::BuildQuestionPanels()
{
    ui_->Label1->setText(PaperTitle);
    const bool viewOnly = EditorMode == ::EditorMode::View;
    // Each row gets one strip and one text label, numbered by current position. A rebuild after a
    // delete renumbers the rest, while the handlers still address rows by key.
    for (int index = 0; index < ui_->ListView1->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = ui_->ListView1->topLevelItem(index);
        const quint64 rowKey = item->data(0, kRowKeyRole).toULongLong();
        const QString number = QString::number(index + 1);

        auto* strip = new QFrame(ui_->QuestionArea);
        strip->setObjectName(QStringLiteral("RowPanel") + number);
        strip->setFixedHeight(18);
        fillBackground(strip, WindowColour::Client);
        auto* stripLayout = new QHBoxLayout(strip);
        stripLayout->setContentsMargins(0, 0, 0, 0);
        stripLayout->setSpacing(4);
        // Strips go to RowPanelList and their children to ControlList, so ClearQuestionPanels can
        // free both on the next rebuild.
        RowPanelList.append({strip, 1});

        auto* heading = new QLabel(QStringLiteral("第") + number + QStringLiteral("题  ") +
                                       item->text(kTypeColumn) + QStringLiteral("  本题分数"),
                                   strip);
        heading->setObjectName(QStringLiteral("Heading") + number);
        heading->setTextFormat(Qt::PlainText);
        heading->setStyleSheet(QStringLiteral("font: bold 12pt \"SimSun\";"));
        stripLayout->addWidget(heading);
        ControlList.append({heading, 2});

        // The two-digit limit binds typing only: a row of 100 points shows and keeps 100.
        auto* score = new QLineEdit(item->text(kPointsColumn), strip);
        score->setObjectName(QStringLiteral("ScoreEdit") + number);
        score->setFixedWidth(25);
        platform::allowDigitsOnly(score, 2);
        score->setStyleSheet(QStringLiteral("border: 1px solid #008000;"));
        // In View mode the score box is disabled, and no replace or delete buttons are made.
        score->setEnabled(!viewOnly);
        // textEdited fires only on typing, so filling the box with the row's points writes nothing
        // back. Each edit copies the text into the row and refreshes the totals.
        platform::connectGuarded(score, &QLineEdit::textEdited, this,
                                 [this, rowKey, score] { EditChange(rowKey, score->text()); });
        stripLayout->addWidget(score);
        ControlList.append({score, 4});

        if (!viewOnly) {
            auto* replace = new QPushButton(QStringLiteral("替换"), strip);
            replace->setObjectName(QStringLiteral("ReplaceButton") + number);
            auto* remove = new QPushButton(QStringLiteral("删除"), strip);
            remove->setObjectName(QStringLiteral("DeleteButton") + number);
            for (QPushButton* button : {replace, remove}) {
                button->setFixedSize(50, 18);
                button->setFlat(true);
                stripLayout->addWidget(button);
                ControlList.append({button, 3});
            }
            platform::connectGuarded(replace, &QPushButton::clicked, this,
                                     [this, rowKey] { THEditClick(rowKey); });
            platform::connectGuarded(remove, &QPushButton::clicked, this,
                                     [this, rowKey] { SHCHEditClick(rowKey); });
        }
        stripLayout->addStretch();

        // The question text is a sibling of the strip under QuestionArea, not its child, so it is
        // freed through ControlList rather than with the strip.
        auto* text = new QLabel(questionText(*item), ui_->QuestionArea);
        text->setObjectName(QStringLiteral("QuestionText") + number);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("font: 10pt \"SimSun\";"));
        ControlList.append({text, 2});

        ui_->questionLayout->addWidget(strip);
        ui_->questionLayout->addWidget(text);
        strip->show();
        text->show();
    }
}

void TViewShiJuan::ClearQuestionPanels()
{
    // The strips own their heading, box and buttons: free the controls first, then the strips.
    for (const objList& entry : std::as_const(ControlList))
        delete entry.Control;
    for (const objList& entry : std::as_const(RowPanelList))
        delete entry.Control;
    ControlList.clear();
    RowPanelList.clear();
}

void TViewShiJuan::ShowPaperTotals()
{
    // Points 5, 10 and an empty cell give 共3道题  共15分.
    const int count = ui_->ListView1->topLevelItemCount();
    int sum = 0;
    for (int index = 0; index < count; ++index)
        sum += ui_->ListView1->topLevelItem(index)->text(kPointsColumn).toInt(); // empty counts 0
    ui_->Label2->setText(QStringLiteral("共") + QString::number(count) +
                         QStringLiteral("道题  共") + QString::number(sum) + QStringLiteral("分"));
}

void TViewShiJuan::EditChange(quint64 rowKey, const QString& text)
{
    // A row deleted in the meantime is skipped, but the totals are still refreshed.
    if (QTreeWidgetItem* item = rowByKey(rowKey))
        item->setText(kPointsColumn, text);
    ShowPaperTotals();
}

void TViewShiJuan::SHCHEditClick(quint64 rowKey)
{
    // The counter keeps Timer1Timer from freeing this button's strip while the confirmation box is
    // open.
    const Running running(handlersRunning_);
    try {
        if (platform::messageBox(
                this, QStringLiteral("是否删除指定的数据？"), QStringLiteral("删除数据"),
                platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
            // The row leaves the list at once, but its panel stays until Timer1 rebuilds. For a
            // row already gone, this deletes nullptr.
            delete rowByKey(rowKey);
            Timer1->start();
        }
    } catch (...) {
        // A failed delete leaves the preview as it is, without a message.
    }
    // Focus goes to suiButton1 whether or not the row was deleted.
    ui_->suiButton1->setFocus();
}

void TViewShiJuan::THEditClick(quint64 rowKey)
{
    const Running running(handlersRunning_);
    try {
        const QTreeWidgetItem* row = rowByKey(rowKey);
        if (!row)
            return;
        bool whole = false;
        // Points that are not a whole number, such as an empty cell, end the replacement without a
        // message.
        const int points = row->text(kPointsColumn).toInt(&whole);
        if (!whole)
            return;
        // An unknown type name (-1) falls back to type code 0 for the picker.
        const int questionType = std::max(0, paperTypeIndex(row->text(kTypeColumn)));
        // ChooseReplacement, when set, stands in for the picker; otherwise TTiHhuanST is opened
        // with the row's type and points.
        const std::optional<Replacement> chosen =
            ChooseReplacement ? ChooseReplacement(*this, questionType, points)
                              : openReplacePicker(*this, questionType, points);
        if (chosen && !chosen->QuestionId.isEmpty()) {
            // Without a connection nothing changes and no message is shown.
            if (!connected())
                return;
            const std::optional<PaperRow> found =
                readQuestionRow(*Conn, chosen->QuestionId, chosen->PointsEach);
            if (!found)
                return;
            // The row is looked up again: the picker ran modally and the list may have changed.
            QTreeWidgetItem* item = rowByKey(rowKey);
            if (!item)
                return;
            setRow(item, *found);
            Timer1->start();
        }
    } catch (...) {
        // A failed replacement leaves the preview as it is, without a message.
        return;
    }
    // The early returns above skip this focus change.
    ui_->suiButton1->setFocus();
}

void TViewShiJuan::Timer1Timer()
{
    // Never under a question's running handler: its controls are about to be freed.
    if (handlersRunning_ > 0) {
        // Re-armed for another 500 ms until every running handler has returned.
        Timer1->start();
        return;
    }
    Timer1->stop();
    // The old panels are freed before new ones are built from the list's current rows.
    ClearQuestionPanels();
    BuildQuestionPanels();
    ShowPaperTotals();
}

void TViewShiJuan::suiButton1Click()
{
    // Every row's points must be a whole number. An empty cell, as left by clearing a score box,
    // stops the OK with a warning.
    for (const PaperRow& row : Rows()) {
        bool whole = false;
        row.Points.toInt(&whole);
        if (!whole) {
            systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                          platform::MB_OK | platform::MB_ICONWARNING);
            return;
        }
    }
    // Confirmed is what makes previewPaper take the rows back.
    Confirmed = true;
    close();
}

void TViewShiJuan::suiButton2Click()
{
    // On cancel, previewPaper leaves the caller's rows untouched.
    Confirmed = false;
    close();
}

std::optional<TViewShiJuan::Replacement> openReplacePicker(const TMyForm& preview, int questionType,
                                                           int pointsEach)
{
    TTiHhuanST picker;
    preview.HandOverTo(picker);
    picker.QuestionType = questionType;
    picker.PointsEach = pointsEach;
    // The picker blocks until it is closed. An empty ChosenIds, as its cancel leaves, means no
    // replacement.
    picker.ShowModal();
    if (picker.ChosenIds.isEmpty())
        return std::nullopt;
    return TViewShiJuan::Replacement{picker.ChosenIds, picker.PointsEach};
}

bool previewPaper(const TMyForm& editor, const QString& paperTitle, ::EditorMode editorMode,
                  std::vector<PaperRow>& rows,
                  const TViewShiJuan::ReplacementPicker& chooseReplacement)
{
    // An empty paper gives false without the preview being shown.
    if (rows.empty())
        return false;
    TViewShiJuan preview;
    editor.HandOverTo(preview);
    preview.SetRows(rows);
    preview.PaperTitle = paperTitle;
    preview.EditorMode = editorMode;
    preview.ChooseReplacement = chooseReplacement;
    preview.ShowModal();
    if (!preview.Confirmed)
        return false;
    // Only a confirmed preview replaces the caller's rows, with its deletions, replacements and
    // edited points included.
    rows = preview.Rows();
    return true;
}
