// Driving the real main form in scenario tests: logging in through the login panel and opening a
// module window through the tab, menu label or menu item its entry names. The test executable
// links the shell and the control's module table.
#pragma once

#include "shell/ModuleEntries.h"
#include "shell/rezovezImpl1.h"
#include "tests/support/WidgetActions.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace widgettest {

class MainFormDriver {
public:
    // Shows the main form with every module window registered, at a size that holds the panels.
    // Run it once the program folder is set; reset `form` before the database goes.
    void showForm()
    {
        registerModuleWindows();
        form = std::make_unique<Trezovez>();
        form->resize(1000, 700);
        form->show();
    }

    template <class Widget = QWidget> Widget* control(const QString& name) const
    {
        return form->findChild<Widget*>(name);
    }

    void logIn(const QString& name, const QString& password)
    {
        control<QLineEdit>("Edit1")->setText(name);
        control<QLineEdit>("Edit2")->setText(password);
        click(control("Image7"));
        ASSERT_FALSE(control("Panel1")->isVisible()) << "logged in as " << name.toStdString();
    }

    QList<QLabel*> menuLabels() const
    {
        QList<QLabel*> labels;
        for (int number = 1; number <= 9; ++number)
            labels << control<QLabel>(QString("mk%1").arg(number));
        return labels;
    }

    // Chooses an entry of the management face: a tab, a menu label by its caption, or an item
    // of the menu that one of the labels drops down.
    void choose(const modules::ModuleEntry& entry)
    {
        if (QWidget* tab = control(entry.place); tab && !qobject_cast<QAction*>(tab)) {
            click(tab);
            return;
        }
        if (auto* item = form->findChild<QAction*>(entry.place)) {
            for (QLabel* label : menuLabels()) {
                if (!label->isVisible())
                    continue;
                click(label);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu && menu->actions().contains(item)) {
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(item).center());
                    return;
                }
                if (menu)
                    menu->close();
            }
            ADD_FAILURE() << "no menu holds " << entry.place.toStdString();
            return;
        }
        for (QLabel* label : menuLabels()) {
            if (label->isVisible() && label->text() == entry.place) {
                click(label);
                return;
            }
        }
        ADD_FAILURE() << "no label shows " << entry.place.toStdString();
    }

    // Opens the window of class Window through its entry; nullptr when another window shows.
    template <class Window> Window* openEntryOf()
    {
        const QString className = QString::fromLatin1(Window::staticMetaObject.className());
        for (const modules::ModuleEntry& entry : modules::entries()) {
            if (entry.className == className) {
                choose(entry);
                break;
            }
        }
        return qobject_cast<Window*>(CurrentModule.data());
    }

    std::unique_ptr<Trezovez> form;
};

} // namespace widgettest
