// Creating objects of registered in-process servers by class identifier or ProgID.
#pragma once

#include "platform/core/com/Com.h"

#include <QString>

namespace com {

// The class identifier registered under "<progId>\\CLSID"; CO_E_CLASSSTRING when there is none.
HRESULT CLSIDFromProgID(const QString& progId, Guid* clsid);

// Loads the library registered under "CLSID\\{...}\\InprocServer32" and asks its class factory
// for a new object. Only an absolute path to a library that no one but its owner (this user or
// root) may change is loaded, and only from a registration file that passes Registry::load().
// Loaded libraries stay loaded for the life of the process. *error says why creation failed.
HRESULT CoCreateInstance(const Guid& clsid, IUnknown* outer, const Guid& iid, void** object,
                         QString* error = nullptr);

} // namespace com
