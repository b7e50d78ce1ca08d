/*
 * Carries out one HTTP request on a worker thread and publishes its result to the polling owner.
 * Run opens the output file if one is named, picks a file or memory sink, lets the transport fill
 * it from the transfer MakeTransfer describes, and stores the status last. That final store is
 * what allows the owner to read the answer.
 */
#include "core/online/SimpleHttpRequest.h"

#include "core/base/HttpRequest.h"
#include "core/base/Log.h"
#include "core/files/File.h"

namespace {

constexpr int kIgnoreHostNameFlag = 2;
const char kDefaultContentType[] = "Content-Type: application/x-www-form-urlencoded";

class TFileSink : public IHttpAnswerSink {
public:
    explicit TFileSink(TFile& file) : mFile(file) {}
    bool Write(const char* bytes, size_t count) override
    {
        // A short write (a full disk) fails the request instead of leaving a
        // cut file that reads as complete.
        return count <= UINT32_MAX && mFile.Write(bytes, uint32_t(count)) == count;
    }

private:
    TFile& mFile;
};

// Collects the answer in memory up to a limit. A block that would pass it is refused whole, and
// TooLarge lets Run log that cause.
class TMemorySink : public IHttpAnswerSink {
public:
    TMemorySink(std::string& answer, size_t limit) : mAnswer(answer), mLimit(limit) {}
    bool Write(const char* bytes, size_t count) override
    {
        // Written as a subtraction so that the sum cannot overflow; the held size never exceeds
        // the limit. With a limit of 100 and 90 bytes held, 10 more fit and 11 are refused.
        if (count > mLimit - mAnswer.size()) {
            mTooLarge = true;
            return false;
        }
        mAnswer.append(bytes, count);
        return true;
    }
    bool TooLarge() const { return mTooLarge; }

private:
    std::string& mAnswer;
    size_t mLimit;
    bool mTooLarge = false;
};

// The extra headers as separate lines; a text of several lines gives several
// headers, and no line break can reach the request otherwise.
std::vector<std::string> HeaderLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        // Empty pieces are skipped, so the gap between "\r" and "\n" gives no header: "A: 1\r\nB:
        // 2" yields two lines.
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

TSimpleHttpRequest::TSimpleHttpRequest(TSpec spec, const THttpLimits& limits) : mSpec(std::move(spec)), mLimits(limits)
{}

bool TSimpleHttpRequest::IsHttps(const std::string& url) { return url.compare(0, 6, "https:") == 0; }

std::string TSimpleHttpRequest::GetAnswer() const
{
    // Reading the status first keeps the owner away from mAnswer while the worker may still be
    // appending to it.
    return GetStatus() == IHttpRequest::Running ? std::string() : mAnswer;
}

THttpTransfer TSimpleHttpRequest::MakeTransfer() const
{
    THttpTransfer transfer;
    transfer.url = mSpec.url;
    transfer.post = mSpec.post;
    transfer.connectTimeoutMs = mLimits.connectTimeoutMs;
    transfer.stallLimitMs = mLimits.stallLimitMs;
    const bool https = IsHttps(mSpec.url);
    if (mSpec.post) {
        transfer.body = mSpec.body;
        // Extra headers replace the default content type, so a caller who sets them must include
        // one if it is needed.
        transfer.headers = mSpec.extraHeaders.empty() ? std::vector<std::string>{kDefaultContentType}
                                                      : HeaderLines(mSpec.extraHeaders);
    }
    // Statistics requests never carry a cached answer.
    if (mSpec.post || https)
        transfer.headers.push_back("Pragma: no-cache");
    if (https) {
        // A certificate from an unknown authority is always accepted, one
        // for another host name only when asked.
        transfer.verifyAuthority = false;
        // The flag is tested as a bit: flags 2 and 3 turn the host name check off, 0 and 1 keep
        // it.
        transfer.verifyHostName = (mSpec.flags & kIgnoreHostNameFlag) == 0;
    }
    return transfer;
}

void TSimpleHttpRequest::LogConnectionError(int error) const
{
    if (IsHttps(mSpec.url))
        TraceLog("Error creating connection (HTTPS) %d", error);
    else if (mSpec.post)
        TraceLog("Error creating connection (POST) %d", error);
    else
        TraceLog("Error creating connection (InternetOpenUrl) %d", error);
}

void TSimpleHttpRequest::Run(IHttpTransport& transport)
{
    TFile file;
    // Opened before the transfer, so a file that cannot be created ends the request with nothing
    // sent.
    if (!mSpec.outputFile.empty() && !file.Open(TString(mSpec.outputFile.c_str()), kWriteBinary)) {
        mStatus.store(IHttpRequest::OutputFileFailed, std::memory_order_release);
        return;
    }
    TFileSink fileSink(file);
    TMemorySink memorySink(mAnswer, mLimits.maxAnswerBytes);
    // A failed open has already returned, so a closed file here means that no output file was
    // named.
    IHttpAnswerSink& sink = file.IsOpen() ? static_cast<IHttpAnswerSink&>(fileSink) : memorySink;

    const THttpOutcome outcome = transport.Perform(MakeTransfer(), sink, mCancel);
    // The file is complete before anyone can see status 1.
    file.Close();
    // Stored before the status, so an owner who sees a settled status also reads the matching
    // response code.
    mResponseCode.store(outcome.responseCode, std::memory_order_release);
    // A cancelled request logs nothing. Response code 0 is logged as a failed connection.
    if (!outcome.completed && !mCancel.load()) {
        if (outcome.responseCode == 0)
            LogConnectionError(outcome.error);
        else if (memorySink.TooLarge())
            TraceLog("HTTP answer of %s passed %zu bytes; request failed", mSpec.url.c_str(), mLimits.maxAnswerBytes);
    }
    // The release store pairs with the acquire in GetStatus and makes the finished answer visible
    // to the owner.
    mStatus.store(outcome.completed ? IHttpRequest::Done : IHttpRequest::Failed, std::memory_order_release);
}
