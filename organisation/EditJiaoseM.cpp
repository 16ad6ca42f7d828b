// The role editor window: the module list with ticks, the role's name and the save.
#include "organisation/EditJiaoseM.h"

#include "ui_EditJiaoseM.h"

#include "organisation/rules/RoleRights.h"
#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/MessageBox.h"
#include "shared/rules/Permissions.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/ListLook.h"
#include "shared/widgets/SaveReport.h"
#include "shared/widgets/ShellTexts.h"

#include <QSignalBlocker>

TEditJiaose::TEditJiaose(QWidget* parent)
    : TMyForm(parent), ui_(std::make_unique<Ui::TEditJiaose>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    listlook::prepareList(ui_->ListView1, *this);
    // Column 0 is kept narrow to carry only the tick, and column 1 holds the module name.
    ui_->ListView1->setColumnWidth(0, 20);
    ui_->ListView1->setColumnWidth(1, 200);

    using platform::connectGuarded;
    using Button = platform::PictureButton;
    connectGuarded(ui_->Image1, &Button::clicked, this, [this] { SaveRole(); });
    connectGuarded(ui_->Image2, &Button::clicked, this, [this] { Image2Click(); });
    connectGuarded(ui_->Image16, &Button::clicked, this, [this] { Image16Click(); });
}

TEditJiaose::~TEditJiaose() = default;

void TEditJiaose::FormShow()
{
    // The row height is set even when there is no connection.
    ApplyRowHeight(ui_->ListView1);
    if (!connected())
        return;
    LoadModuleList();
    // An add shows every module unticked and the name empty.
    if (EditorMode == EditorMode::Add)
        return;
    LoadRole();
    // Shown only: the ticks can still be clicked, but nothing is stored.
    if (EditorMode == EditorMode::View)
        ui_->Edit2->setReadOnly(true);
    listlook::rescaleColumns(ui_->ListView1, {}, listlook::ColumnLayout::AllColumns);
}

void TEditJiaose::LoadModuleList()
{
    if (!connected())
        return;
    QTreeWidget* list = ui_->ListView1;
    list->clear();
    // The list, PageKeys and PageKeyCount are cleared together, so row i keeps matching
    // PageKeys[i].
    PageKeys.clear();
    PageKeyCount = 0;
    // A database error ends the loading; what was loaded stays.
    try {
        db::Query modules(*Conn,
                          QStringLiteral("select * from 模块 where 系统 = '0' and 删除 = '1'"));
        while (modules.next()) {
            auto* item = new QTreeWidgetItem({QString(), modules.text(QStringLiteral("名称"))});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            list->addTopLevelItem(item);
            PageKeys << modules.text(QStringLiteral("代号"));
            ++PageKeyCount;
        }
    } catch (const db::Error&) {
    }
}

void TEditJiaose::LoadRole()
{
    try {
        db::Query role(*Conn, QStringLiteral("select * from 角色 where 角色编号 = ?"), {RoleId});
        if (!role.next())
            return;
        ui_->Edit2->setText(role.text(QStringLiteral("角色名称")));
        const QString permissions = role.text(QStringLiteral("权限"));
        QTreeWidget* list = ui_->ListView1;
        // Blocks the list's signals while rows are ticked, so no change handlers fire during
        // loading.
        const QSignalBlocker blocker(list);
        // The loop is bounded by both counts, in case the list and PageKeys differ in length.
        for (int row = 0; row < list->topLevelItemCount() && row < PageKeys.size(); ++row) {
            // A row is ticked when permissions::isGranted finds its module code in the stored 权限
            // text.
            if (permissions::isGranted(permissions, PageKeys[row]))
                list->topLevelItem(row)->setCheckState(0, Qt::Checked);
        }
    } catch (const db::Error&) {
    }
}

void TEditJiaose::SaveRole()
{
    if (!connected())
        return;
    if (EditorMode == EditorMode::View) {
        close();
        return;
    }
    const QString name = platform::trimTrailing(ui_->Edit2->text());
    // An empty name is refused, but a role with no ticks may be saved.
    if (name.isEmpty()) {
        systemMessage(QStringLiteral("数据填写不正确，请检查！"),
                      platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    QStringList ticked;
    QTreeWidget* list = ui_->ListView1;
    // The ticked codes are collected in list order and turned into the stored text by
    // permissionText.
    for (int row = 0; row < list->topLevelItemCount() && row < PageKeys.size(); ++row) {
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            ticked << PageKeys[row];
    }
    const QString permissions = rolerights::permissionText(ticked);

    const bool adding = EditorMode == EditorMode::Add;
    int written = 0;
    try {
        if (adding)
            written = Conn->execute(
                QStringLiteral("INSERT INTO 角色(角色编号, 角色名称,权限) VALUES(?,?,?)"),
                {NewRecordId(), name, permissions});
        else
            written =
                Conn->execute(QStringLiteral("UPDATE 角色 set 角色名称=?, 权限=? where 角色编号=?"),
                              {name, permissions, RoleId});
    } catch (const db::Error&) {
        // A database error counts as no row written, which reportSave reports.
        written = 0;
    }
    // An update of a role deleted meanwhile changes no row and is no success.
    reportSave(this, saveOperation(adding), written);
}

void TEditJiaose::Image2Click()
{
    close();
}

void TEditJiaose::Image16Click()
{
    // Blocks the list's signals so that toggling every row fires no change handlers.
    const QSignalBlocker blocker(ui_->ListView1);
    listlook::toggleChecks(ui_->ListView1);
}
