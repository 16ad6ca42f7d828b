// The organisation's module windows placed in the main form's client panel tab through the stops
// of their definitions in order, from the window's start.
#include "organisation/EditPassM.h"
#include "organisation/JiaoseM.h"
#include "organisation/XiTongM.h"
#include "organisation/danweiManager.h"
#include "organisation/renyuanManagr.h"
#include "tests/shell/login_support.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The controls the Tab key visits inside `window`, in order, starting after the window itself.
QStringList tabOrder(QWidget* window)
{
    QStringList names;
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if (window->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisibleTo(window))
            names << widget->objectName();
    }
    return names;
}

struct HostedCase {
    const char* name;
    std::function<TMyForm*()> create;
    QStringList declaredOrder; // the tab stops the window's definition lists, in order
};

void PrintTo(const HostedCase& value, std::ostream* out)
{
    *out << value.name;
}

class HostedWindow : public ::testing::TestWithParam<HostedCase> {};

// Hosting cuts the window's own focus ring at the window: an order that holds only around the
// ring (its last stop wrapping to its first) then leaves the window early.
TEST_P(HostedWindow, TabsThroughItsDeclaredStopsInOrderFromItsStart)
{
    MainFormDriver driver;
    RegisterProbeWindows();
    driver.database.person("P1", "zhang", "张三", "pw", "1010");
    Trezovez& form = driver.start();
    driver.loginByButton("zhang", "pw");
    ASSERT_TRUE(driver.loggedIn());

    form.OpenModule(GetParam().create(), 0);
    QStringList declared;
    for (const QString& name : tabOrder(CurrentModule.data()))
        if (GetParam().declaredOrder.contains(name))
            declared << name;
    EXPECT_EQ(declared, GetParam().declaredOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HostedWindow,
    ::testing::Values(
        HostedCase{"password", [] { return new TEditPass; }, {"Edit3", "Edit2", "Edit1"}},
        HostedCase{"units", [] { return new TunitManager; }, {"Edit2", "Edit3", "Edit4"}},
        HostedCase{"people",
                   [] { return new TempManager; },
                   {"Edit2", "Edit3", "ComboBox1", "ComboBox2", "Edit1"}},
        HostedCase{"roles", [] { return new TJiaoseManager; }, {"Edit2", "Edit1"}},
        HostedCase{"settings", [] { return new TXiTongManager; }, {"Edit1", "ComboBox2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostedPasswordWindow, TabsFromTheConfirmationToTheNewAndTheOldPasswordFirst)
{
    MainFormDriver driver;
    RegisterProbeWindows();
    modules::registerWindow<TEditPass>();
    driver.database.person("P1", "zhang", "张三", "pw", "1010");
    driver.start();
    driver.loginByButton("zhang", "pw");
    MainFormDriver::click(driver.ui().mk6);
    ASSERT_TRUE(qobject_cast<TEditPass*>(CurrentModule.data()));
    EXPECT_EQ(tabOrder(CurrentModule.data()), QStringList({"Edit3", "Edit2", "Edit1"}));
}

} // namespace
