// The statistics run: the plans once, the papers once per plan, and per paper its units, its
// results and its listed persons once each, so that a run over many units and persons stays a
// few hundred queries.
#include "results/rules/ScoreStatistics.h"

#include "platform/core/db/Connection.h"
#include "results/rules/Rounding.h"
#include "shared/rules/PlanTimes.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>

namespace statistics {
namespace {

// A person's score in the first result row of a plan paper; none when it does not read.
using FirstScores = QHash<QString, std::optional<int>>;
// Persons by 所属单位, in query order; a person listed twice stands there twice.
using PersonsByUnit = QHash<QString, QStringList>;

struct Unit {
    QString code;
    QString name;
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

class StatisticsRun {
public:
    StatisticsRun(db::Connection& connection, const StatisticsRequest& request)
        : connection_(connection), request_(request)
    {
    }

    QList<StatisticsRow> run()
    {
        try {
            db::ReadTransaction reading(connection_);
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
            db::Query papers(connection_,
                             QStringLiteral("select 试卷编号, 试卷名称, 及格分数, 是否全部 from "
                                            "考试试卷 where 计划ID = ? order by ID"),
                             {planId});
            while (papers.next())
                AddPaperStatistics({planId, title, start, end, papers.text(0), papers.text(1),
                                    papers.text(2), papers.text(3)});
        } catch (const db::Error&) {
        }
    }

    void AddPaperStatistics(const Paper& paper)
    {
        if (request_.unitCode.isEmpty())
            return;
        try {
            const QList<Unit>& units = countedUnits();
            const FirstScores scores = firstScores(paper);
            const PersonsByUnit listed =
                paper.allPersons == QLatin1String("-1") ? PersonsByUnit() : listedPersons(paper);
            for (const Unit& unit : units)
                AddUnitStatistics(paper, unit,
                                  paper.allPersons == QLatin1String("-1") ? allPersons() : listed,
                                  scores);
        } catch (const db::Error&) {
        }
    }

    void AddUnitStatistics(const Paper& paper, const Unit& unit, const PersonsByUnit& persons,
                           const FirstScores& scores)
    {
        const QStringList expectedPersons = persons.value(unit.code);
        int sat = 0;
        int passed = 0;
        std::int64_t scoreSum = 0;
        const std::optional<double> passMark = passMarkValue(paper.passMark);
        for (const QString& person : expectedPersons) {
            const auto found = scores.constFind(person);
            if (found == scores.constEnd())
                continue;
            // A score or pass mark that does not read drops the unit's row.
            if (!found.value() || !passMark)
                return;
            ++sat;
            scoreSum += *found.value();
            if (*found.value() >= *passMark)
                ++passed;
        }
        if (expectedPersons.isEmpty())
            return;
        rows_.append({paper.planTitle, paper.startText, paper.endText, paper.paperName, unit.name,
                      int(expectedPersons.size()), sat, passRateText(passed, sat),
                      averageText(scoreSum, sat)});
    }

    FirstScores firstScores(const Paper& paper)
    {
        FirstScores scores;
        db::Query results(connection_,
                          QStringLiteral("select 人员ID, 得分 from 成绩 where 计划ID = ? and "
                                         "试卷ID = ? order by ID"),
                          {paper.planId, paper.paperNo});
        while (results.next()) {
            // 得分 stored as a whole number is read as one; anything else as its text.
            const std::optional<qint64> stored = results.storedInteger(1);
            QString person = results.text(0);
            if (scores.contains(person))
                continue;
            std::optional<int> score;
            if (stored) {
                if (*stored >= std::numeric_limits<int>::min() &&
                    *stored <= std::numeric_limits<int>::max())
                    score = int(*stored);
            } else {
                bool ok = false;
                const int value = results.text(1).toInt(&ok);
                if (ok)
                    score = value;
            }
            scores.insert(std::move(person), score);
        }
        return scores;
    }

    PersonsByUnit listedPersons(const Paper& paper)
    {
        PersonsByUnit persons;
        db::Query listed(connection_,
                         QStringLiteral("select 考试人员.人员, 人员.所属单位 from 考试人员, 人员 "
                                        "where 考试人员.计划ID = ? and 考试人员.试卷编号 = ? and "
                                        "人员.人员编号 = 考试人员.人员 order by 考试人员.ID"),
                         {paper.planId, paper.paperNo});
        while (listed.next())
            persons[listed.text(1)].append(listed.text(0));
        return persons;
    }

    // The chosen unit, or its subtree in code order; read at the first paper and kept for the run.
    const QList<Unit>& countedUnits()
    {
        if (!units_) {
            QList<Unit> units;
            if (!request_.withSubunits) {
                units.append({request_.unitCode, request_.unitName});
            } else {
                db::Query subtree(connection_,
                                  QStringLiteral("select 单位编号, 单位名称 from 部门单位 where "
                                                 "substr(单位编号, 1, length(?)) = ? "
                                                 "order by 单位编号"),
                                  {request_.unitCode, request_.unitCode});
                while (subtree.next())
                    units.append({subtree.text(0), subtree.text(1)});
            }
            units_ = std::move(units);
        }
        return *units_;
    }

    // Every person by unit, read at the first paper open to all and kept for the run.
    const PersonsByUnit& allPersons()
    {
        if (!allPersons_) {
            PersonsByUnit persons;
            db::Query everyone(connection_,
                               QStringLiteral("select 人员编号, 所属单位 from 人员 order by "
                                              "所属单位, 人员编号"));
            while (everyone.next())
                persons[everyone.text(1)].append(everyone.text(0));
            allPersons_ = std::move(persons);
        }
        return *allPersons_;
    }

    db::Connection& connection_;
    const StatisticsRequest& request_;
    std::optional<QList<Unit>> units_;
    std::optional<PersonsByUnit> allPersons_;
    QList<StatisticsRow> rows_;
};

} // namespace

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
    return StatisticsRun(connection, request).run();
}

} // namespace statistics
