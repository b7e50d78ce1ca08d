/*
 * Builds one HTTP request from a URL and form fields and hands it to the HTTP service to run.
 * SetUrl comes first because it clears the fields and headers; then come AddFormField and
 * SetExtraHeaders, then Start, after which the owner polls GetStatus.
 */
#include "core/online/SimpleHttp.h"

#include "core/online/HttpService.h"
#include "core/online/SimpleHttpRequest.h"

#include <cstring>

namespace {

const char kEncoded[] = " \"#$%&+,/:;<=>?@[\\]^`{|}";

// Each byte the predicate picks becomes "%" and two upper-case hexadecimal
// digits.
template <typename Pick> TString PercentEncode(const TString& text, Pick pick)
{
    static const char kHex[] = "0123456789ABCDEF";
    TString out;
    out.Reserve(text.Length() + 1);
    for (const char* p = text.CStr(); *p; ++p) {
        // Unsigned, so that bytes above 0x7F give a digit index from 0 to 15. "&" is 0x26 and
        // becomes "%26".
        const auto c = static_cast<unsigned char>(*p);
        if (pick(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += *p;
        }
    }
    return out;
}

// A GET carries its fields in the request line: a line break there would
// add a line to the request, and other control bytes make the address
// invalid, so they travel percent-encoded too.
bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The request gets its own strings, so later SetUrl or AddFormField calls cannot change one that
// is running.
std::string Copy(const TString& text) { return std::string(text.CStr(), size_t(text.Length())); }

}  // namespace

TSimpleHttp::TSimpleHttp(THttpService& service) : mService(service) {}

TSimpleHttp::~TSimpleHttp() { LetGo(); }

TString TSimpleHttp::UrlEncode(const TString& text)
{
    return PercentEncode(text, [](unsigned char c) { return std::strchr(kEncoded, c) != nullptr; });
}

void TSimpleHttp::LetGo()
{
    // The worker may still hold the record; the shared pointer keeps it alive until both sides
    // have let go.
    if (mRequest)
        mRequest->Cancel();
    mRequest.reset();
}

void TSimpleHttp::SetUrl(const TString& url, bool post, const TString& outputFile)
{
    mUrl = url;
    mPost = post;
    mOutputFile = outputFile;
    mFormText = TString();
    mExtraHeaders = TString();
    mFirstField = true;
    LetGo();
}

void TSimpleHttp::AddFormField(const TString& name, const TString& value)
{
    TString encoded = UrlEncode(value);
    if (mPost) {
        if (!mFirstField)
            mFormText += '&';
        mFormText += name;
        mFormText += '=';
        mFormText += encoded;
    } else {
        mUrl += mFirstField ? '?' : '&';
        mUrl += name;
        mUrl += '=';
        // The second pass leaves "%" alone, so nothing is encoded twice: "a&b" with a line feed
        // after it becomes "a%26b%0A".
        mUrl += PercentEncode(encoded, &IsControlByte);
    }
    mFirstField = false;
}

void TSimpleHttp::Start(int flags)
{
    LetGo();
    TSimpleHttpRequest::TSpec spec{Copy(mUrl), Copy(mOutputFile), Copy(mExtraHeaders), Copy(mFormText), mPost, flags};
    // A fresh record for each start: a cancelled worker can only write to the old one.
    mRequest = std::make_shared<TSimpleHttpRequest>(std::move(spec), mService.Limits());
    mService.Launch(mRequest);
}

int TSimpleHttp::GetStatus() { return mRequest ? mRequest->GetStatus() : Failed; }

long TSimpleHttp::GetResponseCode() { return mRequest ? mRequest->GetResponseCode() : 0; }

std::string TSimpleHttp::GetAnswer() const { return mRequest ? mRequest->GetAnswer() : std::string(); }
