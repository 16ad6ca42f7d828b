// The password character of an edit, also inside windows that carry style sheets.
#include "platform/widgets/PasswordChar.h"

#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(PasswordChar, EveryCharacterShowsAsTheChosenOneWhateverTheSheetsAround)
{
    QFrame window;
    window.setStyleSheet("QFrame { border: 1px solid black; } QLineEdit { color: navy; }");
    auto* layout = new QVBoxLayout(&window);
    auto* inside = new QLineEdit;
    layout->addWidget(inside);
    platform::setPasswordChar(inside, QLatin1Char('*'));
    inside->setText("pw 1");
    window.show();
    EXPECT_EQ(inside->displayText(), "****");
    EXPECT_EQ(inside->text(), "pw 1");

    // Placed into the window after the character was set.
    QLineEdit moved;
    platform::setPasswordChar(&moved, QLatin1Char('*'));
    moved.setText("abc");
    layout->addWidget(&moved);
    EXPECT_EQ(moved.displayText(), "***");
    layout->removeWidget(&moved);
    moved.setParent(nullptr);
}

} // namespace
