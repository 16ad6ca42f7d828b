// The person import window: reading the workbook, ticking, hashing the passwords and inserting
// the ticked persons in one transaction.
#include "organisation/impEmpM.h"

#include "ui_impEmpM.h"

#include "platform/core/Clock.h"
#include "platform/core/PasswordHash.h"
#include "platform/core/db/Connection.h"
#include "platform/widgets/WaitCursor.h"
#include "shared/rules/RecordId.h"
#include "shared/widgets/ExcelSheet.h"
#include "shared/widgets/ListLook.h"

#include <QDate>
#include <QSet>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

enum Cell { LoginName, Name, Sex, Password };

const QString kHiddenPassword = QStringLiteral("******");
// What the login boxes take: a longer login name or password could never log in.
constexpr qsizetype kLoginBoxLength = 20;

// The hashes of the passwords, made on every core (hashing is slow by design). A password whose
// hash could not be made gets a null text.
std::vector<QString> hashPasswords(const QStringList& passwords)
{
    std::vector<QString> hashes(size_t(passwords.size()));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype index = next++; index < passwords.size(); index = next++) {
            try {
                hashes[size_t(index)] = platform::hashPassword(passwords.at(index));
            } catch (const std::exception&) {
                // Left null: the insert hashes it again and fails there.
            }
        }
    };
    const qsizetype workers =
        std::min<qsizetype>(std::max(1u, std::thread::hardware_concurrency()), passwords.size());
    std::vector<std::thread> threads;
    for (qsizetype worker = 1; worker < workers; ++worker)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return hashes;
}

} // namespace

TimpEmp::TimpEmp(QWidget* parent) : ImportList(parent), ui_(std::make_unique<Ui::TimpEmp>())
{
    setObjectName(QStringLiteral("TimpEmp"));
    ui_->setupUi(this);
    setUpImport({ui_->ListView1, ui_->Panel2, ui_->Image1, ui_->Image2, ui_->Image13},
                {18, 100, 100, 50, 50}, [this] { ImportPersons(); });
}

TimpEmp::~TimpEmp() = default;

void TimpEmp::FormShow()
{
    rows_ = listWorkbookRows(4, [](const QStringList& row) {
        const QString shownPassword = row.at(Password).isEmpty() ? QString() : kHiddenPassword;
        return QStringList{row.at(LoginName), row.at(Name), row.at(Sex), shownPassword};
    });
}

bool TimpEmp::IsWorkNoFree(const QString& loginName)
{
    if (!connected())
        return false;
    try {
        db::Query person(*Conn, QStringLiteral("select * from 人员 where 工号=?"), {loginName});
        return !person.next();
    } catch (const db::Error&) {
        return false;
    }
}

void TimpEmp::ImportPersons()
{
    if (!connected())
        return;
    platform::WaitCursor hourglass;
    QTreeWidget* list = ui_->ListView1;

    // The ticked rows to insert, in list order: each login name that no person has, once (a
    // repeat in the workbook is passed over like a taken name), with a login name and password
    // the login boxes take (others are passed over too). Their passwords are hashed first,
    // together; 工号 is unique, so a name taken meanwhile fails its insert.
    QList<int> freeRows;
    QStringList passwords;
    QSet<QString> loginNames;
    for (int row = 0; row < list->topLevelItemCount() && row < rows_.size(); ++row) {
        if (list->topLevelItem(row)->checkState(0) != Qt::Checked)
            continue;
        const QString& loginName = rows_.at(row).at(LoginName);
        const bool fitsTheLogin = loginName.size() <= kLoginBoxLength &&
                                  rows_.at(row).at(Password).size() <= kLoginBoxLength;
        if (fitsTheLogin && !loginNames.contains(loginName) && IsWorkNoFree(loginName)) {
            freeRows << row;
            passwords << rows_.at(row).at(Password);
        }
        loginNames.insert(loginName);
    }
    const std::vector<QString> hashes = hashPasswords(passwords);

    QList<QTreeWidgetItem*> inserted;
    bool complete = false;
    try {
        db::Transaction transaction(*Conn);
        const QString today = platform::today().toString(QStringLiteral("yyyy-MM-dd"));
        try {
            for (qsizetype index = 0; index < freeRows.size(); ++index) {
                const int row = freeRows.at(index);
                const QStringList& cells = rows_.at(row);
                const QString sex = cells.at(Sex) == QStringLiteral("男") ? QStringLiteral("1")
                                                                          : QStringLiteral("0");
                QString hash = hashes.at(size_t(index));
                if (hash.isNull())
                    hash = platform::hashPassword(cells.at(Password));
                Conn->execute(
                    QStringLiteral("INSERT INTO 人员(人员编号, 所属单位,姓名,工号,性别,出生日期,"
                                   "学历,身份证,角色,密码) VALUES(?,?,?,?,?,?,'0','','',?)"),
                    {NewRecordId(), TargetUnitNo, cells.at(Name), cells.at(LoginName), sex, today,
                     hash});
                inserted << list->topLevelItem(row);
            }
            complete = true;
        } catch (const std::runtime_error&) {
            // A failed insert or hash ends the import at that row; the persons before it are kept.
        }
        transaction.commit();
    } catch (const db::Error&) {
        inserted.clear();
        complete = false;
    }

    finishImport(inserted, complete);
}

void TimpEmp::FormResize()
{
    listlook::rescaleColumns(ui_->ListView1, {ui_->COL1, ui_->COL2, ui_->COL3, ui_->COL4},
                             listlook::ColumnLayout::CheckColumn);
}
