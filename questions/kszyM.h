// The exam specialities: the specialities of one book at a time, added, renamed and deleted.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

class QTimer;
namespace Ui {
class TkszyManager;
}

class TkszyManager : public TMyForm {
    Q_OBJECT
public:
    explicit TkszyManager(QWidget* parent = nullptr);
    ~TkszyManager() override;

    Ui::TkszyManager& ui() const { return *ui_; }

    void FormShow() override;
    void ComboBox1Change(); // BookComboChange
    void LoadSpecialityList(int position);
    void Image1Click();  // 添加
    void Image19Click(); // 修改
    void Image2Click();  // 删除 (DeleteCheckedClick)
    bool DeleteRecord(const QString& key);
    void ListView1Click();
    void UpdateDeleteButton();
    void Image13Click(); // inverts every check (ToggleChecksClick)
    void FormResize() override;
    void Timer1Timer();

    QStringList BookIds; // the 节点 ID of each book of ComboBox1
    int BookCount = 0;
    QTimer* Timer1;

private:
    void useHandCursors(); // after the first click on the list or the check toggle

    std::unique_ptr<Ui::TkszyManager> ui_;
};
