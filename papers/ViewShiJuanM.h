// The paper preview: the paper being edited as a reader sees it, question by question, with the
// points of each question open to change and, outside view mode, 删除 and 替换 per question. It
// works on a copy of the editor's rows and hands them back only when closed with 确定.
#pragma once

#include "papers/rules/PaperRows.h"
#include "shared/widgets/MyFormm.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class QTreeWidgetItem;

namespace Ui {
class TViewShiJuan;
}

class TViewShiJuan : public TMyForm {
    Q_OBJECT
public:
    explicit TViewShiJuan(QWidget* parent = nullptr);
    ~TViewShiJuan() override;

    Ui::TViewShiJuan& ui() const { return *ui_; }

    // The replace picker's answer: the chosen question and the points it is to be worth.
    struct Replacement {
        QString QuestionId;
        int PointsEach = 0;
    };
    // Opens the replace picker for a question type and the row's points; nothing when no question
    // was chosen.
    using ReplacementPicker = std::function<std::optional<Replacement>(
        TViewShiJuan& preview, int questionType, int pointsEach)>;

    // The working copy, filled by the opener before showing and read back after 确定.
    void SetRows(const std::vector<PaperRow>& rows);
    std::vector<PaperRow> Rows() const;

    QString PaperTitle;
    ::EditorMode EditorMode = ::EditorMode::Add; // View makes the preview read only
    ReplacementPicker ChooseReplacement;         // empty: the replace picker TTiHhuanST
    bool Confirmed = false;                      // closed by 确定

    // A run-time control of the preview and its kind: 1 strip, 2 label, 3 button, 4 score box.
    struct objList {
        QWidget* Control = nullptr;
        int Kind = 0;
    };

    void FormShow() override;
    void BuildQuestionPanels();
    void ClearQuestionPanels();
    void ShowPaperTotals();
    // The handlers of one question's controls; each finds its row by the row's own key, so a
    // rebuild in between never points them at another question.
    void SHCHEditClick(quint64 rowKey);
    void THEditClick(quint64 rowKey);
    void EditChange(quint64 rowKey, const QString& text);
    void Timer1Timer();
    void suiButton1Click(); // 确定
    void suiButton2Click(); // 取消

    QTimer* Timer1 = nullptr; // the deferred rebuild, 500 ms, one tick

private:
    QTreeWidgetItem* rowByKey(quint64 rowKey) const;
    void appendRow(const PaperRow& row);
    void setRow(QTreeWidgetItem* item, const PaperRow& row) const;

    std::unique_ptr<Ui::TViewShiJuan> ui_;
    QList<objList> ControlList;
    QList<objList> RowPanelList;
    quint64 nextRowKey_ = 1;
    int handlersRunning_ = 0; // a rebuild waits while a question's handler runs
};

// Opens TTiHhuanST for a question type with the row's points: the chosen question and the points
// typed there, or nothing.
std::optional<TViewShiJuan::Replacement> openReplacePicker(const TMyForm& preview, int questionType,
                                                           int pointsEach);

// Image8Click of the paper editor: shows `rows` in the preview (nothing when there are none) and,
// when it is closed with 确定, replaces them by the preview's rows. True when they were replaced.
// An empty chooseReplacement opens TTiHhuanST.
bool previewPaper(const TMyForm& editor, const QString& paperTitle, ::EditorMode editorMode,
                  std::vector<PaperRow>& rows,
                  const TViewShiJuan::ReplacementPicker& chooseReplacement);
