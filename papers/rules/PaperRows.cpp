// The rows of a paper: naming, loading, totals and the transactional save.
#include "papers/rules/PaperRows.h"

#include "platform/core/db/Connection.h"
#include "shared/rules/QuestionDraw.h"

namespace {

// A type code is its position in this list: "0" is 单选题 and "8" is 案例分析. answerCell picks out 判断题
// as entry 2.
const QStringList kTypeNames = {
    QStringLiteral("单选题"), QStringLiteral("多选题"), QStringLiteral("判断题"),
    QStringLiteral("改错题"), QStringLiteral("填空题"), QStringLiteral("名词解释"),
    QStringLiteral("简答题"), QStringLiteral("问答题"), QStringLiteral("案例分析")};

// The type name is set before the answer because answerCell decides by that name how the answer is
// shown.
PaperRow rowOf(const QString& id, const QString& typeCode, const QString& content,
               const QString& answer, const std::array<QString, 7>& options, const QString& points)
{
    PaperRow row;
    row.QuestionId = id;
    row.typeName = paperTypeName(typeCode);
    row.Content = content;
    row.Answer = answerCell(row.typeName, answer);
    row.options = options;
    row.Points = points;
    return row;
}

std::array<QString, 7> optionsOf(const db::Query& query)
{
    std::array<QString, 7> options;
    // The option columns K0 to K6 fill options[0] to options[6].
    for (int k = 0; k < 7; ++k)
        options[size_t(k)] = query.text(QStringLiteral("K%1").arg(k));
    return options;
}

void insertRows(db::Connection& connection, const QString& paperId,
                const std::vector<PaperRow>& rows)
{
    // Points are stored as whole numbers. Each cell is trimmed and read with toInt, so " 5" stores
    // 5 and a cell that is no number stores 0.
    for (const PaperRow& row : rows)
        connection.execute(QStringLiteral("INSERT INTO 试卷内容(试卷ID,试题ID,分数) VALUES(?,?,?)"),
                           {paperId, row.QuestionId, row.Points.trimmed().toInt()});
}

} // namespace

QStringList PaperRow::cells() const
{
    // The cells are in the order type name, content, answer, the seven options, then points,
    // eleven in all. fromCells reads the same positions.
    QStringList texts{typeName, Content, Answer};
    for (const QString& option : options)
        texts << option;
    texts << Points;
    return texts;
}

PaperRow PaperRow::fromCells(const QString& questionId, const QStringList& cells)
{
    PaperRow row;
    row.QuestionId = questionId;
    row.typeName = cells.value(0);
    row.Content = cells.value(1);
    row.Answer = cells.value(2);
    // value() yields an empty string for a missing cell, so a short list leaves the trailing
    // options and the points empty instead of failing.
    for (int k = 0; k < 7; ++k)
        row.options[size_t(k)] = cells.value(3 + k);
    row.Points = cells.value(10);
    return row;
}

QString paperTypeName(const QString& code)
{
    bool number = false;
    const int index = code.toInt(&number);
    // The round trip through QString::number accepts only the plain form of a number. "3" gives
    // 改错题, while "03" or "+3" comes back unchanged.
    if (number && index >= 0 && index < kTypeNames.size() && code == QString::number(index))
        return kTypeNames[index];
    return code;
}

int paperTypeIndex(const QString& typeName)
{
    return int(kTypeNames.indexOf(typeName));
}

QString answerCell(const QString& typeName, const QString& answer)
{
    if (typeName != kTypeNames[2])
        return answer;
    // Only a 判断题 is translated, and only "1" means 正确. "0", "" or any other text shows 错误.
    return answer == QStringLiteral("1") ? QStringLiteral("正确") : QStringLiteral("错误");
}

PaperRow rowOfDrawn(const DrawnQuestion& question, int points)
{
    std::array<QString, 7> options;
    for (int k = 0; k < 7; ++k)
        options[size_t(k)] = question.K[size_t(k)];
    return rowOf(question.Id, question.QuestionType, question.Content, question.Answer, options,
                 QString::number(points));
}

