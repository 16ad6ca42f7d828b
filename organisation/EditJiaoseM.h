// The role editor: adds a role, changes one or shows one, with its name and the modules it
// grants.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TEditJiaose;
}

class TEditJiaose : public TMyForm {
    Q_OBJECT
public:
    explicit TEditJiaose(QWidget* parent = nullptr);
    ~TEditJiaose() override;

    Ui::TEditJiaose& ui() const { return *ui_; }

    void FormShow() override;
    void LoadModuleList();
    void SaveRole();     // 确定
    void Image2Click();  // 取消
    void Image16Click(); // inverts every tick

    QString RoleId; // the 角色编号 modified or shown
    ::EditorMode EditorMode = ::EditorMode::Add;

private:
    void LoadRole();

    std::unique_ptr<Ui::TEditJiaose> ui_;
};
