// The host window's title bar: buttons drawn as pictures, the maximise button showing the
// window's state, and the system menu under its button. The window holds a stand-in control.
#include "host/Unit1.h"
#include "platform/core/com/Registry.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace {

// Each test gets its own configuration folder and an executable copy of the control library,
// registered under the control's class identifier. The registry is saved before TForm1 is
// constructed, since a window built without a registered control throws.
class HostTitleBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid() && libraries.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString library = libraries.path() + "/libstandin.so";
        ASSERT_TRUE(QFile::copy(STANDIN_CONTROL_PATH, library));
        // Sets mode 0755 on the copied library. Any nonzero return from chmod fails the setup.
        ASSERT_EQ(::chmod(QFile::encodeName(library).constData(), 0755), 0);
        com::Registry registry;
        ASSERT_TRUE(registry.load());
        // The empty value name sets the key's default value, which holds the library's path.
        registry.setValue("CLSID\\{20BCAC91-B282-46FF-84CB-5404D7479D72}\\InprocServer32", "",
                          library);
        ASSERT_TRUE(registry.save());
        window = std::make_unique<TForm1>();
        window->resize(800, 600);
        window->show();
    }
    void TearDown() override
    {
        // The window is destroyed before XDG_CONFIG_HOME is restored, while its configuration
        // folder still exists.
        window.reset();
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    QToolButton* button(const char* name) const { return window->findChild<QToolButton*>(name); }
    QMenu* systemMenu() const { return window->findChild<QMenu*>("systemMenu"); }

    // The icon is rendered at 21x21 and both images are converted to ARGB32, so the file format
    // does not decide equality. QImage equality also compares size, so the resource pictures must
    // themselves be 21x21 to match.
    static QImage picture(const QIcon& icon)
    {
        return icon.pixmap(21, 21).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QImage picture(const char* resource)
    {
        return QImage(resource).convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir config;
    QTemporaryDir libraries;
    QByteArray savedConfig;
    std::unique_ptr<TForm1> window;
};

TEST_F(HostTitleBar, ButtonsAreOurPicturesAndMaximiseShowsTheWindowsState)
{
    const std::vector<std::pair<const char*, const char*>> pictures = {
        {"systemMenuButton", ":/pictures/sysmenu.png"},
        {"minimiseButton", ":/pictures/minimise.png"},
        {"maximiseButton", ":/pictures/maximise.png"},
        {"closeButton", ":/pictures/close.png"}};
    // Each of the four buttons must exist, carry no text and show exactly its resource picture.
    for (const auto& [name, resource] : pictures) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(button(name));
        EXPECT_TRUE(button(name)->text().isEmpty()) << "no text glyph";
        EXPECT_EQ(picture(button(name)->icon()), picture(resource));
    }
    // Maximising swaps the maximise button's picture to restore.png, and showNormal swaps it back.
    window->showMaximized();
    EXPECT_EQ(picture(button("maximiseButton")->icon()), picture(":/pictures/restore.png"));
    window->showNormal();
    EXPECT_EQ(picture(button("maximiseButton")->icon()), picture(":/pictures/maximise.png"));
}

TEST_F(HostTitleBar, TheSystemMenuButtonOpensTheSystemMenuUnderIt)
{
    QToolButton* menuButton = button("systemMenuButton");
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = systemMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->isVisible());
    // The menu opens at the button's bottom-left corner, in global coordinates.
    EXPECT_EQ(menu->pos(), menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    // Five entries: restore at index 0, minimise at 1, maximise at 2, one with empty text at 3,
    // and close at 4.
    EXPECT_EQ(texts, QStringList({"还原(&R)", "最小化(&N)", "最大化(&X)", "", "关闭(&C)"}));
    const QList<QAction*> actions = menu->actions();
    EXPECT_FALSE(actions[0]->isEnabled()) << "a normal window has nothing to restore";
    EXPECT_TRUE(actions[2]->isEnabled());

    actions[2]->trigger();
    EXPECT_TRUE(window->isMaximized());
    // The menu is hidden and opened again so it refreshes. The same action pointers are checked
    // afterwards, so this relies on the menu keeping its actions between showings.
    menu->hide();
    QTest::mouseClick(menuButton, Qt::LeftButton);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[2]->isEnabled()) << "a maximised window cannot grow";
    actions[0]->trigger();
    EXPECT_FALSE(window->isMaximized());

    menu->hide();
    // Triggering the close action leaves the window hidden.
    actions[4]->trigger();
    EXPECT_FALSE(window->isVisible()) << "关闭 closes the window";
}

} // namespace
