/*
 * Compares strings through a module loaded on demand, with byte order as the fallback. One
 * process-wide state holds the handler, the loader and a flag telling whether the lookup was made;
 * CollatedCompare reaches it through Handler, and ResetCollation clears it for another loader. The
 * handler owns the loaded module and frees it when destroyed.
 */
#include "core/base/Collation.h"

#include <atomic>
#include <mutex>

#include "core/base/DefaultHost.h"
#include "host/system/HostServices.h"

namespace {

struct TCollationState {
    std::mutex lock;
    std::atomic<bool> tried{false};
    std::unique_ptr<TDllCollateHandler> handler;  // set under the lock before `tried`
    IModules* modules = nullptr;
};

// Never destroyed: strings are compared from static destructors too.
TCollationState& State()
{
    static auto* state = new TCollationState;
    return *state;
}

const TDllCollateHandler* Handler()
{
    TCollationState& state = State();
    // Once the flag is set, comparisons skip the lock; this acquire pairs with the release store,
    // so the handler is seen fully written. The second check keeps two first callers from loading
    // twice.
    if (!state.tried.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.tried.load(std::memory_order_relaxed)) {
            state.handler = TDllCollateHandler::Create(state.modules ? *state.modules : *DefaultHost().modules);
            // Set even when Create gave null, so a missing module is not searched for at every
            // comparison.
            state.tried.store(true, std::memory_order_release);
        }
    }
    return state.handler.get();
}

int ByteOrder(const char* a, const char* b)
{
    // Unsigned, so that UTF-8 bytes from 0x80 up sort after ASCII.
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (; *x && *x == *y; ++x, ++y) {
    }
    if (*x == *y)
        return 0;
    return *x < *y ? -1 : 1;
}

}  // namespace

std::unique_ptr<TDllCollateHandler> TDllCollateHandler::Create(IModules& modules)
{
    void* module = modules.Load("qzlocale.dll");
    if (!module)
        return nullptr;
    auto compare = reinterpret_cast<TCompareFunction>(modules.GetExport(module, "qzCollate"));
    if (!compare) {
        modules.Free(module);
        return nullptr;
    }
    return std::unique_ptr<TDllCollateHandler>(new TDllCollateHandler(modules, module, compare));
}

TDllCollateHandler::TDllCollateHandler(IModules& modules, void* module, TCompareFunction compare)
    : mModules(&modules), mModule(module), mCompare(compare)
{}

TDllCollateHandler::TDllCollateHandler(TDllCollateHandler&& other) noexcept
    : mModules(other.mModules), mModule(other.mModule), mCompare(other.mCompare)
{
    // Keeps the moved-from object's destructor from freeing the module a second time.
    other.mModule = nullptr;
    other.mCompare = nullptr;
}

TDllCollateHandler::~TDllCollateHandler()
{
    if (mModule)
        mModules->Free(mModule);
}

int CollatedCompare(const char* a, const char* b)
{
    const TDllCollateHandler* handler = Handler();
    return handler ? handler->Compare(a, b) : ByteOrder(a, b);
}

void ResetCollation(IModules* modules)
{
    TCollationState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // The old handler frees its module through the loader it kept, so that loader must still be
    // alive here.
    state.handler.reset();
    state.modules = modules;
    state.tried.store(false, std::memory_order_release);
}

IModules* GetCollationModules()
{
    TCollationState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.modules;
}
