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

// Each window class is registered under its type so the main form can open it through
// modules::registerWindow. DllGetClassObject calls this before any form exists.
void registerModuleWindows()
{
    using modules::registerWindow;
    // Study materials and notices windows.
    registerWindow<TXuexiGongGao>();
    registerWindow<TManager>();
    registerWindow<TBook>();
    registerWindow<TBookNode>();
    registerWindow<TBookNRManager>();
    registerWindow<TMCJSManager>();
    registerWindow<TALManager>();
    // Unit, person, role, password and system windows.
    registerWindow<TunitManager>();
    registerWindow<TempManager>();
    registerWindow<TJiaoseManager>();
    registerWindow<TEditPass>();
    registerWindow<TXiTongManager>();
    // Question bank windows.
    registerWindow<TshitiManager>();
    registerWindow<TkszyManager>();
    registerWindow<TkstmManager>();
    // Paper and plan windows.
    registerWindow<Tshijuanmanager>();
    registerWindow<TjihuaManager>();
    // The formal exam window, followed by the mock exam window.
    registerWindow<TKaoshi>();
    registerWindow<TMoNiKaoshiST>();
    // Marking, result list, statistics and personal result windows.
    registerWindow<Tyuejuanpingfen>();
    registerWindow<TchengjiManager>();
    registerWindow<TtongjiManager>();
    registerWindow<TGerenChengjiManager>();
}
