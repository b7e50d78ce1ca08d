#pragma once

#include <memory>

class IModules;

// The optional collation module beside the program, "qzlocale.dll" with the
// export "qzCollate": a C function comparing two NUL-terminated UTF-8 texts,
// whose result's low byte is read as -1, 0 or 1.
class TDllCollateHandler {
public:
    using TCompareFunction = int (*)(const char* a, const char* b);

    // Null when the module or its export is missing.
    static std::unique_ptr<TDllCollateHandler> Create(IModules& modules);

    TDllCollateHandler(TDllCollateHandler&& other) noexcept;
    TDllCollateHandler(const TDllCollateHandler&) = delete;
    TDllCollateHandler& operator=(const TDllCollateHandler&) = delete;
    virtual ~TDllCollateHandler();

    int Compare(const char* a, const char* b) const { return mCompare(a, b); }

private:
    TDllCollateHandler(IModules& modules, void* module, TCompareFunction compare);

    IModules* mModules;
    void* mModule;
    TCompareFunction mCompare;
};

// Three-way comparison of two NUL-terminated UTF-8 texts: through the
// collation module when it is present, else byte order (-1, 0 or 1). The
// module is looked up on the first call only and kept until the process ends.
int CollatedCompare(const char* a, const char* b);

// Forgets the handler, so that the next comparison looks the module up again
// through `modules`: the platform hands over its module loader when it starts
// and takes it back before the loader goes. Until then, and after, the
// process's own loader serves (strings are compared before any platform).
void ResetCollation(IModules* modules);
// The loader handed over last (null: the process's own).
IModules* GetCollationModules();
