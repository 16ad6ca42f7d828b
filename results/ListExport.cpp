// Both configurations of the Excel export share one frame: hourglass, writer start, removal of
// the old file, title row, data rows, save under a temporary name, open.
#include "results/ListExport.h"

#include "platform/core/ExportFolder.h"
#include "platform/core/ShellOpen.h"
#include "platform/core/db/Connection.h"
#include "platform/core/office/WorkbookWriter.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WaitCursor.h"
#include "results/rules/ResultRules.h"
#include "shared/rules/Lookup.h"
#include "shared/widgets/ShellTexts.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {

// Fixed names, so each export replaces the previous file of its kind in the export folder.
const QString kScoreListFile = QStringLiteral("tmp.xlsx");
const QString kStatisticsFile = QStringLiteral("tmp1.xlsx");

// Nine titles, matching the nine values written per record: a running number and then eight fields
// of the record.
const QStringList kScoreListTitles = {
    QStringLiteral("编号"),     QStringLiteral("计划名称"), QStringLiteral("试卷名称"),
    QStringLiteral("姓名"),     QStringLiteral("所属部门"), QStringLiteral("考试时间"),
    QStringLiteral("考试用时"), QStringLiteral("得分"),     QStringLiteral("及格状态")};
// The first title heads the running number; the other nine head list columns 0 to 8, copied as
// shown.
const QStringList kStatisticsTitles = {
    QStringLiteral("编号"),         QStringLiteral("计划名称"), QStringLiteral("计划开始时间"),
    QStringLiteral("计划结束时间"), QStringLiteral("试卷名称"), QStringLiteral("单位名称"),
    QStringLiteral("应考人数"),     QStringLiteral("实考人数"), QStringLiteral("及格率"),
    QStringLiteral("平均分数")};

// Column 0 is "A", so cellName(2, 5) gives "C5"; only single letters are produced, which holds for
// the ten columns used here.
QString cellName(int column, int row)
{
    return QChar(u'A' + column) + QString::number(row);
}

void writeRow(office::WorkbookWriter& writer, int row, const QStringList& values)
{
    for (int column = 0; column < values.size(); ++column)
        writer.setCell(cellName(column, row), values.at(column));
}

// Fills the workbook; false when nothing is to be saved.
using WriteRows = std::function<bool(office::WorkbookWriter&)>;

// The steps run in a fixed order: the hourglass is dropped before the warning so it does not show
// over the message box, an empty export path ends silently, and the hourglass stays up while the
// file is opened.
void exportWorkbook(QWidget* window, const QString& fileName, const WriteRows& writeRows)
{
    std::optional<platform::WaitCursor> hourglass(std::in_place);
    std::optional<office::WorkbookWriter> writer = office::WorkbookWriter::start();
    if (!writer) {
        hourglass.reset();
        platform::messageBox(window, QStringLiteral("机器中没有安装Excel，该功能无法使用！"),
                             kSystemCaption, platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    const QString path = platform::exportFilePath(fileName);
    if (path.isEmpty())
        return;
    // The old file goes before any rows are written, so an export that fails or finds nothing
    // leaves no stale workbook behind.
    QFile::remove(path);
    try {
        if (!writeRows(*writer))
            return;
    } catch (const db::Error&) {
        return;
    }
    // A failed save opens nothing.
    if (writer->save(path))
        platform::openWithShell(path);
}

// One lookup per key and export.
class RememberedLookup {
public:
    using Lookup = QString (*)(db::Connection*, const QString&);
    // Keeps every answer, an empty one included, keyed by its input; 100 rows of the same plan
    // thus cost one GetPlanTitle query.
    RememberedLookup(db::Connection* connection, Lookup lookup)
        : connection_(connection), lookup_(lookup)
    {
    }

    QString operator()(const QString& key)
    {
        auto found = values_.constFind(key);
        if (found == values_.constEnd())
            found = values_.insert(key, lookup_(connection_, key));
        return found.value();
    }

private:
    db::Connection* connection_;
    Lookup lookup_;
    QHash<QString, QString> values_;
};

} // namespace

void ExportListToExcel(QWidget* window, int shownRows, db::Connection* connection,
                       const QString& listSql, const QVariantList& params)
{
    // shownRows only gates the export; the export itself reads every record of the query, not just
    // the shown page.
    if (shownRows <= 0 || !connection || !connection->isOpen())
        return;
    const bool defaultQuery = listSql.isEmpty();
    const QString sql =
        defaultQuery ? QStringLiteral("select * from 成绩 where 成绩确认 = ? order by id desc")
                     : listSql;
    // The default query binds "1" to 成绩确认, giving the same rows as the confirmed results list.
    const QVariantList values = defaultQuery ? QVariantList{QStringLiteral("1")} : params;
    exportWorkbook(window, kScoreListFile, [&](office::WorkbookWriter& writer) {
        // The query runs inside the callback, so its errors are caught by exportWorkbook.
        db::Query records(*connection, sql, values);
        if (!records.next())
            return false;
        // Caches are made per export, so lookups never carry over from an earlier export.
        RememberedLookup planTitle(connection, GetPlanTitle);
        RememberedLookup paperName(connection, GetPaperName);
        RememberedLookup personName(connection, GetPersonName);
        RememberedLookup unitName(connection, GetPersonUnitName);
        writeRow(writer, 1, kScoreListTitles);
        int number = 0;
        // Row 1 holds the titles, so record n goes to row n + 1, numbered n.
        do {
            ++number;
            // The same person ID feeds both the name lookup and the unit lookup.
            const QString person = records.text(QStringLiteral("人员ID"));
            writeRow(writer, number + 1,
                     {QString::number(number), planTitle(records.text(QStringLiteral("计划ID"))),
                      paperName(records.text(QStringLiteral("试卷ID"))), personName(person),
                      unitName(person), records.text(QStringLiteral("结束时间")),
                      results::durationText(records.text(QStringLiteral("开始时间")),
                                            records.text(QStringLiteral("结束时间"))),
                      records.text(QStringLiteral("得分")),
                      records.text(QStringLiteral("及格状态")) == QLatin1String("1")
                          ? QStringLiteral("及格")
                          : QStringLiteral("不及格")});
        } while (records.next());
        return true;
    });
}

void ExportListToExcel(QWidget* window, const QTreeWidget& list)
{
    if (list.topLevelItemCount() == 0)
        return;
    exportWorkbook(window, kStatisticsFile, [&](office::WorkbookWriter& writer) {
        writeRow(writer, 1, kStatisticsTitles);
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list.topLevelItem(row);
            QStringList values{QString::number(row + 1)};
            // The condition column + 1 < 10 takes columns 0 to 8, so the row has the number plus
            // nine cells.
            for (int column = 0; column + 1 < kStatisticsTitles.size(); ++column)
                values << item->text(column);
            // Offset by two: one for the title row and one because rows count from 1.
            writeRow(writer, row + 2, values);
        }
        return true;
    });
}
