// Module windows whose subsystems are still to come: each opens empty in the main form's client
// panel. A subsystem replaces its classes here by its real windows, one by one.
#pragma once

#include "shell/shared/MyFormm.h"

// Study materials and notices.
class TXuexiGongGao : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

class TManager : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

class TBook : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

class TBookNRManager : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

// Papers and plans.
class Tshijuanmanager : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

class TjihuaManager : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

// Marking and results.
class Tyuejuanpingfen : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

class TchengjiManager : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

class TtongjiManager : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};

class TGerenChengjiManager : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};
