// The main form: the whole application inside the host's window. It opens the database, shows
// the login panel, logs people in and hosts one module window at a time in its client panel,
// opened from the menu bar and the tabs of the bottom bar.
#pragma once

#include "platform/core/db/Connection.h"
#include "shared/rules/LoginContext.h"
#include "shell/ModuleEntries.h"
#include "shell/rules/ConfigBlock.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace Ui {
class Trezovez;
}
namespace platform {
struct StreamedObject;
}
class TMyForm;
class ServerExchange;
class QAction;
class QLabel;
class QMenu;

// The module window shown in the main form's client panel; only the main form changes it.
extern QPointer<TMyForm> CurrentModule;

class Trezovez : public QWidget {
    Q_OBJECT
public:
    explicit Trezovez(QWidget* parent = nullptr);
    ~Trezovez() override;

    // The stored design-time properties a host hands over (size, caption, colour, font).
    void ApplyStoredProperties(const platform::StreamedObject& stored);

    bool ConnectDatabase();

    // What a module window receives beyond the common hand-over.
    using enum modules::HandOverExtra;
    // Closes and releases the current module window and leaves the client area empty.
    void CloseCurrentModule();
    // Replaces the current module window by `window`, hands it the login context and shows it.
    void OpenModule(TMyForm* window, int extras);
    void HandOverContext(TMyForm& window, int extras);

    // The body of the automation method ExamClose: the end notice to the exam server.
    void ExamClose();
    // A whole block received from the exam server: it replaces Config, the bottom bar's caption
    // and the clock.
    void ApplyServerBlock(const ConfigBlock& block);

    // The login button (also Enter in either login box).
    void Image7Click();
    // The automation login: the same login with the given name and password, without touching
    // the login boxes and without closing expired plans.
    void LoginSystem(const QString& user, const QString& password);
    bool CheckCredentials(const QString& loginName, const QString& password);
    void LoadSystemSettings();
    QString GetPermissions(const QString& personNumber);
    QString GetRoleNames(const QString& roleList);
    QString GetRolePermissions(const QString& roleNumber);
    void CloseExpiredPlans();

    // Navigation: the learner's first page, the two faces of the menu bar, the tabs, re-login
    // and exit.
    void ShowStudyPage();
    void ShowManagementMenu();
    void ResetHighlights();
    void Panel19Click(); // management tab, also its icon Image12
    void Panel21Click(); // study tab, also its icon Image14
    void Panel8Click();  // re-login, also its icon Image5
    void Panel10Click(); // exit, also its icon Image2 and the login panel's Image8
    // mk1Click … mk9Click: what a label does follows from the caption it shows.
    void MenuLabelClick(QLabel* label);
    // N1Click … N22Click: the items of the four drop-down menus.
    void MenuItemClick(QAction* item);

    db::Connection ADOConnection1;
    Ui::Trezovez& ui() const { return *ui_; }

    // The login's context; Conn is ADOConnection1, and the top unit comes from Config when a
    // window is opened.
    LoginContext context;
    int LoginAttempts = 0;
    ConfigBlock Config{};
    ServerExchange* ClientSocket1 = nullptr; // the client socket to the exam server

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ActiveFormCreate();
    bool FailConnection(); // the connection's message and the end of the process; false
    void PrefillLoginBoxes();
    void qujianResize();
    void WireNavigation();

    void Login(const QString& typedName, const QString& typedPassword, bool fromLoginPanel);
    void ShowApplication(bool fromLoginPanel);
    void ShowLearnerMenu();
    void LayOutMenuLabels();
    void Highlight(QLabel* label);
    void OpenEntry(const modules::ModuleEntry& entry);
    void ShowModule(TMyForm* window, int extras, bool clearExamFlag);
    bool RefusedDuringExam();
    bool Granted(const QString& code);

    std::unique_ptr<Ui::Trezovez> ui_;
    std::array<QLabel*, 9> menuLabels_{};
    std::array<QMenu*, 9> dropDowns_{}; // the menu each label drops down on the current face
    QHash<QObject*, std::function<void()>> clicks_;
    QList<QLabel*> highlighted_; // the labels that turn blue under the pointer
};
