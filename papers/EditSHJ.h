// The paper editor: a paper's name, date, book and speciality and its question list with the
// points of each question, composed by draw, by the pickers and by hand, saved as one
// transaction. Opened by the paper list to add, modify or view; nothing is handed back.
#pragma once

#include "papers/rules/PaperRows.h"
#include "shared/widgets/MyFormm.h"

#include <memory>
#include <vector>

class QTreeWidgetItem;
namespace Ui {
class TEditShijuan;
}

class TEditShijuan : public TMyForm {
    Q_OBJECT
public:
    explicit TEditShijuan(QWidget* parent = nullptr);
    ~TEditShijuan() override;

    Ui::TEditShijuan& ui() const { return *ui_; }

    void FormShow() override;
    void FormResize() override;
    void ComboBox1Change(); // the paper's book: its specialities into ComboBox3
    void ComboBox2Change(); // the condition's book: its specialities into ComboBox4
    void FillQuestionList(const QString& paperId);
    void UpdatePaperTotals();
    void UpdateDeleteButton();
    void LayoutQuestionColumns();
    void ListView1Click();
    void Image16Click();      // inverts every check
    void ListView1DblClick(); // the points dialog
    void Image6Click();       // 删除 the ticked rows
    void Image1Click();       // 确定: SavePaper
    void SavePaper();
    void Image9Click();              // 另存为...
    void Image2Click();              // 取消
    void PickQuestionsByCondition(); // Image4Click: 出题
    void Image5Click();              // 添加 through TAddSHT
    void Image10Click();             // 替换 through TTiHhuanST
    void AppendQuestionRow(const QString& id, int points);
    void Image8Click(); // 预览试卷
    void Image7Click(); // 导出

    // The paper's rows as the list holds them, in list order, and their replacement: what the
    // preview and the export work on.
    std::vector<PaperRow> Rows() const;
    void SetRows(const std::vector<PaperRow>& rows);

    ::EditorMode EditorMode = ::EditorMode::Add;
    QString PaperId;
    QString PaperBookId;
    QString PaperSpecialityId;
    QStringList BookIds; // one list for both book boxes ComboBox1 and ComboBox2
    int BookCount = 0;
    QStringList SpecIds;          // ComboBox3
    QStringList ConditionSpecIds; // ComboBox4

private:
    QTreeWidgetItem* itemOf(const PaperRow& row) const;
    void setRow(QTreeWidgetItem* item, const PaperRow& row) const;
    void fillBookLists();
    void fillPaperSpecialities(int position);
    void enterViewMode();
    // Name, book and speciality filled and every points cell savable; else the refusal.
    bool readHeader(PaperHeader& header);
    void saveAsNew(const QString& operation);
    int selectedTypeIndex() const;

    std::unique_ptr<Ui::TEditShijuan> ui_;
    QTimer* timer_;
};
