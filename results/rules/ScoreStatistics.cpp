// The statistics run: the plans once, the papers once per plan, the units and the persons once
// per run, and per paper its results and its listed persons once each, every statement prepared
// once. A result finds its person by one look-up of its key in a table built once; a listed
// person is found by its row number.
#include "results/rules/ScoreStatistics.h"

#include "platform/core/db/Connection.h"
#include "results/rules/Rounding.h"
#include "shared/rules/PlanTimes.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace statistics {
namespace {

std::string_view bytes(QByteArrayView view)
{
    return {view.data(), size_t(view.size())};
}

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};
// Slots by comparable key.
using SlotsByKey = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

struct Unit {
    QString name;
    int slot = 0; // units whose codes compare equal share a slot
};

// A person of a counted unit: the slot of its key and of its unit.
struct Person {
    int key = 0;
    int unit = 0;
};

// The units and their persons, read at the first paper and kept for the run.
struct CountedPersons {
    std::vector<Unit> units;
    int unitSlots = 0;
    std::vector<Person> persons;
    QHash<qint64, int> personByRow; // 人员 rowid -> index into persons
    SlotsByKey keySlots;
};

// The first result row of the paper for one key slot; the slot is unused while paper is not the
// current paper's number.
struct FirstScore {
    int paper = 0;
    std::optional<int> score; // none when it does not read
};

struct Figures {
    int expected = 0;
    int sat = 0;
    int passed = 0;
    std::int64_t scoreSum = 0;
    bool dropped = false; // a score or the pass mark did not read
};

struct Paper {
    QString planId;
    QString planTitle;
    QString startText;
    QString endText;
    QString paperNo;
    QString paperName;
    QString passMark;
    QString allPersons;
};

