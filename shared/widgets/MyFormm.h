// Base of every module window and dialog: the login context it was opened with and the state of
// its paged list, so that no window reaches back to the main form.
#pragma once

#include "shared/rules/LoginContext.h"

#include <QSize>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QAbstractItemView;

// What a record editor was opened for.
enum class EditorMode { Add = 1, Modify = 2, View = 3 };

class TMyForm : public QWidget, public LoginContext {
    Q_OBJECT
public:
    explicit TMyForm(QWidget* parent = nullptr);
    ~TMyForm() override;

    LoginContext& context() { return *this; }
    const LoginContext& context() const { return *this; }

    // The window's show handler: runs, guarded, each time the window is shown by the program
    // (not when the window system shows it again).
    virtual void FormShow() {}
    // The window's resize handler: runs, guarded, each time the window's size changes.
    virtual void FormResize() {}
    // Shows the window modally and returns once it has been closed or hidden.
    void ShowModal();
    // Whether Conn is set and open; a window's database work is skipped while it is not.
    bool connected() const;
    // A box with the caption "系统提示" owned by this window; returns the button pressed.
    int systemMessage(const QString& text, unsigned flags);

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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
