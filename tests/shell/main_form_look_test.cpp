// What a user sees of the main form, checked in its pixels and texts: the drop-down menus with
// their side bar and frame, the tabs at the right end of the bottom bar, the login password box,
// Qt's own texts in Chinese and the white ground of a module window.
#include "tests/shell/login_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The codes are written with a comma before each one, and kAllCodes ends without a comma. logIn
// gives the role this whole list, so every entry can be reached when the pictures are taken.
const QString kAllCodes =
    ",dwgl,rygl,sbmlgl,sbnrgl,mcjsgl,sgalgl,stgl,kszygl,kstmgl,sjgl,jhgl,yjpf,"
    "cjgl,cjtj,jsgl1,xtgl,dzbbgl";

// Returns the colour as the lower-case "#rrggbb" text that QColor::name gives by default, so the
// checks can compare against literals such as "#000000". The x and y values must lie inside the
// image.
std::string colourAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).name().toStdString();
}

// Lightness runs from 0 to 255 in QColor. Pure black is 0 and white is 255, and anything below 100
// counts as dark. Using a threshold instead of exact black lets grey-blended glyph pixels count as
// text.
bool isDark(const QColor& colour)
{
    return colour.lightness() < 100;
}

class MainFormLook : public ::testing::Test {
protected:
    // The probe windows are registered before the form starts, and the role and person rows exist
    // before the login. The ASSERT returns only from this helper, so the calling test goes on even
    // when the login failed.
    void logIn()
    {
        RegisterProbeWindows();
        driver.database.role("RT", "教员", kAllCodes);
        driver.database.person("P1", "zhang", "张三", "pw", "1010", "RT");
        driver.start();
        driver.loginByButton("zhang", "pw");
        ASSERT_TRUE(driver.loggedIn());
    }

    // A fresh driver for each test owns the form, its database rows and the message boxes it
    // records.
    MainFormDriver driver;
};

TEST_F(MainFormLook, EveryDropDownMenuHasABlackSideBarAFrameAndReadableItems)
{
    logIn();
    for (const char* name : {"danweiMenu", "shubenMenu", "shitiMenu", "chenjiMenu"}) {
        SCOPED_TRACE(name);
        auto* menu = driver.form->findChild<QMenu*>(name);
        ASSERT_TRUE(menu);
        // adjustSize lays out the hidden menu, so actionGeometry and grab give real sizes without
        // the menu being shown.
        menu->adjustSize();
        const QList<QAction*> items = menu->actions();
        const QRect first = menu->actionGeometry(items.first());
        EXPECT_EQ(first.height(), 20);

        // The menu is grabbed hidden, and every sample is taken on the middle row of the first
        // item.
        const QImage image = menu->grab().toImage();
        const int middle = first.center().y();
        // Columns 13 and 25 lie inside a 26-wide black side bar that spans columns 0 to 25. The
        // last column and the top row are the frame. Four pixels in from the right lands on the
        // item's background, clear of the frame.
        EXPECT_EQ(colourAt(image, 13, middle), "#000000") << "the side bar";
        EXPECT_EQ(colourAt(image, 25, middle), "#000000") << "the side bar is 26 wide";
        EXPECT_EQ(colourAt(image, image.width() - 1, middle), "#000000") << "the frame";
        EXPECT_EQ(colourAt(image, image.width() / 2, 0), "#000000") << "the frame";
        EXPECT_EQ(colourAt(image, image.width() - 4, middle), "#ffffff") << "the item's colour";
        bool darkText = false;
        // The scan runs from column 28, just past the side bar, up to two pixels short of the
        // right edge. Any one dark pixel counts as text.
        for (int x = 28; x < image.width() - 2; ++x)
            darkText = darkText || isDark(image.pixelColor(x, middle));
        EXPECT_TRUE(darkText) << "black text on the light item";

        // Setting the active action repaints the first item highlighted. The side bar must stay
        // black under the highlight.
        menu->setActiveAction(items.first());
        const QImage selected = menu->grab().toImage();
        EXPECT_EQ(colourAt(selected, selected.width() - 4, middle), "#3973c4");
        EXPECT_EQ(colourAt(selected, 13, middle), "#000000");
    }
}

TEST_F(MainFormLook, TheTabsStandSideBySideAtTheRightEndOfTheBottomBar)
{
    logIn();
    const auto& ui = driver.ui();
    // Each tab starts one pixel past its neighbour's last column, so Image14, Panel21, Image12 and
    // Panel19 touch in that order. The last tab ends on Panel5's final column: if Panel5 were 800
    // wide, Panel19's right edge would be at 799.
    EXPECT_EQ(ui.Panel21->x(), ui.Image14->geometry().right() + 1);
    EXPECT_EQ(ui.Image12->x(), ui.Panel21->geometry().right() + 1);
    EXPECT_EQ(ui.Panel19->x(), ui.Image12->geometry().right() + 1);
    EXPECT_EQ(ui.Panel19->geometry().right(), ui.Panel5->width() - 1);
}

// Inside a host whose frame carries a style sheet, as the host program's window does.
TEST_F(MainFormLook, TheLoginPasswordBoxShowsAStarForEveryCharacter)
{
    QFrame host;
    host.setObjectName("suiForm1");
    host.setStyleSheet("QFrame#suiForm1 { background: #E7E7E7; border: 1px solid black; }");
    auto* layout = new QVBoxLayout(&host);
    auto* form = new Trezovez(&host);
    layout->addWidget(form);
    host.resize(802, 570);
    host.show();
    // The box starts with a prefilled text. displayText shows one star per character, so five
    // characters give five stars.
    EXPECT_EQ(form->ui().Edit2->text(), "qelto");
    EXPECT_EQ(form->ui().Edit2->displayText(), "*****");
}

TEST_F(MainFormLook, QtsOwnTextsReadInChineseOnceTheFormIsMade)
{
    // Only starting the form is needed here, with no login. The translation is looked up under the
    // "QPlatformTheme" context.
    driver.start();
    for (const auto& [english, chinese] : {std::pair{"OK", "确定"}, std::pair{"Cancel", "取消"}})
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", english), chinese);
}

TEST_F(MainFormLook, AModuleWindowWithoutAColourOfItsOwnIsWhite)
{
    logIn();
    // Right after the login a module window is already open. The ASSERT keeps the next lines from
    // using a null pointer.
    ASSERT_TRUE(CurrentModule) << "the learner's first page";
    const QImage form = driver.form->grab().toImage();
    // The module's centre is mapped into form coordinates so that it can be read from the grab of
    // the whole form.
    const QPoint centre = CurrentModule->mapTo(driver.form.get(), CurrentModule->rect().center());
    EXPECT_EQ(colourAt(form, centre.x(), centre.y()), "#ffffff");
    // The module's top-left corner in form coordinates must equal the top-left corner of the
    // client panel qujian.
    const QPoint client = driver.ui().qujian->mapTo(driver.form.get(), QPoint(0, 0));
    EXPECT_EQ(CurrentModule->mapTo(driver.form.get(), QPoint(0, 0)), client)
        << "the window covers the client panel";
}

} // namespace
