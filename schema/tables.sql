-- The tables of the database file, ordered by subsystem, one block per table; every
-- statement keeps an existing table as it is.

-- 部门单位: the units; a unit's code begins with its parent's code, the top unit's parent is '-1'.
create table if not exists 部门单位 (
    单位编号 TEXT NOT NULL PRIMARY KEY,
    单位名称 TEXT NOT NULL DEFAULT '',
    上级单位编号 TEXT NOT NULL DEFAULT '',
    单位性质 INTEGER NOT NULL DEFAULT 0,
    单位类别 TEXT NOT NULL DEFAULT '',
    安全起始日期 TEXT NOT NULL DEFAULT ''
);

-- 人员: the people with their unit, login name, roles and password hash.
create table if not exists 人员 (
    人员编号 TEXT NOT NULL PRIMARY KEY,
    所属单位 TEXT NOT NULL DEFAULT '',
    姓名 TEXT NOT NULL DEFAULT '',
    工号 TEXT NOT NULL DEFAULT '' UNIQUE,
    性别 TEXT NOT NULL DEFAULT '',
    出生日期 TEXT NOT NULL DEFAULT '',
    学历 TEXT NOT NULL DEFAULT '',
    身份证 TEXT NOT NULL DEFAULT '',
    角色 TEXT NOT NULL DEFAULT '',
    密码 TEXT NOT NULL DEFAULT ''
);

-- 角色: the roles; 权限 holds their module codes, each preceded by ','.
create table if not exists 角色 (
    角色编号 TEXT NOT NULL PRIMARY KEY,
    角色名称 TEXT NOT NULL DEFAULT '',
    权限 TEXT NOT NULL DEFAULT ''
);

-- 模块: the modules a role can grant; offered when 系统 is '0' and 删除 is '1'.
create table if not exists 模块 (
    代号 TEXT NOT NULL DEFAULT '',
    名称 TEXT NOT NULL DEFAULT '',
    系统 TEXT NOT NULL DEFAULT '',
    删除 TEXT NOT NULL DEFAULT ''
);

-- 系统: the one settings row (rows per page, unit-tree mode, paper switch).
create table if not exists 系统 (
    显示行数 INTEGER NOT NULL DEFAULT 0,
    单位分级 TEXT NOT NULL DEFAULT '',
    试卷选一 TEXT NOT NULL DEFAULT ''
);

-- 计划: the exam plans with their time window and state ('0', '1', '2').
create table if not exists 计划 (
    ID TEXT NOT NULL PRIMARY KEY,
    标题 TEXT NOT NULL DEFAULT '',
    制订人 TEXT NOT NULL DEFAULT '',
    开始日期 TEXT NOT NULL DEFAULT '',
    开始时间 TEXT NOT NULL DEFAULT '',
    结束日期 TEXT NOT NULL DEFAULT '',
    结束时间 TEXT NOT NULL DEFAULT '',
    说明 TEXT NOT NULL DEFAULT '',
    执行状态 TEXT NOT NULL DEFAULT ''
);

-- 附件: the attachments of questions and study records; 编号 is the owner's ID, 关联 the stored file in upload/.
create table if not exists 附件 (
    编号 TEXT NOT NULL DEFAULT '',
    文件名称 TEXT NOT NULL DEFAULT '',
    说明 TEXT NOT NULL DEFAULT '',
    关联 TEXT NOT NULL DEFAULT ''
);

-- 试题: the question bank, one row per question; 类型 '0' … '8', 难度 '0' … '2', 条目编号 the
-- chosen 书本内容 keys joined by ',', 作者 the 人员编号 of the last person who saved it.
create table if not exists 试题 (
    ID TEXT NOT NULL PRIMARY KEY,
    类型 TEXT NOT NULL DEFAULT '',
    书本编号 TEXT NOT NULL DEFAULT '',
    答案 TEXT NOT NULL DEFAULT '',
    难度 TEXT NOT NULL DEFAULT '',
    K0 TEXT NOT NULL DEFAULT '',
    K1 TEXT NOT NULL DEFAULT '',
    K2 TEXT NOT NULL DEFAULT '',
    K3 TEXT NOT NULL DEFAULT '',
    K4 TEXT NOT NULL DEFAULT '',
    K5 TEXT NOT NULL DEFAULT '',
    K6 TEXT NOT NULL DEFAULT '',
    K7 TEXT NOT NULL DEFAULT '',
    K8 TEXT NOT NULL DEFAULT '',
    K9 TEXT NOT NULL DEFAULT '',
    p0 TEXT NOT NULL DEFAULT '',
    p1 TEXT NOT NULL DEFAULT '',
    p2 TEXT NOT NULL DEFAULT '',
    p3 TEXT NOT NULL DEFAULT '',
    p4 TEXT NOT NULL DEFAULT '',
    p5 TEXT NOT NULL DEFAULT '',
    p6 TEXT NOT NULL DEFAULT '',
    p7 TEXT NOT NULL DEFAULT '',
    p8 TEXT NOT NULL DEFAULT '',
    p9 TEXT NOT NULL DEFAULT '',
    条目编号 TEXT NOT NULL DEFAULT '',
    内容 TEXT NOT NULL DEFAULT '',
    作者 TEXT NOT NULL DEFAULT ''
);
-- The question list pages one type newest first.
create index if not exists 试题_类型 on 试题 (类型, ID);
-- The random draw reads its candidates from this index alone.
create index if not exists 试题_抽题 on 试题 (类型, 难度, ID, 条目编号);

