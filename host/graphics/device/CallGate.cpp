/*
 * Injects failures by counting calls against rules, and keeps the call log. Each rule counts from
 * the moment it was added, so rules for one method can stand at different counts.
 */
#include "host/graphics/device/CallGate.h"

#include <algorithm>

void TCallGate::FailCall(const std::string& method, uint32_t nth, HRESULT code, uint32_t count)
{
    if (count == 0)
        return;
    TRule rule;
    rule.method = method;
    rule.first = nth == 0 ? 1 : nth;
    // nth 3 with count 2 covers calls 3 and 4; the sum is 64-bit and cannot wrap.
    rule.last = count == kEveryCall ? UINT64_MAX : rule.first + count - 1;
    rule.code = code;
    mRules.push_back(rule);
}

HRESULT TCallGate::Match(const char* method)
{
    HRESULT answer = S_OK;
    for (TRule& rule : mRules) {
        if (rule.method != method)
            continue;
        ++rule.seen;
        // The first matching rule answers, but later ones still count the call, so their ranges do
        // not shift.
        if (answer == S_OK && rule.seen >= rule.first && rule.seen <= rule.last)
            answer = rule.code;
    }
    // Spent rules go, so Enter can skip the search once none is left.
    mRules.erase(std::remove_if(mRules.begin(), mRules.end(), [](const TRule& r) { return r.seen >= r.last; }),
                 mRules.end());
    return answer;
}

void TCallGate::Record(const char* method, std::string args, HRESULT result)
{
    mCalls.push_back(TCallRecord{method, std::move(args), result});
}

std::string ArgText(std::initializer_list<long long> values)
{
    std::string text;
    for (long long v : values) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(v);
    }
    return text;
}

std::string RectText(const RECT* rect)
{
    if (!rect)
        return "null";
    return "(" + ArgText({rect->left, rect->top, rect->right, rect->bottom}) + ")";
}
