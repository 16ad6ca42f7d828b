// The plan editor: one exam plan with its time window, state and description, and its papers,
// each edited in the exam-paper dialog; 确定 saves the plan with its papers, persons and rules.
#pragma once

#include "shared/rules/ExamRecords.h"
#include "shared/widgets/MyFormm.h"

#include <memory>
#include <vector>

class QTimer;
namespace Ui {
class TEditJihua;
}

class TEditJihua : public TMyForm {
    Q_OBJECT
public:
    explicit TEditJihua(QWidget* parent = nullptr);
    ~TEditJihua() override;

    Ui::TEditJihua& ui() const { return *ui_; }

    void FormShow() override;
    void FillPaperList();
    void UpdateDeleteButton();
    void Image4Click();  // 添加 a paper
    void Image10Click(); // 修改 the selected paper
    void ListView1DblClick();
    void Image5Click(); // 删除 the ticked papers at once
    void DeletePlanPaper(const QString& paperNo);
    void SavePlan(); // 确定
    void Image2Click();
    void ListView1Click();
    void Image16Click();
    void FormResize() override;
    void Timer1Timer();

    ::EditorMode EditorMode = ::EditorMode::Add;
    QString PlanId;
    std::vector<shijuan> Papers; // row i of ListView1 shows Papers[i]
    QTimer* Timer1;

private:
    void LoadPlan();
    int selectedRow() const;

    std::unique_ptr<Ui::TEditJihua> ui_;
};
