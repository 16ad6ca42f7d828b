// The rows of a paper being composed: one question with its texts, options A to G and points,
// as the paper editor lists them and the preview and the export read them; how a paper's rows
// are loaded, made from a question, totalled, checked and saved. No widgets here.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

struct DrawnQuestion;
namespace db {
class Connection;
class Query;
} // namespace db

// One question of a paper: the eleven cells of the editor's list (type name, content, answer,
// A to G, points) and the question's key.
struct PaperRow {
    QString QuestionId; // 试题.ID
    QString typeName;   // "单选题" … "案例分析"; an unknown code as stored
    QString Content;
    QString Answer; // a 判断题 shows "正确" or "错误"
    std::array<QString, 7> options;
    QString Points; // decimal digits as the list holds them

    QStringList cells() const;
    static PaperRow fromCells(const QString& questionId, const QStringList& cells);
    bool operator==(const PaperRow&) const = default;
};

// The names of the type codes "0" to "8" in the paper editor; a code outside them unchanged.
QString paperTypeName(const QString& code);
// The position of a type name among the nine, or -1.
int paperTypeIndex(const QString& typeName);
// The answer as the list shows it: a 判断题's "1" is "正确", anything else "错误".
QString answerCell(const QString& typeName, const QString& answer);

// The row of a question read by RowOfQuestion's query or of a drawn one, with `points`.
PaperRow rowOfDrawn(const DrawnQuestion& question, int points);
// The question `questionId` as a row worth `points`; none when it does not exist.
std::optional<PaperRow> readQuestionRow(db::Connection& connection, const QString& questionId,
                                        int points);
// The questions of the stored paper in ascending type code. A database error reaches the caller.
std::vector<PaperRow> loadPaperRows(db::Connection& connection, const QString& paperId);

struct PaperTotals {
    int Count = 0;
    int Points = 0; // a cell that is no whole number counts 0
};
PaperTotals totalsOf(const std::vector<PaperRow>& rows);

// Whether a points cell may be saved: a whole number from 0 to 999.
bool isSavablePoints(const QString& points);

// The header of a paper as it is stored.
struct PaperHeader {
    QString Name;
    QString BookId;
    QString specialityId;
    QString date; // "YYYY-MM-DD"
};

// Stores a new paper `key` with its rows, author `author`, in one transaction. A database error
// reaches the caller with nothing written.
void insertPaper(db::Connection& connection, const QString& key, const PaperHeader& header,
                 const QString& author, const std::vector<PaperRow>& rows);
// Rewrites the paper `paperId` and its rows in one transaction; the saver becomes its author.
// False, with nothing written, when the paper no longer exists; a database error reaches the
// caller with nothing written.
bool updatePaper(db::Connection& connection, const QString& paperId, const PaperHeader& header,
                 const QString& author, const std::vector<PaperRow>& rows);
