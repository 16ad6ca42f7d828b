// Paging arithmetic of the list windows.
#include "shared/rules/PageArithmetic.h"

#include "platform/core/Text.h"
#include "platform/core/db/Connection.h"

#include <algorithm>

namespace paging {

int rowsPerPage(int pageRows)
{
    // A setting of 0 or below pages as 1, which also keeps every division below from dividing by
    // zero.
    return std::max(1, pageRows);
}

int pageCount(int recordTotal, int pageRows)
{
    if (recordTotal <= 0)
        return 0;
    const int rows = rowsPerPage(pageRows);
    // Whole pages plus one for a remainder: 25 rows at 10 per page give 2 + 1 = 3 pages, 20 rows
    // exactly 2.
    return recordTotal / rows + (recordTotal % rows != 0 ? 1 : 0);
}

int pageAfterMove(int move, int pageIndex, int recordTotal, int pageRows)
{
    const int pages = pageCount(recordTotal, pageRows);
    int page = pageIndex;
    switch (move) {
    case FirstPage:
        page = 0;
        break;
    case PreviousPage:
        // Previous from page 0 gives −1 and next from the last page goes one past it; the clamp
        // below brings both back.
        page = pageIndex - 1;
        break;
    case NextPage:
        page = pageIndex + 1;
        break;
    case LastPage:
        // For an empty result pages is 0, so this is −1 until the clamp turns it into 0.
        page = pages - 1;
        break;
    default:
        break;
    }
    // A shorter result after a reload can leave the old page beyond the last one.
    return std::clamp(page, 0, std::max(0, pages - 1));
}

int rowsOnPage(int pageIndex, int recordTotal, int pageRows)
{
    const int rows = rowsPerPage(pageRows);
    // The product is taken in 64 bits so a large index times rows cannot overflow int before the
    // comparison.
    const qint64 start = qint64(pageIndex) * rows;
    if (start >= recordTotal || pageIndex < 0)
        return 0;
    // E.g. page index 2 of 25 rows at 10 per page starts at 20 and holds min(10, 5) = 5 rows.
    return int(std::min<qint64>(rows, recordTotal - start));
}

PageButtonStates pageButtonStates(int pageIndex, int recordTotal, int pageRows)
{
    const int rows = rowsPerPage(pageRows);
    PageButtonStates states;
    // Backward needs a page before this one and at least one full page of rows: index 1 of 15 rows
    // at 10 gives 15 / 10 = 1, enabled.
    states.backward = pageIndex > 0 && recordTotal / rows >= 1;
    // Forward while the rows up to the end of this page fall short of the total: index 1 of 25
    // rows at 10 gives 20 < 25, enabled; index 2 gives 30, disabled.
    states.forward = (qint64(pageIndex) + 1) * rows < recordTotal;
    return states;
}

QString pageLabel(int recordTotal, int pageRows, int pageIndex)
{
    // The shown page counts from 1, the index from 0.
    return QString::asprintf("共%d条 每页%d条  共%d页  第%d页", recordTotal, rowsPerPage(pageRows),
                             pageCount(recordTotal, pageRows), pageIndex + 1);
}

QString emptyPageLabel()
{
    return QStringLiteral("共0条 每页0条  共0页  第0页");
}

GoTo goToPage(const QString& typed, int recordTotal, int pageRows)
{
    // Only trailing blanks are removed; a leading blank is no digit, so such text is refused.
    const QString text = platform::trimTrailing(typed);
    if (text.isEmpty())
        return {GoTo::Nothing, 0};
    // A sign, blank or decimal point refuses the text before any conversion.
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar character) {
        return character >= QLatin1Char('0') && character <= QLatin1Char('9');
    });
    bool isNumber = false;
    // A digit string too long for 64 bits still fails here, and isNumber reports it.
    const qint64 number = digitsOnly ? text.toLongLong(&isNumber) : 0;
    if (!isNumber || number < 1 || number > pageCount(recordTotal, pageRows))
        return {GoTo::Refused, 0};
    // A typed 3 shows the page of index 2.
    return {GoTo::Accepted, int(number - 1)};
}

namespace {

bool isWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

// Whether `word` stands at i as a whole word (case-insensitive).
bool wordAt(const QString& text, qsizetype i, QLatin1StringView word)
{
    // A letter, digit or underscore on either side makes the match part of a longer name, so
    // "reorder" or "order_no" are not taken as the keyword.
    if (i > 0 && isWordCharacter(text.at(i - 1)))
        return false;
    // Near the end mid yields fewer characters than the word, so the compare fails instead of
    // reading past the text.
    if (QStringView(text).mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype end = i + word.size();
    return end >= text.size() || !isWordCharacter(text.at(end));
}

} // namespace

QString countStatement(const QString& listSql)
{
    // The last "order by" outside parentheses and quotes; kept when a "limit" follows it or it
    // binds a value.
    qsizetype orderAt = -1;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < listSql.size(); ++i) {
        const QChar character = listSql.at(i);
        // Inside quotes or brackets everything up to the closing character is skipped, so keywords
        // in texts and quoted names are not seen.
        if (!quote.isNull()) {
            if (character == quote)
                quote = QChar();
            continue;
        }
        if (character == u'\'' || character == u'"' || character == u'[' || character == u'`') {
            // A bracketed name closes with ']'; each other quote closes with itself.
            quote = character == u'[' ? QChar(u']') : character;
        } else if (character == u'(') {
            ++depth;
        } else if (character == u')') {
            --depth;
        } else if (depth == 0 && wordAt(listSql, i, QLatin1StringView("order"))) {
            // 5 is the length of "order"; next > i + 5 demands at least one blank before "by".
            qsizetype next = i + 5;
            while (next < listSql.size() && listSql.at(next).isSpace())
                ++next;
            if (next > i + 5 && wordAt(listSql, next, QLatin1StringView("by")))
                orderAt = i;
        } else if (depth == 0 && wordAt(listSql, i, QLatin1StringView("limit"))) {
            // The first top-level "limit" ends the walk and keeps the whole statement, ordering
            // included.
            orderAt = -1;
            break;
        }
    }
    // Cutting off a '?' after the ordering would leave the caller binding more values than the
    // statement has places for.
    if (orderAt >= 0 && listSql.indexOf(u'?', orderAt) >= 0)
        orderAt = -1;
    const QString counted = orderAt < 0 ? listSql : listSql.left(orderAt);
    // E.g. "select * from t where a = ? order by ID" becomes "select count(*) from (select * from
    // t where a = ? )".
    return QStringLiteral("select count(*) from (") + counted + QLatin1Char(')');
}

} // namespace paging
