// The points dialog of the paper editor: one question's content, answer and options, read-only,
// and its points. The opener sets Points and reads it back once the dialog has closed.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TEditFenshu;
}

class TEditFenshu : public QWidget {
    Q_OBJECT
public:
    explicit TEditFenshu(QWidget* parent = nullptr);
    ~TEditFenshu() override;

    Ui::TEditFenshu& ui() const { return *ui_; }

    void ShowModal();
    void FormShow();
    void Image1Click(); // 确定

    int Points = 0;

private:
    std::unique_ptr<Ui::TEditFenshu> ui_;
};
