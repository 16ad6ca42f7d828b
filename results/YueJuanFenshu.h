// The score dialog of the answered-paper review: the marker types a new score for one question.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TYueJuanFenshuM;
}

class TYueJuanFenshuM : public QWidget {
    Q_OBJECT
public:
    explicit TYueJuanFenshuM(QWidget* parent = nullptr);
    ~TYueJuanFenshuM() override;

    Ui::TYueJuanFenshuM& ui() const { return *ui_; }

    // Shows the dialog modally; returns once it is closed.
    void ShowModal();
    // OK: takes the typed score and closes; an empty box, or a number too large, leaves it open.
    void Image1Click();

    int ScoreValue = 0; // handed in by the caller, handed back

private:
    std::unique_ptr<Ui::TYueJuanFenshuM> ui_;
};
