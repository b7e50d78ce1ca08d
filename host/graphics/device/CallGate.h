#pragma once
// Every call of the soft device's interfaces passes this gate, named after
// its interface and method ("IDirectDrawSurface7::Blt"). A test can make the
// Nth call of a method from now on fail with a chosen code (for one call or
// several), and can keep a log of the calls with their arguments and
// results.

#include "host/graphics/api/DxTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct TCallRecord {
    std::string method;
    std::string args;
    HRESULT result = S_OK;
};

class TCallGate {
public:
    static constexpr uint32_t kEveryCall = UINT32_MAX;

    // Calls nth .. nth + count - 1 of the method, counted from now (1 is the
    // next call), answer 'code' without doing anything.
    void FailCall(const std::string& method, uint32_t nth, HRESULT code, uint32_t count = 1);
    void ClearFaults() { mRules.clear(); }

    // The injected code for this call of the method, or S_OK to go on.
    HRESULT Enter(const char* method) { return mRules.empty() ? S_OK : Match(method); }

    void SetLogging(bool on) { mLogging = on; }
    bool Logging() const { return mLogging; }
    void Record(const char* method, std::string args, HRESULT result);
    const std::vector<TCallRecord>& Calls() const { return mCalls; }
    void ClearCalls() { mCalls.clear(); }

private:
    struct TRule {
        std::string method;
        uint64_t seen = 0;
        uint64_t first = 0, last = 0;
        HRESULT code = S_OK;
    };
    HRESULT Match(const char* method);

    std::vector<TRule> mRules;
    bool mLogging = false;
    std::vector<TCallRecord> mCalls;
};

// "a b c" from the numbers (decimal) of a call's arguments.
std::string ArgText(std::initializer_list<long long> values);
std::string RectText(const RECT* rect);
