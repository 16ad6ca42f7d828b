// The unit tree and the unit combo: which units they show, in which order and with which codes,
// from the top unit or from the user's own unit; and the unit code rules.
#include "organisation/rules/UnitCodes.h"
#include "shared/widgets/MyFormm.h"
#include "shared/widgets/NodeData.h"
#include "shared/widgets/UnitTree.h"
#include "tests/fixtures/Fixture.h"

#include <QComboBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// One line per node in pre-order: the depth in blanks, the name, the code, "+" when expanded.
QStringList outline(const QTreeWidget& tree)
{
    // Pre-order keeps every node right after its parent, so " 一部/101001" comes before "
    // 一组/10100101". walk is a std::function because the lambda calls itself.
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* node,
                                                                int depth) {
        lines << QString(depth, QLatin1Char(' ')) + node->text(0) + QLatin1Char('/') +
                     nodeData(node).Id + (node->isExpanded() ? QStringLiteral("+") : QString());
        for (int child = 0; child < node->childCount(); ++child)
            walk(node->child(child), depth + 1);
    };
    for (int top = 0; top < tree.topLevelItemCount(); ++top)
        walk(tree.topLevelItem(top), 0);
    return lines;
}

QStringList items(const QComboBox& combo)
{
    QStringList texts;
    for (int item = 0; item < combo.count(); ++item)
        texts << combo.itemText(item);
    return texts;
}

class UnitTree : public ::testing::Test {
protected:
    // 101002 is inserted before 101001. RootUnitNo is the top for mode 1, and UnitNo is the user's
    // own unit for mode 0.
    void SetUp() override
    {
        // Inserted out of code order: siblings still come in code order.
        database.unit("1010", "总部")
            .unit("101002", "二部", "1010")
            .unit("101001", "一部", "1010")
            .unit("10100101", "一组", "101001");
        // form keeps a raw pointer to the fixture's connection. database is declared before form,
        // so it is destroyed after form.
        form.Conn = &database.connection();
        form.RootUnitNo = QStringLiteral("1010");
        form.UnitNo = QStringLiteral("101001");
    }

    Fixture database;
    TMyForm form;
    QTreeWidget tree;
    QComboBox combo;
    QStringList codes;
};

TEST_F(UnitTree, FromTheTopUnitTheTreeAndComboListTheBranchInPreOrder)
{
    form.UnitTreeMode = 1;
    // The brace list names the tree, the combo, the code list and a code to select. Empty or null
    // entries are left out.
    BuildUnitTree(form, {&tree, &combo, &codes, {}});

    // Only the top node is expanded. The deeper nodes stay collapsed.
    EXPECT_EQ(outline(tree),
              QStringList({"总部/1010+", " 一部/101001", "  一组/10100101", " 二部/101002"}));
    // Each level of depth adds "  :" to the combo text before the name: depth 1 gives "  : 一部" and
    // depth 2 gives "  :  : 一组".
    EXPECT_EQ(items(combo), QStringList({"总部", "  : 一部", "  :  : 一组", "  : 二部"}));
    EXPECT_EQ(codes, QStringList({"1010", "101001", "10100101", "101002"}));
}

TEST_F(UnitTree, FromTheUsersOwnUnitInTreeModeZero)
{
    form.UnitTreeMode = 0;
    BuildUnitTree(form, {&tree, &combo, &codes, {}});

    EXPECT_EQ(outline(tree), QStringList({"一部/101001+", " 一组/10100101"}));
    EXPECT_EQ(items(combo), QStringList({"一部", "  : 一组"}));
    // The code array has room for every unit of the table.
    EXPECT_EQ(codes, QStringList({"101001", "10100101", "", ""}));
}

