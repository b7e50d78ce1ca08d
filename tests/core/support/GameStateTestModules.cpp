/*
 * Looks into shared modules that are already loaded, without loading them itself. RecordCall is a
 * plain function pointer with no context argument, so the list it fills is kept in gCalls, and
 * only the list given last receives calls.
 */
#include "tests/core/support/GameStateTestModules.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

std::vector<std::string>* gCalls = nullptr;

void RecordCall(const char* entry) { gCalls->push_back(entry); }

}  // namespace

std::string BuiltGameStateModule(const std::string& fileName)
{
    return std::string(TW_GAME_STATE_MODULE_DIR) + "/" + fileName;
}

bool IsModuleLoaded(const std::string& path)
{
    // RTLD_NOLOAD yields a handle only if the module is already loaded, but that handle counts as
    // a reference; without the dlclose the check itself would keep the module loaded.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module)
        dlclose(module);
    return module != nullptr;
}

void ListenToModule(const std::string& path, std::vector<std::string>& calls)
{
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr) << path;
    auto setCallLog = reinterpret_cast<void (*)(void (*)(const char*))>(dlsym(module, "SetCallLog"));
    ASSERT_NE(setCallLog, nullptr) << path;
    // Set before the callback is handed over, since the module may report earlier calls at once
    // and RecordCall writes through this pointer.
    gCalls = &calls;
    setCallLog(&RecordCall);
    dlclose(module);
}
