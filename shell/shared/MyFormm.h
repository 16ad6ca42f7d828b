// Base of every module window and dialog: the login context it was opened with and the state of
// its paged list, so that no window reaches back to the main form.
#pragma once

#include "shell/shared/LoginContext.h"

#include <QSize>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QAbstractItemView;

class TMyForm : public QWidget, public LoginContext {
    Q_OBJECT
public:
    explicit TMyForm(QWidget* parent = nullptr);
    ~TMyForm() override;

    LoginContext& context() { return *this; }
    const LoginContext& context() const { return *this; }

    // Hand-over to a dialog this window opens: the context without RootUnitName, RoleNames
    // and the list state.
    void HandOverTo(TMyForm& dialog) const;

    // Gives a report-style list its 20-pixel rows.
    void ApplyRowHeight(QAbstractItemView* list) const;

    QSize ImageListHG{0, 20}; // row-height image list: width 0, height 20

    QString ListSql;
    QVariantList ListParams; // the values bound to the ? of ListSql, in order
    QStringList PageKeys;
    int PageKeyCount = 0;
    int RecordTotal = 0;
    int PageIndex = 0;
};
