// Marking and result list rules.
#include "results/rules/ResultRules.h"

#include "shared/rules/PlanTimes.h"

#include <QTimeZone>

namespace results {

namespace {

// The whole number of the digits text[from, from + count); -1 when one of them is no digit.
int digitsAt(const QString& text, qsizetype from, qsizetype count)
{
    // Example: digitsAt("12:05", 3, 2) is 5. There is no bounds check, so readTime checks the
    // length first; a -1 makes the QDate or QTime built from it invalid.
    int value = 0;
    for (qsizetype at = from; at < from + count; ++at) {
        const QChar character = text.at(at);
        if (character < u'0' || character > u'9')
            return -1;
        value = value * 10 + (character.unicode() - u'0');
    }
    return value;
}

// "YYYY-MM-DD HH:mm", with ":ss" when withSeconds. Stored times are wall-clock texts: they are
// read without a zone, so that a change of daylight saving time between two of them does not
// count.
QDateTime readTime(const QString& text, bool withSeconds)
{
    // The length and the separators are checked before digitsAt reads its fixed positions.
    if (text.size() != (withSeconds ? 19 : 16) || text.at(4) != u'-' || text.at(7) != u'-' ||
        text.at(10) != u' ' || text.at(13) != u':' || (withSeconds && text.at(16) != u':'))
        return {};
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2),
                     withSeconds ? digitsAt(text, 17, 2) : 0);
    // This catches non-digits (-1) and impossible values such as month 13 or 25 hours.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone::utc());
}

} // namespace

bool planHasEnded(const QString& endDate, const QString& endTime, const QDateTime& now)
{
    // An end that does not read gives none, and so false.
    const std::optional<QDateTime> ended = plantimes::readPlanTime(endDate, endTime);
    return ended && plantimes::wallClock(now) >= *ended;
}

QString durationText(const QString& startTime, const QString& endTime)
{
    const QDateTime start = readTime(startTime, true);
    const QDateTime end = readTime(endTime, true);
    if (!start.isValid() || !end.isValid())
        return {};
    const qint64 seconds = start.secsTo(end);
    if (seconds < 0)
        return {};
    // Whole days are dropped: 3725 seconds gives "01:02:05".
    const qint64 ofDay = seconds % (24 * 3600);
    return QStringLiteral("%1:%2:%3")
        .arg(ofDay / 3600, 2, 10, QLatin1Char('0'))
        .arg(ofDay / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(ofDay % 60, 2, 10, QLatin1Char('0'));
}

QString passText(const QString& passState)
{
    // An empty state, "0" and any other text all show as 不及格.
    return passState == QLatin1String("1") ? QStringLiteral("及格") : QStringLiteral("不及格");
}

QString questionTypeText(const QString& code)
{
    static const QStringList names{
        QStringLiteral("单选题"), QStringLiteral("多选题"), QStringLiteral("判断题"),
        QStringLiteral("改错题"), QStringLiteral("填空题"), QStringLiteral("名词解释"),
        QStringLiteral("简答题"), QStringLiteral("问答题"), QStringLiteral("案例分析")};
    // Only a single character from '0' to '8' maps; "10" or "" come back unchanged.
    if (code.size() == 1 && code.at(0) >= u'0' && code.at(0) <= u'8')
        return names.at(code.at(0).unicode() - u'0');
    return code;
}

std::optional<int> typedScore(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // This loop rejects signs and blanks that toInt alone would let through.
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
    }
    bool whole = false;
    const int score = text.toInt(&whole);
    // whole is false on overflow, as for "99999999999".
    if (!whole)
        return std::nullopt;
    return score;
}

std::optional<int> passChoice(const QString& passState)
{
    bool whole = false;
    // Surrounding blanks are ignored, so " 1" gives 1; "2" or "" give none.
    const int state = passState.trimmed().toInt(&whole);
    if (!whole || (state != 0 && state != 1))
        return std::nullopt;
    return state;
}

ListQuery confirmedResults()
{
    return {QStringLiteral("select * from 成绩 where 成绩确认 = '1' order by id desc"), {}};
}

// A typed title or name matches few rows: unlikely() has the engine start from the plans or the
// persons and reach their results by index, instead of walking every result.
ListQuery scoreSearchQuery(const ScoreSearch& search)
{
    QString source = QStringLiteral("select * from 成绩");
    QString conditions;
    QVariantList params;
    const auto wildcard = [](const QString& text) {
        return QVariant(QLatin1Char('%') + text + QLatin1Char('%'));
    };
    // Example: plan "a" and pass "1" only give "select 成绩.*, 计划.标题 from 成绩, 计划 where 成绩确认 = '1'
    // and unlikely(计划.标题 like ?) and …, the date range, and 成绩.及格状态 = ?", with params "%a%", the
    // two day bounds and "1", in placeholder order.
    if (!search.planText.isEmpty()) {
        source = QStringLiteral("select 成绩.*, 计划.标题 from 成绩, 计划");
        conditions += QStringLiteral(" unlikely(计划.标题 like ?) and 计划.ID = 成绩.计划ID");
        params << wildcard(search.planText);
    }
    if (!search.personText.isEmpty()) {
        // The source is either "from 成绩" or "from 成绩, 计划" here, so a comma-joined table fits both.
        source += QStringLiteral(", 人员");
        if (!conditions.isEmpty())
            conditions += QStringLiteral(" and");
        conditions += QStringLiteral(" unlikely(人员.姓名 like ?) and 人员.人员编号 = 成绩.人员ID");
        params << wildcard(search.personText);
    }
    if (!search.unitCode.isEmpty()) {
        if (!conditions.isEmpty())
            conditions += QStringLiteral(" and");
        conditions +=
            QStringLiteral(" 成绩.人员ID in(select 人员编号 from 人员 where 人员.所属单位 = ?) ");
        params << search.unitCode;
    }
    // The date range is always added, so the where clause never ends on a bare "and".
    if (!conditions.isEmpty())
        conditions += QStringLiteral(" and");
    conditions += QStringLiteral(" 成绩.结束时间 >= ? and 成绩.结束时间 <= ? ");
    // These are text comparisons; they keep time order because stored times are fixed-width
    // "YYYY-MM-DD HH:MM:SS".
    params << search.firstDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")
           << search.lastDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
    if (!search.passState.isEmpty()) {
        // This condition follows the date range, so its leading " and" always has a condition
        // before it.
        conditions += QStringLiteral(" and 成绩.及格状态 = ? ");
        params << search.passState;
    }
    // The ID in the order by is qualified because 计划 or 人员 may be joined in.
    return {source + QStringLiteral(" where 成绩确认 = '1' and") + conditions +
                QStringLiteral(" order by 成绩.id desc"),
            params};
}

} // namespace results
