// The password change: the logged-in person replaces their own password after giving the old
// one; the new one counts from the next login.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <memory>

namespace Ui {
class TEditPass;
}

class TEditPass : public TMyForm {
    Q_OBJECT
public:
    explicit TEditPass(QWidget* parent = nullptr);
    ~TEditPass() override;

    // True when the person's row (人员编号 = EmpNo) holds oldPassword; false on any failure.
    bool CheckOldPassword(const QString& oldPassword);
    // The OK picture Image1.
    void ChangePassword();

    Ui::TEditPass& ui() const { return *ui_; }

private:
    void Panel1Resize();

    std::unique_ptr<Ui::TEditPass> ui_;
};