-- 专业: the exam specialities of a book; the number is never reused.
create table if not exists 专业 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    书本编号 TEXT NOT NULL DEFAULT '',
    名称 TEXT NOT NULL DEFAULT ''
);

-- 考试条目: the book entries a speciality examines; no key, a pair may be stored twice.
create table if not exists 考试条目 (
    专业编号 INTEGER NOT NULL DEFAULT 0,
    条目编号 TEXT NOT NULL DEFAULT ''
);

-- 节点: the catalogue tree of books ('3') and chapters ('2'); the root '1' comes with the file.
create table if not exists 节点 (
    ID TEXT NOT NULL PRIMARY KEY,
    名称 TEXT NOT NULL DEFAULT '',
    类型 TEXT NOT NULL DEFAULT '',
    上级编号 TEXT NOT NULL DEFAULT '',
    序号 INTEGER NOT NULL DEFAULT 0
);
create index if not exists 节点_上级 on 节点 (上级编号, 序号);

-- 书本内容: the book items ('1') and appendix items ('0') with the node that holds them.
create table if not exists 书本内容 (
    ID TEXT NOT NULL PRIMARY KEY,
    标题 TEXT NOT NULL DEFAULT '',
    内容 TEXT NOT NULL DEFAULT '',
    条文解释 TEXT NOT NULL DEFAULT '',
    补充规定 TEXT NOT NULL DEFAULT '',
    类型 TEXT NOT NULL DEFAULT '',
    上级编号 TEXT NOT NULL DEFAULT '',
    书本编号 TEXT NOT NULL DEFAULT ''
);

-- 条目关联: the links of a book item ('1' term, '2' case, '3' appendix item); no key column.
create table if not exists 条目关联 (
    条目编号 TEXT NOT NULL DEFAULT '',
    关联编号 TEXT NOT NULL DEFAULT '',
    类型 TEXT NOT NULL DEFAULT ''
);
create index if not exists 条目关联_条目 on 条目关联 (条目编号);

-- 名词: the glossary, a term with its explanation.
create table if not exists 名词 (
    ID TEXT NOT NULL PRIMARY KEY,
    标题 TEXT NOT NULL DEFAULT '',
    内容 TEXT NOT NULL DEFAULT ''
);

-- 案例: the accident cases, a name with its text; attachments in 附件.
create table if not exists 案例 (
    ID TEXT NOT NULL PRIMARY KEY,
    标题 TEXT NOT NULL DEFAULT '',
    内容 TEXT NOT NULL DEFAULT ''
);

-- 试卷: the stored exam papers; 作者 is the person who last stored the paper.
create table if not exists 试卷 (
    ID TEXT NOT NULL PRIMARY KEY,
    名称 TEXT NOT NULL DEFAULT '',
    书本ID TEXT NOT NULL DEFAULT '',
    专业ID TEXT NOT NULL DEFAULT '',
    日期 TEXT NOT NULL DEFAULT '',
    作者 TEXT NOT NULL DEFAULT ''
);
create index if not exists 试卷_作者 on 试卷 (作者);

-- 试卷内容: the questions of a stored paper with their points; a question may occur twice.
create table if not exists 试卷内容 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    试卷ID TEXT NOT NULL DEFAULT '',
    试题ID TEXT NOT NULL DEFAULT '',
    分数 INTEGER NOT NULL DEFAULT 0
);
create index if not exists 试卷内容_试卷 on 试卷内容 (试卷ID);

-- 考试试卷: the papers of a plan: stored ('0', 试卷编号 a 试卷.ID) or drawn by rules ('1');
-- 是否全部 -1 opens the paper to every person.
create table if not exists 考试试卷 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    计划ID TEXT NOT NULL DEFAULT '',
    试卷类型 TEXT NOT NULL DEFAULT '',
    试卷编号 TEXT NOT NULL DEFAULT '',
    试卷名称 TEXT NOT NULL DEFAULT '',
    总分数 INTEGER NOT NULL DEFAULT 0,
    及格分数 INTEGER NOT NULL DEFAULT 0,
    考试时间 INTEGER NOT NULL DEFAULT 0,
    是否全部 INTEGER NOT NULL DEFAULT 0
);
create index if not exists 考试试卷_计划 on 考试试卷 (计划ID);
create index if not exists 考试试卷_试卷编号 on 考试试卷 (试卷编号);

