// What the paper windows show before anything is done: the lists' skin and the cursor of a
// disabled 删除, and the replace picker's size beside the add picker's.
#include "papers/Pickers.h"
#include "papers/jihuaM.h"
#include "papers/shijuanM.h"
#include "tests/papers/paper_support.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/Seams.h"
#include "ui_jihuaM.h"
#include "ui_shijuanM.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace papertest;

struct ListCase {
    const char* name;
    std::function<std::unique_ptr<TMyForm>()> make;
    QSize size;
};

class PaperListLook : public ::testing::TestWithParam<ListCase> {
protected:
    Seams seams;
    Fixture database;
};

// The DeepBlue skin's frame, and 删除 with nothing ticked: disabled with the no-drop cursor.
TEST_P(PaperListLook, DeepBlueListAndANoDropDeleteUntilATick)
{
    const std::unique_ptr<TMyForm> window = GetParam().make();
    widgettest::openWindow(*window, administrator(database), GetParam().size);
    auto* list = window->findChild<QTreeWidget*>("ListView1");
    const QImage frame = list->grab().toImage();
    EXPECT_EQ(frame.pixelColor(0, frame.height() / 2).name().toStdString(), "#1f3b63");
    auto* remove = window->findChild<QWidget*>("Image2");
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(remove->cursor().shape(), Qt::ForbiddenCursor);
}

INSTANTIATE_TEST_SUITE_P(
    , PaperListLook,
    ::testing::Values(
        ListCase{"paperList", [] { return std::make_unique<Tshijuanmanager>(); }, {913, 543}},
        ListCase{"planList", [] { return std::make_unique<TjihuaManager>(); }, {801, 517}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionPickers, TheReplacePickerIsTwoPixelsSmallerEachWay)
{
    const TAddSHT add;
    const TTiHhuanST replace;
    EXPECT_EQ(add.size(), QSize(863, 568));
    EXPECT_EQ(replace.size(), add.size() - QSize(2, 2));
}

} // namespace
