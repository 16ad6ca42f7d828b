// Module windows whose subsystems are still to come: each opens empty in the main form's client
// panel. A subsystem replaces its classes here by its real windows, one by one.
#pragma once

#include "shell/shared/MyFormm.h"

// Exam sessions.
class TMoNiKaoshiST : public TMyForm {
    Q_OBJECT
public:
    using TMyForm::TMyForm;
};
