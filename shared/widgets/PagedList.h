// The paged list of a module window: one page of database rows at a time in a list with check
// boxes, the page buttons, page label and page box, the search, delete of the checked rows and
// the record editor for add, modify and view. Every list window of the system uses this one
// class; the window supplies its controls and what is its own.
//
// Taking it up, in the window's constructor after its definition is loaded:
//
//   PagedList::Setup setup;
//   setup.table = "角色";                                  // DeleteRecord's table and key
//   setup.keyColumn = "角色编号";                           // the row key kept in PageKeys
//   setup.columns = {"角色名称", "权限"};                    // texts of columns 1 … n − 1,
//   setup.cells = [](const db::Query& row) { … };          // or computed per row
//   setup.columnWidths = {18, 150, 400};                   // design widths, check column first
//   setup.defaultList = {"select * from 角色 order by 角色编号", {}};
//   setup.searchSelect = "select * from 角色";
//   setup.searchOrder = " order by 角色编号";
//   setup.searchConditions = [this] {                      // only the filled fields
//       QList<PagedList::Condition> conditions;
//       if (!text.isEmpty()) conditions << PagedList::contains("角色名称", text);
//       return conditions; };
//   setup.thing = "角色";                                  // captions 添加角色, 修改角色, 查看角色
//   setup.createEditor = [](EditorMode mode, const QString& key) { // the editor's own inputs
//       auto* editor = new TEditJiaose; editor->EditorMode = mode; editor->RoleId = key;
//       return editor; };
//   setup.buttons, resize, goToResetsList, editorResetsList, isOwnRecord, … : the switches.
//   PagedList::Controls controls = PagedList::namedControls(*this, {.editButtons = true});
//   controls.searchButton = ui->Image9;                    // what the window names otherwise
//   List = new PagedList(*this, controls, std::move(setup));
//
// and in its show handler List->ListFormShow(). Every SQL text is fixed text of the window; the
// values it needs are bound: ListSql goes with ListParams (a search binds "%text%").
#pragma once

#include "platform/widgets/Style.h"
#include "shared/rules/TableSearch.h"
#include "shared/widgets/MyFormm.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
namespace db {
class Query;
}
namespace platform {
class PictureButton;
}

class PagedList : public QObject {
    Q_OBJECT
public:
    // What UpdatePageButtons does besides the page buttons.
    enum class Buttons {
        DeleteByChecks,  // the delete button follows the checks; relayout when none is checked
        RelayoutAlways,  // no delete button; the columns are laid out after every call
        PageButtonsOnly, // the four page buttons only
    };
    // FormResize of the window.
    enum class Resize {
        CheckColumn, // column 0 holds the checks and keeps its width
        AllColumns,  // every column carries data and shares the width
        None,        // the window's resize only sets the buttons (relayout as CheckColumn)
    };

    struct ListQuery {
        QString sql;
        QVariantList params;
    };
    // One condition of a search, " and "-joined after " where ": SQL with ? and its values.
    struct Condition {
        QString sql;
        QVariantList values;
    };
    // The rows whose column is like '%text%'; a text without wildcards and ASCII letters is
    // first searched for as it is, which reads faster.
    static Condition contains(const QString& column, const QString& text);
    static Condition equals(const QString& column, const QVariant& value);
    // The person number in `column` is one of a person whose 姓名 contains text.
    static Condition personNameContains(const QString& column, const QString& text);

    struct Controls {
        QTreeWidget* list = nullptr;                    // ListView1
        QLabel* pageLabel = nullptr;                    // Label1
        QLineEdit* pageBox = nullptr;                   // Edit1
        platform::PictureButton* goButton = nullptr;    // Image7
        platform::PictureButton* firstButton = nullptr; // 首页
        platform::PictureButton* previousButton = nullptr;
        platform::PictureButton* nextButton = nullptr;
        platform::PictureButton* lastButton = nullptr;
        platform::PictureButton* addButton = nullptr;
        platform::PictureButton* modifyButton =
            nullptr; // the action button that follows the selection
        platform::PictureButton* deleteButton = nullptr;
        platform::PictureButton* searchButton = nullptr;
        platform::PictureButton* checkToggle = nullptr; // the tick of the caption strip
        QList<QLabel*> captions;                        // COL1, COL2, …
        QWidget* leftMargin = nullptr; // side panels, when the window takes that switch
        QWidget* rightMargin = nullptr;
    };
    // Which controls of the shared names namedControls looks for besides the page controls.
    struct Named {
        bool editButtons = false; // 添加 Image1, 修改 Image10, 删除 Image2 and the tick Image13
        bool sideMargins = false; // the side panels pabell and Panelr
    };
    // The controls that paged windows name alike, found by object name in `window`: ListView1,
    // Label1, Edit1, the go button Image7, the page buttons Image3, Image4, Image5 and Image6
    // (first, previous, next, last), the captions COL1, COL2, … and those `named` asks for. A
    // name the window lacks stays empty; the window sets the controls it names otherwise.
    static Controls namedControls(const QWidget& window, Named named);
    static Controls namedControls(const QWidget& window) { return namedControls(window, {}); }

