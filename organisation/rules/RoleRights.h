// A role's stored 权限 text: the codes of its granted modules, each preceded by ",". Which codes
// a text grants is the login's test (permissions::isGranted).
#pragma once

#include <QString>
#include <QStringList>

namespace rolerights {

// ",dwgl,rygl" for the codes dwgl and rygl, in the given order; empty for no code.
QString permissionText(const QStringList& codes);

} // namespace rolerights
