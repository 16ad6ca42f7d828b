// Unit codes: a unit's code is its parent's code followed by a segment of two ASCII letters or
// digits, so a unit's branch is every unit whose code begins with its code; the top unit's
// parent code is "-1".
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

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

// The condition on 部门单位 that selects the units below a code: every code that begins with it
// and is longer. Binds that code three times.
inline const QString kBelowCodeCondition =
    QStringLiteral("length(单位编号) > length(?) and substr(单位编号, 1, length(?)) = ?");

// The codes below a unit.
QStringList branchCodes(db::Connection& connection, const QString& code);

// Whether a new unit's code would break the prefix rule among the codes below its parent: an
// existing code begins with it (or equals it), or an existing code longer than the parent's is a
// prefix of it.
bool clashes(const QString& code, const QString& parentCode, const QStringList& parentBranch);

// The code of the unit that the import numbers `number` (from 1) under a parent: the parent's
// code and "D" with the digit for 1 to 9; from 10 on, and for a number whose "D" code clashes,
// the first segment after "D9" in the order DA … DZ, E0 … E9, EA … ZZ that clashes with no code
// of `parentBranch`. An empty text when no such segment is left.
QString importedChildCode(const QString& parentCode, int number, const QStringList& parentBranch);

} // namespace unitcodes
