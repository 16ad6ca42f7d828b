// Unit code rules.
#include "organisation/rules/UnitCodes.h"

#include "platform/core/db/Connection.h"

namespace unitcodes {
namespace {

bool isAsciiLetterOrDigit(QChar character)
{
    // Compares the code unit with ASCII ranges, so letters and digits of other scripts are
    // refused.
    const char16_t c = character.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool isValidSegment(const QString& segment)
{
    return segment.size() == 2 && isAsciiLetterOrDigit(segment.at(0)) &&
           isAsciiLetterOrDigit(segment.at(1));
}

QString childCode(const QString& parentCode, const QString& segment)
{
    return parentCode + segment;
}

CodeParts splitCode(const QString& code, bool isTopOfTree)
{
    // A top unit, or a code shorter than two, stays whole; "0102" below the top splits into "01"
    // and "02".
    if (isTopOfTree || code.size() < 2)
        return {code, QString()};
    return {code.chopped(2), code.right(2)};
}

QStringList branchCodes(db::Connection& connection, const QString& code)
{
    // The code is bound once for each of the condition's three placeholders.
    db::Query units(connection,
                    QStringLiteral("select 单位编号 from 部门单位 where ") + kBelowCodeCondition,
                    {code, code, code});
    QStringList codes;
    while (units.next())
        codes << units.text(0);
    return codes;
}

bool clashes(const QString& code, const QString& parentCode, const QStringList& parentBranch)
{
    for (const QString& existing : parentBranch) {
        // With parent "01", code "01D1" clashes with an existing "01D1A2" because that code begins
        // with it. It also clashes with an existing "01D", which is longer than the parent and a
        // prefix of it.
        if (existing.startsWith(code) ||
            (existing.size() > parentCode.size() && code.startsWith(existing)))
            return true;
    }
    return false;
}

QString importedChildCode(const QString& parentCode, int number, const QStringList& parentBranch)
{
    // Parent "01" and number 3 give "01D3" when no code of the branch clashes with it.
    if (number >= 1 && number <= 9) {
        const QString code = parentCode + QLatin1Char('D') + QChar(u'0' + number);
        if (!clashes(code, parentCode, parentBranch))
            return code;
    }
    // Segments counted in base 36 over the digits and capital letters: "DA" is 13 * 36 + 10.
    static const QString symbols = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const int base = int(symbols.size());
    // Runs from 478 to 1295: 478 is "DA" (478 / 36 = 13 gives D, 478 % 36 = 10 gives A) and 1295
    // is "ZZ". The number plays no part here; the first free segment is taken.
    for (int segment = 13 * base + 10; segment < base * base; ++segment) {
        const QString code = parentCode + symbols.at(segment / base) + symbols.at(segment % base);
        if (!clashes(code, parentCode, parentBranch))
            return code;
    }
    // Empty once all 818 segments from DA to ZZ clash.
    return QString();
}

} // namespace unitcodes
