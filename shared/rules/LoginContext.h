// The login context: what the main form knows of the logged-in person and the settings, handed to
// every module window it opens and on from a window to its dialogs.
#pragma once

#include <QString>

namespace db {
class Connection;
}

struct LoginContext {
    db::Connection* Conn = nullptr; // the main form's connection; not owned
    QString EmpName;
    QString EmpNo;
    QString UnitName;
    QString UnitNo;
    QString RootUnitName;
    QString RootUnitNo;
    QString RoleNames;
    QString Permissions;
    QString ServerHost;
    QString SiteHost;
    int PageRows = 0;
    int UnitTreeMode = 0;
    int PaperChooseOne = 0;

    // What a window hands to a dialog it opens: everything but RootUnitName and RoleNames.
    LoginContext forDialog() const
    {
        LoginContext handed = *this;
        handed.RootUnitName.clear();
        handed.RoleNames.clear();
        return handed;
    }
};
