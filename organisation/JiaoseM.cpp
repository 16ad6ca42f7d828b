// The role list window on the shared paged list.
#include "organisation/JiaoseM.h"

#include "ui_JiaoseM.h"

#include "organisation/EditJiaoseM.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "shared/rules/Lookup.h"
#include "shared/widgets/PagedList.h"

TJiaoseManager::TJiaoseManager(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TJiaoseManager>())
{
    ui_->setupUi(this);

    // Everything PagedList needs is gathered here: table, key, how a row becomes cells, the
    // queries, search and the editor.
    PagedList::Setup setup;
    setup.table = QStringLiteral("角色");
    setup.keyColumn = QStringLiteral("角色编号");
    // Each row becomes the role name and the module names decoded from its 权限 text, behind the
    // leading column that the width 18 is for.
    setup.cells = [this](const db::Query& row) {
        return QStringList{row.text(QStringLiteral("角色名称")),
                           ModuleNamesOf(row.text(QStringLiteral("权限")))};
    };
    setup.columnWidths = {18, 150, 400};
    setup.defaultList = {QStringLiteral("select * from 角色 order by 角色编号"), {}};
    setup.searchSelect = QStringLiteral("select * from 角色");
    setup.searchOrder = QStringLiteral(" order by 角色编号");
    // This runs at search time. A name that is empty or only trailing spaces adds no condition, so
    // the search lists every role in 角色编号 order.
    setup.searchConditions = [this] {
        QList<PagedList::Condition> conditions;
        const QString name = platform::trimTrailing(ui_->Edit2->text());
        if (!name.isEmpty())
            conditions << PagedList::contains(QStringLiteral("角色名称"), name);
        return conditions;
    };
    setup.thing = QStringLiteral("角色");
    // The editor gets the mode and the selected 角色编号 as RoleId.
    setup.createEditor = [](EditorMode mode, const QString& key) -> TMyForm* {
        auto* editor = new TEditJiaose;
        editor->EditorMode = mode;
        editor->RoleId = key;
        return editor;
    };
    // With view set, the list is reset after the view editor closes as well.
    setup.editorResetsList.view = true;
    setup.deleteIdleCursor = Qt::ForbiddenCursor;

    PagedList::Controls controls = PagedList::namedControls(*this, {.editButtons = true});
    // The search button is set by hand after the named controls are collected.
    controls.searchButton = ui_->Image9;
    List_ = new PagedList(*this, controls, std::move(setup));
}

TJiaoseManager::~TJiaoseManager() = default;

void TJiaoseManager::FormShow()
{
    // Showing the window leaves all loading and paging to the list.
    List_->ListFormShow();
}

QString TJiaoseManager::ModuleNamesOf(const QString& permissions)
{
    return ::ModuleNamesOf(Conn, permissions);
}
