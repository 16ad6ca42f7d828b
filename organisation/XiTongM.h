// The settings window: rows per page of every list and the unit-tree mode, kept in the one row
// of 系统; a saved change counts from the next login.
#pragma once

#include "shared/widgets/MyFormm.h"

#include <QVariant>

#include <memory>

namespace Ui {
class TXiTongManager;
}

class TXiTongManager : public TMyForm {
    Q_OBJECT
public:
    explicit TXiTongManager(QWidget* parent = nullptr);
    ~TXiTongManager() override;

    // Loads the settings row into the controls.
    void FormShow() override;
    // The OK picture Image1: writes the controls back.
    void SaveSettings();

    Ui::TXiTongManager& ui() const { return *ui_; }

private:
    void Panel1Resize();

    std::unique_ptr<Ui::TXiTongManager> ui_;
    // The hidden paper switch as stored, written back unchanged when its box shows no item.
    QVariant storedPaperSwitch_;
    bool rowLoaded_ = false;
};
