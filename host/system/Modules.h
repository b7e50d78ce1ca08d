#pragma once
#include <string>

// Loadable modules (LoadLibrary, GetProcAddress, FreeLibrary).
//
// The system names modules as Windows files ("qzlocale.dll"). On Linux they
// are shared objects beside the program with the same name, except that a
// final ".dll" (any case) becomes ".so": "qzlocale.dll" is "qzlocale.so".
// Other names ("x.qzmod") are loaded as they are. A name without a folder is
// looked up in the program's folder only, never on the library search path.
class IModules {
public:
    virtual ~IModules() = default;

    // Null when the module cannot be loaded.
    virtual void* Load(const std::string& path) = 0;
    // Null when the module has no such export.
    virtual void* GetExport(void* module, const char* name) = 0;
    virtual void Free(void* module) = 0;
};
