// Single-value lookups and comma-list name lookups that windows all over the system share.
#pragma once

#include <QString>

namespace db {
class Connection;
}

// The named column of the first row of queryText, whose one parameter is bound to key, with
// trailing characters below code 33 removed. Empty without an open connection, without a row
// and on any database error. queryText ends in "= ?", e.g.
//   LookupValue(Conn, "select * from 部门单位 where 单位编号 = ?", unitNo, "单位名称")
QString LookupValue(db::Connection* connection, const QString& queryText, const QString& key,
                    const QString& column);

// Walks the rows of queryText (fixed text without parameters) in query order and collects,
// joined by ",", the nameColumn of every row whose codeColumn occurs anywhere in list. Empty
// without an open connection; a database error ends the walk with the empty text.
QString namesInList(db::Connection* connection, const QString& queryText, const QString& codeColumn,
                    const QString& nameColumn, const QString& list);

// The names of the roles whose numbers occur in the comma list of role numbers.
QString GetRoleNames(db::Connection* connection, const QString& roleList);

// The names of the offered modules (模块 rows with 系统 '0' and 删除 '1') whose codes occur in a
// permission text.
QString ModuleNamesOf(db::Connection* connection, const QString& permissions);

// The 姓名 of the person with 人员编号 key.
QString GetPersonName(db::Connection* connection, const QString& personNo);

// The 名称 of the speciality with 专业.ID key (a counter); empty when key is no whole number.
QString GetSpecialityName(db::Connection* connection, const QString& specialityId);

// The 标题 of the plan with 计划.ID key.
QString GetPlanTitle(db::Connection* connection, const QString& planId);

// The 试卷名称 of the first 考试试卷 row with 试卷编号 key, whatever its plan.
QString GetPaperName(db::Connection* connection, const QString& paperNo);

// The 单位名称 of the person's unit; empty also when that unit does not exist.
QString GetPersonUnitName(db::Connection* connection, const QString& personNo);
