// The in-memory records of exams: one question of an attempt, one rule of a paper drawn by
// rules, and one plan paper with its persons and rules.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One question of an exam attempt; the exam windows, the draw and the answered-paper export fill
// it. Texts come from the database with trailing blanks and control characters removed.
struct ShiTi {
    int QuestionType = 0; // 0 to 8
    QString QuestionId;   // 试题.ID
    QString Content;
    QString Answer;
    QString OwnAnswer; // the learner's answer in the own-answer encoding; empty until answered
    std::array<QString, 10> K; // options, blanks or keywords
    std::array<QString, 10> P; // the share of the points that keyword K[k] earns
    int Points = 0;            // what the question is worth in this paper
    int Score = 0;             // points obtained

    bool operator==(const ShiTi&) const = default;
};

// One rule of a paper drawn by rules: one 试卷规则 row.
struct ShiJuanGuize {
    QString BookId;        // 书本
    QString SpecialtyId;   // 专业
    int QuestionType = 0;  // 题型, 0 to 8
    int Difficulty = 0;    // 难度, 0 to 2
    int PointsEach = 0;    // 分数
    int QuestionCount = 0; // 题量

    bool operator==(const ShiJuanGuize&) const = default;
};

// The settings of one plan paper: one 考试试卷 row with its listed persons.
struct JiHua {
    int PaperSource = 0;   // 试卷类型: 0 stored paper, 1 drawn by rules
    QString PaperNo;       // 试卷编号
    QString PaperName;     // 试卷名称
    int TotalScore = 0;    // 总分数
    int PassScore = 0;     // 及格分数
    int ExamMinutes = 0;   // 考试时间
    int PersonCount = 0;   // 是否全部: -1 open to every person, else the number of PersonIds
    QStringList PersonIds; // 人员编号 of the listed persons, PersonCount of them when positive

    bool operator==(const JiHua&) const = default;
};

// One paper of a plan while the plan is edited, with its rules when it is drawn by rules.
struct shijuan {
    JiHua Info;
    std::vector<ShiJuanGuize> Rules;

    bool operator==(const shijuan&) const = default;
};