std::optional<PaperRow> readQuestionRow(db::Connection& connection, const QString& questionId,
                                        int points)
{
    db::Query query(connection, QStringLiteral("select t.* from 试题 t where t.ID = ?"),
                    {questionId});
    // Only the first matching row is used. An unknown ID yields no row at all, not an empty one.
    if (!query.next())
        return std::nullopt;
    return rowOf(query.text(QStringLiteral("ID")), query.text(QStringLiteral("类型")),
                 query.text(QStringLiteral("内容")), query.text(QStringLiteral("答案")),
                 optionsOf(query), QString::number(points));
}

std::vector<PaperRow> loadPaperRows(db::Connection& connection, const QString& paperId)
{
    // Rows come sorted by type code and then by 试卷内容.ID, so the questions of one type stay
    // together.
    db::Query query(
        connection,
        QStringLiteral("select 试卷内容.ID AS 编号,类型,内容,K0,K1,K2,K3,K4,K5,K6,答案,分数,"
                       "试卷内容.试题ID from 试卷内容,试题 where 试卷内容.试题ID = "
                       "试题.ID and 试卷内容.试卷ID = ? order by 试题.类型, 试卷内容.ID"),
        {paperId});
    std::vector<PaperRow> rows;
    while (query.next()) {
        // 分数 is read as an integer and written back as decimal text, so the points cell holds no
        // spaces or leading zeros.
        rows.push_back(rowOf(query.text(QStringLiteral("试题ID")),
                             query.text(QStringLiteral("类型")), query.text(QStringLiteral("内容")),
                             query.text(QStringLiteral("答案")), optionsOf(query),
                             QString::number(query.integer(QStringLiteral("分数")))));
    }
    return rows;
}

PaperTotals totalsOf(const std::vector<PaperRow>& rows)
{
    PaperTotals totals;
    totals.Count = int(rows.size());
    for (const PaperRow& row : rows)
        totals.Points += row.Points.trimmed().toInt();
    return totals;
}

bool isSavablePoints(const QString& points)
{
    const QString text = points.trimmed();
    // Accepts at most three characters, all ASCII digits. "007" and "999" pass, while "1000",
    // "-1", "1.5" and an empty cell fail.
    if (text.isEmpty() || text.size() > 3)
        return false;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return false;
    }
    return true;
}

void insertPaper(db::Connection& connection, const QString& key, const PaperHeader& header,
                 const QString& author, const std::vector<PaperRow>& rows)
{
    db::Transaction transaction(connection);
    connection.execute(
        QStringLiteral("INSERT INTO 试卷(ID, 名称,书本ID,专业ID,日期,作者) VALUES(?,?,?,?,?,?)"),
        {key, header.Name, header.BookId, header.specialityId, header.date, author});
    insertRows(connection, key, rows);
    transaction.commit();
}

bool updatePaper(db::Connection& connection, const QString& paperId, const PaperHeader& header,
                 const QString& author, const std::vector<PaperRow>& rows)
{
    db::Transaction transaction(connection);
    const int changed = connection.execute(
        QStringLiteral("UPDATE 试卷 set 名称=? , 书本ID=? , 专业ID=? , 日期=? , 作者=? where ID=?"),
        {header.Name, header.BookId, header.specialityId, header.date, author, paperId});
    // When the paper no longer exists, this returns before the commit and before its old rows are
    // touched.
    if (changed == 0)
        return false;
    // The rows are replaced as a whole. The old 试卷内容 rows are deleted and the current list is
    // inserted, so removed questions disappear and the stored order follows the list.
    connection.execute(QStringLiteral("delete from 试卷内容 where 试卷ID = ?"), {paperId});
    insertRows(connection, paperId, rows);
    transaction.commit();
    return true;
}
