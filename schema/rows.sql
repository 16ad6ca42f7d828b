-- The rows a database file comes with. Each statement adds only what is missing and never
-- changes or deletes a row, so the script may run again on an existing file.

-- 模块: one row per permission code, named by its menu entry, offered to the role editor.
insert into 模块 (代号, 名称, 系统, 删除)
select 代号, 名称, '0', '1'
from (select 1 as 序, 'dwgl' as 代号, '单位管理' as 名称
      union all select 2, 'rygl', '人员管理'
      union all select 3, 'sbmlgl', '目录管理'
      union all select 4, 'sbnrgl', '内容管理'
      union all select 5, 'mcjsgl', '名词解释'
      union all select 6, 'sgalgl', '案例管理'
      union all select 7, 'stgl', '试题管理'
      union all select 8, 'kszygl', '考试专业管理'
      union all select 9, 'kstmgl', '考试条目管理'
      union all select 10, 'sjgl', '试卷管理'
      union all select 11, 'jhgl', '计划管理'
      union all select 12, 'yjpf', '阅卷评分'
      union all select 13, 'cjgl', '成绩管理'
      union all select 14, 'cjtj', '成绩统计'
      union all select 15, 'jsgl1', '角色管理'
      union all select 16, 'xtgl', '系统管理'
      union all select 17, 'dzbbgl', '公告管理') as 新模块
where not exists (select 1 from 模块 where 模块.代号 = 新模块.代号)
order by 序;

-- 系统: the settings row, only when the table has none.
insert into 系统 (显示行数, 单位分级, 试卷选一)
select 10, '1', '0'
where not exists (select 1 from 系统);

-- 角色: the administrator role holding every code, only when no role has that name; its
-- key is made like every other record key (local time to the millisecond).
insert into 角色 (角色编号, 角色名称, 权限)
select strftime('%Y%m%d%H%M%S', 'now', 'localtime') || '0'
           || substr(strftime('%f', 'now', 'localtime'), 4, 3),
       '系统管理员',
       ',dwgl,rygl,sbmlgl,sbnrgl,mcjsgl,sgalgl,stgl,kszygl,kstmgl,sjgl,jhgl,yjpf,cjgl,cjtj,jsgl1,xtgl,dzbbgl'
where not exists (select 1 from 角色 where 角色名称 = '系统管理员');

-- 节点: the root of the catalogue, only when missing.
insert into 节点 (ID, 名称, 类型, 上级编号, 序号)
select '1', '书本目录', '3', '', 0
where not exists (select 1 from 节点 where ID = '1');
