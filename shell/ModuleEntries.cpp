// The table of the main form's entries and the registry of window factories.
#include "shell/ModuleEntries.h"

#include "shared/widgets/MyFormm.h"

#include <QHash>

namespace modules {
namespace {

// The registry is a function-local static, so it is built on first use, whichever caller registers
// first; registerWindow writes to it and createWindow reads it.
QHash<QString, WindowFactory>& factories()
{
    static QHash<QString, WindowFactory> registered;
    return registered;
}

} // namespace

const QList<ModuleEntry>& entries()
{
    // findEntry matches on place alone and in table order, so a place listed twice would only ever
    // find its first row. Each tab and the menu label for the same window name the same class,
    // code and extras: Panel21 and 电子公告 both open TXuexiGongGao with CommonContext.
    static const QList<ModuleEntry> entries = {
        // Tabs of the bottom bar.
        {"Panel21", "TXuexiGongGao", {}, CommonContext},
        {"Panel19", "TManager", "dzbbgl", WithRoleNames},
        // Menu labels, by the caption they show.
        {"电子公告", "TXuexiGongGao", {}, CommonContext},
        {"公告管理", "TManager", "dzbbgl", WithRoleNames},
        {"| 书本学习", "TBook", {}, CommonContext},
        {"| 正式考试", "TKaoshi", {}, CommonContext, true},
        {"| 模拟考试", "TMoNiKaoshiST", {}, CommonContext},
        {"| 个人成绩", "TGerenChengjiManager", {}, WithRoleNames},
        {"| 试卷管理", "Tshijuanmanager", "sjgl", WithRoleNames},
        {"| 修改密码", "TEditPass", {}, WithRoleNames},
        {"| 计划管理", "TjihuaManager", "jhgl", WithRoleNames},
        {"| 角色管理", "TJiaoseManager", "jsgl1", CommonContext},
        {"| 系统管理", "TXiTongManager", "xtgl", CommonContext},
        // Items of the drop-down menus.
        {"N1", "TunitManager", "dwgl", WithRoleNames | WithRootUnitName},
        {"N2", "TempManager", "rygl", WithRoleNames},
        {"N7", "TBookNode", "sbmlgl", CommonContext},
        {"N8", "TBookNRManager", "sbnrgl", CommonContext},
        {"N9", "TMCJSManager", "mcjsgl", CommonContext},
        {"N10", "TALManager", "sgalgl", CommonContext},
        {"N11", "TshitiManager", "stgl", WithRoleNames},
        {"N13", "TkszyManager", "kszygl", CommonContext},
        {"N14", "TkstmManager", "kstmgl", CommonContext},
        {"N20", "Tyuejuanpingfen", "yjpf", CommonContext},
        {"N21", "TchengjiManager", "cjgl", CommonContext},
        {"N22", "TtongjiManager", "cjtj", CommonContext},
    };
    return entries;
}

const ModuleEntry* findEntry(const QString& place)
{
    // A linear scan; the returned pointer points into the static list and stays valid for the
    // program's life.
    for (const ModuleEntry& entry : entries()) {
        if (entry.place == place)
            return &entry;
    }
    return nullptr;
}

void registerWindow(const QString& className, WindowFactory create)
{
    // QHash::insert replaces any factory already registered under className.
    factories().insert(className, std::move(create));
}

TMyForm* createWindow(const QString& className)
{
    const auto found = factories().constFind(className);
    // Gives nullptr both for an unregistered class and for a registered but empty std::function,
    // so an empty factory is never called.
    return found == factories().constEnd() || !found.value() ? nullptr : found.value()();
}

} // namespace modules
