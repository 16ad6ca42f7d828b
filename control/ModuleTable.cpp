// The module table: every window the main form opens, registered by its class.
#include "exams/MoNiKaoshiSTM.h"
#include "exams/ZHSHKaoshi.h"
#include "organisation/EditPassM.h"
#include "organisation/JiaoseM.h"
#include "organisation/XiTongM.h"
#include "organisation/danweiManager.h"
#include "organisation/renyuanManagr.h"
#include "papers/jihuaM.h"
#include "papers/shijuanM.h"
#include "questions/kstmM.h"
#include "questions/kszyM.h"
#include "questions/shitiM.h"
#include "results/GerenChengjiM.h"
#include "results/chengjiM.h"
#include "results/tongjiM.h"
#include "results/yuejuanpf.h"
#include "shell/ModuleEntries.h"
#include "study/ALM.h"
#include "study/BookNRM.h"
#include "study/BookNodeM.h"
#include "study/Bookxuexi.h"
#include "study/MCJSM.h"
#include "study/SysManager.h"
#include "study/XuexiGG.h"

void RegisterModuleWindows()
{
    using modules::RegisterWindow;
    RegisterWindow<TXuexiGongGao>();
    RegisterWindow<TManager>();
    RegisterWindow<TBook>();
    RegisterWindow<TBookNode>();
    RegisterWindow<TBookNRManager>();
    RegisterWindow<TMCJSManager>();
    RegisterWindow<TALManager>();
    RegisterWindow<TunitManager>();
    RegisterWindow<TempManager>();
    RegisterWindow<TJiaoseManager>();
    RegisterWindow<TEditPass>();
    RegisterWindow<TXiTongManager>();
    RegisterWindow<TshitiManager>();
    RegisterWindow<TkszyManager>();
    RegisterWindow<TkstmManager>();
    RegisterWindow<Tshijuanmanager>();
    RegisterWindow<TjihuaManager>();
    RegisterWindow<TKaoshi>();
    RegisterWindow<TMoNiKaoshiST>();
    RegisterWindow<Tyuejuanpingfen>();
    RegisterWindow<TchengjiManager>();
    RegisterWindow<TtongjiManager>();
    RegisterWindow<TGerenChengjiManager>();
}