TEST_F(UnitTree, AComboWithoutItsOwnArrayKeepsTheCodesInPageKeys)
{
    form.UnitTreeMode = 1;
    // Without a tree or a code list, the codes land in form.PageKeys. The selected code 10100101
    // is third in pre-order, so the combo's current index is 2.
    BuildUnitTree(form, {nullptr, &combo, nullptr, QStringLiteral("10100101")});

    EXPECT_EQ(form.PageKeys, QStringList({"1010", "101001", "10100101", "101002"}));
    EXPECT_EQ(form.PageKeyCount, 4);
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST_F(UnitTree, EveryBuildReplacesWhatAnEarlierOneShowed)
{
    form.UnitTreeMode = 1;
    BuildUnitTree(form, {&tree, &combo, &codes, {}});
    database.connection().execute("delete from 部门单位 where 单位编号 = ?", {"101002"});
    // The second build leaves no trace of 101002. The code list shrinks to three entries instead
    // of growing.
    BuildUnitTree(form, {&tree, &combo, &codes, {}});

    EXPECT_EQ(outline(tree), QStringList({"总部/1010+", " 一部/101001", "  一组/10100101"}));
    EXPECT_EQ(codes, QStringList({"1010", "101001", "10100101"}));
}

TEST_F(UnitTree, AMissingTopUnitOrAnEmptyTableLeaveTreeAndComboEmpty)
{
    form.UnitTreeMode = 0;
    // Mode 0 with no unit of the user has no top to start from.
    form.UnitNo.clear();
    BuildUnitTree(form, {&tree, &combo, &codes, {}});
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(combo.count(), 0);

    database.connection().execute("delete from 部门单位");
    form.UnitTreeMode = 1;
    BuildUnitTree(form, {&tree, &combo, &codes, {}});
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(codes.isEmpty());
}

TEST_F(UnitTree, AUnitNamingItselfAsParentIsShownOnceAndTheBuildEnds)
{
    // 101003 is its own parent. The update then makes 101001 and 10100101 each other's parent.
    // Neither pair hangs under 1010, so mode 1 shows 1010 with 二部 only.
    database.unit("101003", "自环", "101003");
    database.connection().execute("update 部门单位 set 上级单位编号 = ? where 单位编号 = ?",
                                  {"10100101", "101001"});
    form.UnitTreeMode = 1;
    BuildUnitTree(form, {&tree, &combo, &codes, {}});
    EXPECT_EQ(outline(tree), QStringList({"总部/1010+", " 二部/101002"}));

    database.connection().execute("update 部门单位 set 上级单位编号 = ? where 单位编号 = ?",
                                  {"101003", "101002"});
    form.UnitTreeMode = 0;
    form.UnitNo = QStringLiteral("101003");
    BuildUnitTree(form, {&tree, &combo, &codes, {}});
    // Starting from 101003 in mode 0, it appears once as the top with 二部 under it. It is not
    // repeated as its own child.
    EXPECT_EQ(outline(tree), QStringList({"自环/101003+", " 二部/101002"}));
}

struct SegmentCase {
    const char* name;
    const char* segment;
    bool valid;
};

class UnitCodeSegment : public ::testing::TestWithParam<SegmentCase> {};

// Each segment is checked alone. Only exactly two ASCII letters or digits pass, so "０１" in
// full-width digits and "部门" both fail.
TEST_P(UnitCodeSegment, IsExactlyTwoAsciiLettersOrDigits)
{
    EXPECT_EQ(unitcodes::isValidSegment(QString::fromUtf8(GetParam().segment)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    , UnitCodeSegment,
    ::testing::Values(SegmentCase{"digits", "01", true}, SegmentCase{"letters", "aZ", true},
                      SegmentCase{"digitAndLetter", "9x", true}, SegmentCase{"empty", "", false},
                      SegmentCase{"oneCharacter", "1", false},
                      SegmentCase{"threeCharacters", "012", false},
                      SegmentCase{"percentSign", "0%", false},
                      SegmentCase{"underscore", "_1", false}, SegmentCase{"blank", " 1", false},
                      SegmentCase{"chinese", "部门", false},
                      SegmentCase{"fullWidthDigits", "０１", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitCodeParts, TheTopOfATreeShowsItsWholeCodeOthersTheirParentAndSegment)
{
    // A code that is the top of a tree is kept whole as the parent part, with an empty segment.
    const auto top = unitcodes::splitCode(QStringLiteral("101001"), true);
    EXPECT_EQ(top.parentPart, "101001");
    EXPECT_TRUE(top.segment.isEmpty());
    // Any other code loses its last two characters to the segment: "10100102" gives "101001" and
    // "02".
    const auto child = unitcodes::splitCode(QStringLiteral("10100102"), false);
    EXPECT_EQ(child.parentPart, "101001");
    EXPECT_EQ(child.segment, "02");
}

} // namespace
