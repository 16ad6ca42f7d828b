// The main form: the whole application inside the host's window. It opens the database, shows
// the login panel and hosts one module window at a time in its client panel.
#pragma once

#include "platform/db/Connection.h"
#include "shell/ConfigBlock.h"

#include <QWidget>
#include <memory>

namespace Ui {
class Trezovez;
}
namespace platform {
struct StreamedObject;
}
class TMyForm;
class QLineEdit;

class Trezovez : public QWidget {
    Q_OBJECT
public:
    explicit Trezovez(QWidget* parent = nullptr);
    ~Trezovez() override;

    // The stored design-time properties a host hands over (size, caption, colour, font).
    void ApplyStoredProperties(const platform::StreamedObject& stored);

    bool ConnectDatabase();

    // What a module window receives beyond the common hand-over.
    enum HandOverExtra { CommonContext = 0, WithRoleNames = 1, WithRootUnitName = 2 };
    // Closes and releases the current module window and leaves the client area empty.
    void CloseCurrentModule();
    // Replaces the current module window by `window`, hands it the login context and shows it.
    void OpenModule(TMyForm* window, int extras);
    void HandOverContext(TMyForm& window, int extras);

    db::Connection ADOConnection1;
    Ui::Trezovez& ui() const { return *ui_; }

    QString EmpName;
    QString EmpNo;
    QString RoleNames;
    QString UnitName;
    QString UnitNo;
    QString Permissions;
    QString ServerHost;
    QString SiteHost;
    int PageRows = 0;
    int UnitTreeMode = 0;
    int PaperChooseOne = 0;
    int LoginAttempts = 0;
    ConfigBlock Config{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ActiveFormCreate();
    void qujianResize();

    std::unique_ptr<Ui::Trezovez> ui_;
};
