// Codes of imported units: "D" and the digit up to 9, then free two-character segments after
// "D9", so that a unit's code begins exactly the codes of its branch.
#include "organisation/rules/UnitCodes.h"

#include <gtest/gtest.h>

namespace {

// One call: the number of the imported unit, the codes already below the parent, and the code
// expected back.
struct CodeCase {
    const char* what;
    int number;
    QStringList branch; // codes already below the parent "1010"
    QString code;
};

class ImportedUnitCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ImportedUnitCode, FollowsTheNumberAndAvoidsEveryClash)
{
    const CodeCase& c = GetParam();
    EXPECT_EQ(unitcodes::importedChildCode("1010", c.number, c.branch), c.code);
}

// Numbers 1 to 9 give D1 to D9 unless that code clashes. Otherwise the first free segment after D9
// is taken, with the second character running through digits before letters, so DZ is followed by
// E0.
INSTANTIATE_TEST_SUITE_P(
    Codes, ImportedUnitCode,
    ::testing::Values(
        CodeCase{"first under an empty parent", 1, {}, "1010D1"},
        CodeCase{"ninth", 9, {}, "1010D9"},
        CodeCase{"tenth takes the first segment after D9", 10, {}, "1010DA"},
        CodeCase{"the tenth passes over a used DA", 10, {"1010DA"}, "1010DB"},
        CodeCase{"after DZ comes E0", 10,
                 [] {
                     // Every segment from DA to DZ is taken, which forces the next first letter.
                     QStringList used;
                     for (QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                         used << QStringLiteral("1010D") + c;
                     return used;
                 }(),
                 "1010E0"},
        CodeCase{"a taken D code moves on after D9", 3, {"1010D3"}, "1010DA"},
        CodeCase{
            "a grandchild marks its parent's code as taken", 3, {"1010D3", "1010D301"}, "1010DA"},
        CodeCase{"a stored longer code that begins with D1", 1, {"1010D10"}, "1010DA"},
        CodeCase{"a stored one-character segment begins every D code", 2, {"1010D"}, "1010E0"},
        CodeCase{"other children do not matter", 4, {"101001", "101002", "1010AB"}, "1010D4"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character in
        // the description becomes an underscore.
        std::string name(info.param.what);
        for (char& character : name)
            if (!std::isalnum(static_cast<unsigned char>(character)))
                character = '_';
        return name;
    });

TEST(ImportedUnitCode, RunsOutAfterZZ)
{
    // "1010D" blocks every D segment, and "1010E" to "1010Z" block every segment that starts with
    // those letters, so nothing is left and the result is empty.
    QStringList used{"1010D"};
    for (QChar first : QStringLiteral("EFGHIJKLMNOPQRSTUVWXYZ"))
        used << QStringLiteral("1010") + first;
    EXPECT_TRUE(unitcodes::importedChildCode("1010", 12, used).isEmpty());
}

TEST(UnitCodeClash, IsAPrefixEitherWayBelowTheParent)
{
    struct Case {
        QString code;
        QStringList branch;
        bool clashes;
    };
    // A code clashes when it begins a branch code or a branch code begins it. "101050" clashes
    // with "10105" but not with "101005" or "10100501".
    const QList<Case> cases{
        {"101001", {}, false},
        {"101001", {"101001"}, true},
        {"1010D1", {"1010D10"}, true},
        {"101050", {"10105"}, true},
        {"101050", {"101005", "10100501"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitcodes::clashes(c.code, "1010", c.branch), c.clashes)
            << c.code.toStdString() << " among " << c.branch.join(',').toStdString();
}

} // namespace
