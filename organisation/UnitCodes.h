// Unit codes: a unit's code is its parent's code followed by a segment of two ASCII letters or
// digits, so a unit's branch is every unit whose code begins with its code; the top unit's
// parent code is "-1".
#pragma once

#include <QString>

namespace unitcodes {

inline const QString kTopParentCode = QStringLiteral("-1");

// Exactly two characters, each an ASCII letter or digit.
bool isValidSegment(const QString& segment);

QString childCode(const QString& parentCode, const QString& segment);

// A code as the unit editor shows it: the parent part and the unit's own segment. The top of a
// tree shows its whole code with an empty segment.
struct CodeParts {
    QString parentPart;
    QString segment;
};
CodeParts splitCode(const QString& code, bool isTopOfTree);

} // namespace unitcodes