    struct Setup {
        QString table;     // DeleteRecord: delete from <table> where <keyColumn> = ?
        QString keyColumn; // the row key
        QStringList columns;
        std::function<QStringList(const db::Query& row)> cells; // replaces `columns` when set
        QList<int> columnWidths; // design widths of all columns, the check-box column included
        bool checkColumn = true; // column 0 is the empty check-box column
        bool keysInPageKeys =
            true; // else only the rows carry their keys (PageKeys is the window's)

        ListQuery defaultList; // on show, and where a switch resets the list
        ListQuery ownList;     // on show for users without the administrator role (owner filter)
        QString searchSelect;  // SearchClick: searchSelect [+ " where " + conditions] + searchOrder
        QString searchOrder;
        std::function<QList<Condition>()> searchConditions;
        // searchSelect reads `table` alone, a table with rowids, and searchOrder orders by a unique
        // key: the search's pages are then counted by paging::countTableSearch, so that a search
        // that few rows match takes its count and its page from one pass over the table.
        bool searchOneTable = false;

        // Switch owner filter: the test whether a row is the user's own; delete and modify pass
        // over other rows unless RoleNames holds the role "系统管理员".
        std::function<bool(const QString& key)> isOwnRecord;
        // Replaces the one-statement delete (windows that delete more than one row per key).
        std::function<bool(const QString& key)> deleteRecord;

        QString thing; // what the list holds, for the editor captions
        // Makes the editor for a mode and key (empty for an add) with its own inputs set. The
        // list hands over the login context, sets the caption and the title label Label2, shows
        // it modally, releases it and reloads the page.
        std::function<TMyForm*(EditorMode mode, const QString& key)> createEditor;
        struct {
            bool add = false, modify = false, view = false;
        } editorResetsList; // ListSql := defaultList before the reload after these editors
        // Runs after an editor closed, before the reload: the window may set ListSql and
        // ListParams itself, or return false to leave the list as it is.
        std::function<bool(EditorMode mode)> afterEditor;

        Buttons buttons = Buttons::DeleteByChecks;
        Resize resize = Resize::CheckColumn;
        bool goToResetsList = false; // an accepted go-to first sets ListSql := defaultList
        bool loadOnShow = true;      // ListFormShow loads the first page
        // A database error while a page is read ends the load without a message, keeping the
        // rows read so far, the label and the buttons; otherwise it reaches the handler guard,
        // which shows its text.
        bool quietReads = false;
        bool timerUpdatesButtons = false; // Timer1 runs UpdatePageButtons instead of FormResize
        platform::SkinStyle skin = platform::SkinStyle::DeepBlue; // the list's skin
        Qt::CursorShape deleteIdleCursor = Qt::ArrowCursor; // delete button with nothing checked
        Qt::CursorShape actionIdleCursor = Qt::ForbiddenCursor; // modify button with no selection
        std::function<void()> prepareOnShow; // the window's own step of ListFormShow
        // What a row keeps besides its key, set on its item as it is made.
        std::function<void(QTreeWidgetItem& item, const db::Query& row)> rowData;
    };

    PagedList(TMyForm& form, const Controls& controls, Setup setup);

    Setup& setup() { return setup_; }
    const Controls& controls() const { return controls_; }

    void ListFormShow();
    void LoadPage(int mode, const QString& sql, const QVariantList& params = {});
    void UpdatePageButtons();
    void PageButtonClick(int mode);
    void GoToPageClick();
    void SearchClick();
    void DeleteCheckedClick();
    bool DeleteRecord(const QString& key);
    void OpenEditor(EditorMode mode);
    void ListView1Click();
    void ToggleChecksClick();
    void FormResize();
    void Timer1Timer();

    // The key a row of the list carries.
    static QString keyOf(const QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isAdministrator() const;
    void relayout(Resize resize);
    void openEditorFor(EditorMode mode, const QString& key);
    QStringList keysWhere(const std::function<bool(const QTreeWidgetItem*)>& test) const;

    TMyForm& form_;
    Controls controls_;
    Setup setup_;
    QTimer* timer_;
    std::optional<paging::TableSearch> search_; // the last search, with searchOneTable
};
