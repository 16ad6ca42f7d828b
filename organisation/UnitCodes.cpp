// Unit code rules.
#include "organisation/UnitCodes.h"

namespace unitcodes {
namespace {

bool isAsciiLetterOrDigit(QChar character)
{
    const char16_t c = character.unicode();
    // Only the 62 ASCII letters and digits count, so full-width or other Unicode letters and
    // digits are refused.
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
    // Example: "0102" below the top gives "01" and "02". The top of the tree, or a code shorter
    // than two characters, gives the whole code and an empty segment.
    if (isTopOfTree || code.size() < 2)
        return {code, QString()};
    return {code.chopped(2), code.right(2)};
}

} // namespace unitcodes
