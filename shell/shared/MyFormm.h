// Base of every module window and dialog: the login context it was opened with and the state of
// its paged list, so that no window reaches back to the main form.
#pragma once

#include <QSize>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

namespace db {
class Connection;
}
class QAbstractItemView;

class TMyForm : public QWidget {
    Q_OBJECT
public:
    explicit TMyForm(QWidget* parent = nullptr);
    ~TMyForm() override;

    // Hand-over to a dialog this window opens: the context without RootUnitName, RoleNames
    // and the list state.
    void HandOverTo(TMyForm& dialog) const;

    // Gives a report-style list its 20-pixel rows.
    void ApplyRowHeight(QAbstractItemView* list) const;

    QSize ImageListHG{0, 20}; // row-height image list: width 0, height 20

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
    QString ListSql;
    QVariantList ListParams; // the values bound to the ? of ListSql, in order
    QStringList PageKeys;
    int PageKeyCount = 0;
    int RecordTotal = 0;
    int PageRows = 0;
    int PageIndex = 0;
    int UnitTreeMode = 0;
    int PaperChooseOne = 0;
};
