// One row of the paper editor's question list as a value: what the preview and the Word export
// take from the editor and hand back.
#pragma once

#include <QString>

#include <array>

struct PaperRow {
    QString TypeName; // "单选题" … "案例分析", or an unknown code as stored
    QString Content;
    QString Answer; // as the list shows it (正确/错误 for a true/false question)
    std::array<QString, 7> Options; // A to G
    QString Points;                 // decimal digits
    QString QuestionId;             // 试题.ID

    bool operator==(const PaperRow&) const = default;
};
