// The entries of the main form that open module windows: which window each opens, under which
// permission code and with which hand-over extras. The windows themselves come from outside:
// the control library registers a factory per window class, and tests register their own.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class TMyForm;

namespace modules {

// What a window receives beyond the common hand-over of the login context.
enum HandOverExtra { CommonContext = 0, WithRoleNames = 1, WithRootUnitName = 2 };

struct ModuleEntry {
    QString place;     // the caption of a menu label, or the object name of a tab or menu item
    QString className; // the window class the entry opens
    QString code;      // the permission code tested; empty when none is
    int extras = CommonContext;
    bool clearsExamFlag = false; // the formal exam: ExamInProgress := 0 just before it shows
};

// Every entry of the main form.
const QList<ModuleEntry>& entries();
// The entry shown or named by place, or nullptr.
const ModuleEntry* findEntry(const QString& place);

using WindowFactory = std::function<TMyForm*()>;
// Makes className's windows with create from now on (a later registration replaces it).
void registerWindow(const QString& className, WindowFactory create);
template <class Window> void registerWindow()
{
    registerWindow(QString::fromLatin1(Window::staticMetaObject.className()),
                   []() -> TMyForm* { return new Window; });
}
// A new window without owner, or nullptr when no factory is registered for className.
TMyForm* createWindow(const QString& className);

} // namespace modules

// Registers the windows of every subsystem; the control library runs it before it makes the
// main form.
void registerModuleWindows();
