// Driving the real main form in tests: a database of its own, the seams, the form shown on the
// offscreen platform, and probe windows standing in for the module windows of the table.
#pragma once

#include "platform/core/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/ProcessState.h"
#include "shared/widgets/MyFormm.h"
#include "shell/ModuleEntries.h"
#include "shell/rezovezImpl1.h"
#include "shell/rules/Login.h"
#include "tests/fixtures/Fixture.h"
#include "tests/support/Seams.h"
#include "tests/support/WidgetActions.h"
#include "ui_rezovezImpl1.h"

#include <QTest>

#include <memory>

// A module window that only carries its class name as its object name.
class ProbeWindow : public TMyForm {
public:
    explicit ProbeWindow(const QString& className) { setObjectName(className); }
};

// Every class of the entries table opens as a probe window.
inline void RegisterProbeWindows()
{
    for (const modules::ModuleEntry& entry : modules::entries()) {
        const QString className = entry.className;
        modules::registerWindow(className, [className] { return new ProbeWindow(className); });
    }
}

// The class of the window shown in the client panel: a probe's name or a real window's class.
inline QString OpenedClass()
{
    if (!CurrentModule)
        return {};
    if (CurrentModule->metaObject() == &TMyForm::staticMetaObject)
        return CurrentModule->objectName();
    return QString::fromLatin1(CurrentModule->metaObject()->className());
}

class MainFormDriver {
public:
    MainFormDriver()
    {
        seams.setProgramFolder(database.folder());
        database.unit("1010", "总部");
    }
    ~MainFormDriver()
    {
        form.reset();
        ExamInProgress = 0;
        platform::setWallClockForTesting({});
    }

    Trezovez& start()
    {
        form = std::make_unique<Trezovez>();
        form->resize(802, 570);
        form->show();
        return *form;
    }
    Ui::Trezovez& ui() const { return form->ui(); }

    void typeLogin(const QString& name, const QString& password)
    {
        ui().Edit1->setText(name);
        ui().Edit2->setText(password);
    }
    void loginByButton(const QString& name, const QString& password)
    {
        typeLogin(name, password);
        click(ui().Image7);
    }
    static void click(QWidget* widget) { widgettest::click(widget); }

    bool loggedIn() const
    {
        return !ui().Panel1->isVisible() && ui().Panel3->isVisible() && ui().Panel5->isVisible() &&
               ui().Panel7->isVisible();
    }
    bool managementTabShown() const
    {
        return ui().Panel19->isVisible() && ui().Image12->isVisible();
    }
    QStringList captions() const
    {
        QStringList texts;
        for (QLabel* label : {ui().mk1, ui().mk2, ui().mk3, ui().mk4, ui().mk5, ui().mk6, ui().mk7,
                              ui().mk8, ui().mk9})
            texts << (label->isVisible() ? label->text() : QStringLiteral("<hidden>"));
        return texts;
    }
    // The texts of the boxes shown since `from`.
    QStringList boxesSince(qsizetype from) const { return seams.boxTexts().mid(from); }

    Seams seams;
    Fixture database;
    std::unique_ptr<Trezovez> form;
};

inline const QStringList kLearnerFace = {"电子公告",   "| 书本学习", "| 正式考试",
                                         "| 模拟考试", "| 个人成绩", "| 修改密码",
                                         "<hidden>",   "<hidden>",   "<hidden>"};
inline const QStringList kManagementFace = {"公告管理",   "| 单位管理", "| 书本管理",
                                            "| 试题管理", "| 试卷管理", "| 计划管理",
                                            "| 成绩管理", "| 角色管理", "| 系统管理"};