std::optional<double> passMarkValue(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// 得分 stored as a whole number is read as one; anything else as its text.
std::optional<int> storedScore(const db::Query& results, int column)
{
    if (const std::optional<qint64> stored = results.storedInteger(column)) {
        if (*stored < std::numeric_limits<int>::min() || *stored > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*stored);
    }
    bool ok = false;
    const int value = results.text(column).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

class StatisticsRun {
public:
    StatisticsRun(db::Connection& connection, const StatisticsRequest& request)
        : connection_(connection), request_(request)
    {
    }

    QList<StatisticsRow> run()
    {
        try {
            db::Query plans(connection_,
                            QStringLiteral("select DISTINCT 计划.ID, 计划.标题, 计划.开始日期, "
                                           "计划.开始时间, 计划.结束日期, 计划.结束时间 FROM 计划 "
                                           "where 计划.执行状态 = ? order by 计划.id desc"),
                            {QStringLiteral("2")});
            while (plans.next()) {
                const QString start = plans.text(2) + QLatin1Char(' ') + plans.text(3);
                const QString end = plans.text(4) + QLatin1Char(' ') + plans.text(5);
                // A plan whose dates do not read is passed over; the run goes on.
                if (planInRange(start, end, request_.firstDate, request_.lastDate))
                    AddPlanStatistics(plans.text(0), plans.text(1), start, end);
            }
        } catch (const db::Error&) {
        }
        return rows_;
    }

private:
    void AddPlanStatistics(const QString& planId, const QString& title, const QString& start,
                           const QString& end)
    {
        try {
            db::Query& papers =
                reused(papers_,
                       QStringLiteral("select 试卷编号, 试卷名称, 及格分数, 是否全部 from 考试试卷 "
                                      "where 计划ID = ? order by ID"),
                       {planId});
            while (papers.next())
                AddPaperStatistics({planId, title, start, end, papers.text(0), papers.text(1),
                                    papers.text(2), papers.text(3)});
        } catch (const db::Error&) {
        }
    }

    // Nothing of the paper is listed unless all its statements succeed.
    void AddPaperStatistics(const Paper& paper)
    {
        if (request_.unitCode.isEmpty())
            return;
        try {
            const CountedPersons& counted = countedPersons();
            readFirstScores(paper, counted.keySlots);
            figures_.assign(size_t(counted.unitSlots), Figures());
            const std::optional<double> passMark = passMarkValue(paper.passMark);
            if (paper.allPersons == QLatin1String("-1")) {
                for (const Person& person : counted.persons)
                    count(person, passMark);
            } else {
                // The listed persons by their 人员 rows; a person listed twice counts twice.
                db::Query& listed =
                    reused(listed_,
                           QStringLiteral("select 人员.rowid from 考试人员, 人员 where "
                                          "考试人员.计划ID = ? and 考试人员.试卷编号 = ? "
                                          "and 人员.人员编号 = 考试人员.人员"),
                           {paper.planId, paper.paperNo});
                while (listed.next()) {
                    const auto found = counted.personByRow.constFind(*listed.storedInteger(0));
                    if (found != counted.personByRow.constEnd())
                        count(counted.persons[size_t(*found)], passMark);
                }
            }
            for (const Unit& unit : counted.units) {
                const Figures& figures = figures_[size_t(unit.slot)];
                if (figures.expected == 0 || figures.dropped)
                    continue;
                rows_.append({paper.planTitle, paper.startText, paper.endText, paper.paperName,
                              unit.name, figures.expected, figures.sat,
                              passRateText(figures.passed, figures.sat),
                              averageText(figures.scoreSum, figures.sat)});
            }
        } catch (const db::Error&) {
        }
    }

    void count(const Person& person, const std::optional<double>& passMark)
    {
        Figures& figures = figures_[size_t(person.unit)];
        ++figures.expected;
        const FirstScore& first = firstScores_[size_t(person.key)];
        if (first.paper != paperNumber_)
            return;
        // A score or pass mark that does not read drops the unit's row.
        if (!first.score || !passMark) {
            figures.dropped = true;
            return;
        }
        ++figures.sat;
        figures.scoreSum += *first.score;
        if (*first.score >= *passMark)
            ++figures.passed;
    }

    // The paper's first result row by ID for each key of a counted person. Rows are read in the
    // order the index gives; only when two of them share a key are they read again by ID.
    void readFirstScores(const Paper& paper, const SlotsByKey& keySlots)
    {
        if (!readScores(paper, keySlots, false))
            readScores(paper, keySlots, true);
    }

    // False when two rows share a key and they are not read by ID.
    bool readScores(const Paper& paper, const SlotsByKey& keySlots, bool byId)
    {
        ++paperNumber_;
        QByteArray spare;
        db::Query& results =
            reused(byId ? resultsById_ : results_,
                   byId ? QStringLiteral("select 人员ID, 得分 from 成绩 where 计划ID = ? "
                                         "and 试卷ID = ? order by ID")
                        : QStringLiteral("select 人员ID, 得分 from 成绩 where 计划ID = ? "
                                         "and 试卷ID = ?"),
                   {paper.planId, paper.paperNo});
        while (results.next()) {
            const auto slot = keySlots.find(bytes(comparableKey(results.utf8(0), spare)));
            if (slot == keySlots.end())
                continue;
            FirstScore& first = firstScores_[size_t(slot->second)];
            if (first.paper == paperNumber_) {
                if (!byId)
                    return false;
                continue;
            }
            first = {paperNumber_, storedScore(results, 1)};
        }
        return true;
    }

    // The chosen unit, or its subtree in code order, and every person of those units.
    const CountedPersons& countedPersons()
    {
        if (persons_)
            return *persons_;
        CountedPersons counted;
        SlotsByKey unitSlots;
        const auto addUnit = [&](const QString& code, const QString& name) {
            const auto slot = unitSlots.try_emplace(code.toStdString(), counted.unitSlots);
            if (slot.second)
                ++counted.unitSlots;
            counted.units.push_back({name, slot.first->second});
        };
        if (!request_.withSubunits) {
            addUnit(request_.unitCode, request_.unitName);
        } else {
            db::Query subtree(connection_,
                              QStringLiteral("select 单位编号, 单位名称 from 部门单位 where "
                                             "substr(单位编号, 1, length(?)) = ? "
                                             "order by 单位编号"),
                              {request_.unitCode, request_.unitCode});
            while (subtree.next())
                addUnit(subtree.text(0), subtree.text(1));
        }
        QByteArray spare;
        db::Query everyone(connection_,
                           QStringLiteral("select rowid, 人员编号, 所属单位 from 人员"));
        while (everyone.next()) {
            const auto unit = unitSlots.find(bytes(comparableKey(everyone.utf8(2), spare)));
            if (unit == unitSlots.end())
                continue;
            const auto key = counted.keySlots.try_emplace(
                std::string(bytes(comparableKey(everyone.utf8(1), spare))),
                int(counted.keySlots.size()));
            counted.personByRow.insert(*everyone.storedInteger(0), int(counted.persons.size()));
            counted.persons.push_back({key.first->second, unit->second});
        }
        firstScores_.assign(counted.keySlots.size(), FirstScore());
        persons_ = std::move(counted);
        return *persons_;
    }

    // The statement prepared at its first use and run again with other values after.
    db::Query& reused(std::optional<db::Query>& query, const QString& sql,
                      const QVariantList& params)
    {
        if (query)
            query->rerun(params);
        else
            query.emplace(connection_, sql, params);
        return *query;
    }

    db::Connection& connection_;
    const StatisticsRequest& request_;
    std::optional<db::Query> papers_;
    std::optional<db::Query> results_;
    std::optional<db::Query> resultsById_;
    std::optional<db::Query> listed_;
    std::optional<CountedPersons> persons_;
    std::vector<FirstScore> firstScores_;
    int paperNumber_ = 0;
    std::vector<Figures> figures_;
    QList<StatisticsRow> rows_;
};

} // namespace

QByteArrayView comparableKey(QByteArrayView stored, QByteArray& spare)
{
    qsizetype end = stored.size();
    while (end > 0 && uchar(stored[end - 1]) < 33)
        --end;
    const QByteArrayView trimmed = stored.first(end);
    for (const char byte : trimmed) {
        if (uchar(byte) >= 0x80) {
            spare = QString::fromUtf8(trimmed).toUtf8();
            return spare;
        }
    }
    return trimmed;
}

QStringList StatisticsRow::cells() const
{
    return {planTitle,
            startText,
            endText,
            paperName,
            unitName,
            QString::number(expected),
            QString::number(sat),
            rate,
            average};
}

bool planInRange(const QString& startText, const QString& endText, const QDate& firstDate,
                 const QDate& lastDate)
{
    const std::optional<QDateTime> start = plantimes::readPlanTime(startText);
    const std::optional<QDateTime> end = plantimes::readPlanTime(endText);
    return start && end && start->date() >= firstDate && end->date() <= lastDate;
}

QList<StatisticsRow> countStatistics(db::Connection& connection, const StatisticsRequest& request)
{
    // The run's statements end before the transaction does.
    const db::ReadTransaction reading(connection);
    return StatisticsRun(connection, request).run();
}

} // namespace statistics