-- 考试人员: the persons listed for a plan paper.
create table if not exists 考试人员 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    计划ID TEXT NOT NULL DEFAULT '',
    试卷编号 TEXT NOT NULL DEFAULT '',
    人员 TEXT NOT NULL DEFAULT ''
);
create index if not exists 考试人员_计划试卷 on 考试人员 (计划ID, 试卷编号, 人员);
create index if not exists 考试人员_人员 on 考试人员 (人员);
create index if not exists 人员_所属单位 on 人员 (所属单位);

-- 试卷规则: the rules of a paper drawn by rules, keyed by the plan paper's 试卷编号.
create table if not exists 试卷规则 (
    试卷编号 TEXT NOT NULL DEFAULT '',
    书本 TEXT NOT NULL DEFAULT '',
    专业 TEXT NOT NULL DEFAULT '',
    题型 TEXT NOT NULL DEFAULT '',
    难度 TEXT NOT NULL DEFAULT '',
    题量 INTEGER NOT NULL DEFAULT 0,
    分数 INTEGER NOT NULL DEFAULT 0
);
create index if not exists 试卷规则_试卷编号 on 试卷规则 (试卷编号);

-- 成绩: one row per stored exam attempt; one attempt per plan, paper and person.
create table if not exists 成绩 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    计划ID TEXT NOT NULL DEFAULT '',
    试卷ID TEXT NOT NULL DEFAULT '',
    人员ID TEXT NOT NULL DEFAULT '',
    历史ID TEXT NOT NULL DEFAULT '',
    开始时间 TEXT NOT NULL DEFAULT '',
    结束时间 TEXT NOT NULL DEFAULT '',
    得分 INTEGER NOT NULL DEFAULT 0,
    及格状态 TEXT NOT NULL DEFAULT '',
    成绩确认 TEXT NOT NULL DEFAULT ''
);
create unique index if not exists 成绩_计划试卷人员 on 成绩 (计划ID, 试卷ID, 人员ID);
-- The statistics read a plan paper's scores from this index alone.
create index if not exists 成绩_统计 on 成绩 (计划ID, 试卷ID, 人员ID, 得分);
create index if not exists 成绩_人员 on 成绩 (人员ID);
create index if not exists 成绩_历史 on 成绩 (历史ID);

-- 历史试卷: one row per question of a stored attempt; 试卷编号 is the attempt's 成绩.历史ID.
create table if not exists 历史试卷 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    试卷编号 TEXT NOT NULL DEFAULT '',
    类型 TEXT NOT NULL DEFAULT '',
    答案 TEXT NOT NULL DEFAULT '',
    K0 TEXT NOT NULL DEFAULT '',
    K1 TEXT NOT NULL DEFAULT '',
    K2 TEXT NOT NULL DEFAULT '',
    K3 TEXT NOT NULL DEFAULT '',
    K4 TEXT NOT NULL DEFAULT '',
    K5 TEXT NOT NULL DEFAULT '',
    K6 TEXT NOT NULL DEFAULT '',
    K7 TEXT NOT NULL DEFAULT '',
    K8 TEXT NOT NULL DEFAULT '',
    K9 TEXT NOT NULL DEFAULT '',
    P0 TEXT NOT NULL DEFAULT '',
    P1 TEXT NOT NULL DEFAULT '',
    P2 TEXT NOT NULL DEFAULT '',
    P3 TEXT NOT NULL DEFAULT '',
    P4 TEXT NOT NULL DEFAULT '',
    P5 TEXT NOT NULL DEFAULT '',
    P6 TEXT NOT NULL DEFAULT '',
    P7 TEXT NOT NULL DEFAULT '',
    P8 TEXT NOT NULL DEFAULT '',
    P9 TEXT NOT NULL DEFAULT '',
    内容 TEXT NOT NULL DEFAULT '',
    自己答案 TEXT NOT NULL DEFAULT '',
    分数 INTEGER NOT NULL DEFAULT 0,
    得分 INTEGER NOT NULL DEFAULT 0
);
create index if not exists 历史试卷_试卷编号 on 历史试卷 (试卷编号);

-- 电子公告: the notices; 发布人 is the 人员编号 of the person who added one, 发布状态 "未发布" or "已发布".
create table if not exists 电子公告 (
    ID TEXT NOT NULL PRIMARY KEY,
    标题 TEXT NOT NULL DEFAULT '',
    发布人 TEXT NOT NULL DEFAULT '',
    起始时间 TEXT NOT NULL DEFAULT '',
    结束时间 TEXT NOT NULL DEFAULT '',
    内容 TEXT NOT NULL DEFAULT '',
    发布状态 TEXT NOT NULL DEFAULT ''
);
create index if not exists 电子公告_发布人 on 电子公告 (发布人);
create index if not exists 书本内容_上级 on 书本内容 (上级编号);
