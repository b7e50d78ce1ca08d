/*
 * Carries out one HTTP exchange per Perform call with a curl easy handle driven by its own multi
 * handle. The multi interface returns control between steps, which lets RunToEnd watch the cancel
 * flag and the stall limit. Body bytes go through WriteToSink to the caller's sink. Calls share
 * only the opened library, which Library guards with a mutex.
 */
#include "host/net/LinuxHttpTransport.h"

#include "host/net/CurlLibrary.h"

#include <strings.h>

#include <chrono>

namespace {

// The longest sleep between two looks at the cancel flag and the stall limit.
constexpr int kPollMs = 50;

size_t WriteToSink(char* bytes, size_t size, size_t count, void* sink)
{
    // curl fails the transfer when the count returned differs from the one it gave, so a sink's
    // refusal becomes 0.
    const size_t total = size * count;
    return static_cast<IHttpAnswerSink*>(sink)->Write(bytes, total) ? total : 0;
}

bool HasHeader(const std::vector<std::string>& headers, const char* name)
{
    // The colon must follow the name directly: "Content-Type-X: a" does not count as
    // "Content-Type".
    const size_t length = std::char_traits<char>::length(name);
    for (const std::string& header : headers)
        if (header.size() > length && header[length] == ':' && strncasecmp(header.c_str(), name, length) == 0)
            return true;
    return false;
}

// The header list of the request: the given lines and, for a POST, nothing
// of curl's own making (no content type unless given, no "Expect").
curl_slist* HeaderList(const TCurlLibrary& curl, const THttpTransfer& transfer)
{
    curl_slist* list = nullptr;
    for (const std::string& header : transfer.headers)
        list = curl.slist_append(list, header.c_str());
    // A name with nothing after its colon tells curl to leave that header out.
    if (transfer.post) {
        if (!HasHeader(transfer.headers, "Content-Type"))
            list = curl.slist_append(list, "Content-Type:");
        list = curl.slist_append(list, "Expect:");
    }
    return list;
}

// Both directions count, so a long upload is not taken for a stall.
curl_off_t BytesMoved(const TCurlLibrary& curl, CURL* easy)
{
    curl_off_t down = 0, up = 0;
    curl.easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl.easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &up);
    return down + up;
}

// Runs the added handle until it is done, cancelled or stalled.
CURLcode RunToEnd(const TCurlLibrary& curl, CURLM* multi, CURL* easy, const THttpTransfer& transfer,
                  const std::atomic<bool>& cancel)
{
    using Clock = std::chrono::steady_clock;
    // The stall time runs from the start, so it also covers connecting, when no body bytes move.
    // With a limit of 30000 the exchange ends once the sum has stayed the same for 30 seconds.
    auto lastMove = Clock::now();
    curl_off_t moved = 0;
    for (;;) {
        int running = 0;
        if (curl.multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        // Zero means finished, well or badly; the result is in the message read below. As this is
        // asked before the cancel flag, an exchange that has just finished keeps its own result.
        if (running == 0)
            break;
        if (cancel.load())
            return CURLE_ABORTED_BY_CALLBACK;
        const curl_off_t now = BytesMoved(curl, easy);
        if (now != moved) {
            moved = now;
            lastMove = Clock::now();
        } else if (Clock::now() - lastMove >= std::chrono::milliseconds(transfer.stallLimitMs)) {
            return CURLE_OPERATION_TIMEDOUT;
        }
        // Wakes early when a socket is ready, so the time-out does not slow the transfer.
        curl.multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl.multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            return message->data.result;
    return CURLE_FAILED_INIT;
}

}  // namespace

TLinuxHttpTransport::TLinuxHttpTransport() = default;

TLinuxHttpTransport::~TLinuxHttpTransport() = default;

const TCurlLibrary* TLinuxHttpTransport::Library()
{
    // Held while the library opens, so exchanges that start together wait for the one attempt.
    std::lock_guard<std::mutex> lock(mOpening);
    if (!mOpened) {
        // Set whatever the outcome: a failed opening is not tried again, and later exchanges fail
        // at once.
        mOpened = true;
        mCurl = TCurlLibrary::Open();
    }
    return mCurl.get();
}

THttpOutcome TLinuxHttpTransport::Perform(const THttpTransfer& transfer, IHttpAnswerSink& sink,
                                          const std::atomic<bool>& cancel)
{
    THttpOutcome outcome;
    // Stands for every way out before the exchange has run.
    outcome.error = CURLE_FAILED_INIT;
    const TCurlLibrary* library = Library();
    if (!library)
        return outcome;
    const TCurlLibrary& curl = *library;
    CURL* easy = curl.easy_init();
    CURLM* multi = curl.multi_init();
    curl_slist* headers = HeaderList(curl, transfer);
    if (easy && multi) {
        curl.easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
        curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(easy, CURLOPT_USERAGENT, "qzlib");
        // Keeps curl from using signals, which exchanges on several threads need.
        curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(transfer.connectTimeoutMs));
        curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToSink);
        curl.easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, transfer.verifyAuthority ? 1L : 0L);
        // curl's value for checking the host name is 2.
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, transfer.verifyHostName ? 2L : 0L);
        if (transfer.post) {
            curl.easy_setopt(easy, CURLOPT_POST, 1L);
            // curl keeps this pointer without copying, so the body must live until the exchange
            // ends. The size is given apart, so zero bytes in the body are sent too.
            curl.easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
            curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.body.size()));
        } else {
            curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (curl.multi_add_handle(multi, easy) == CURLM_OK) {
            const CURLcode result = RunToEnd(curl, multi, easy, transfer, cancel);
            // Asked while the easy handle still exists, and after failures too: an answer that
            // broke off still reports its status.
            curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
            outcome.completed = result == CURLE_OK;
            outcome.error = result;
            curl.multi_remove_handle(multi, easy);
        }
    }
    // Freed only now, because the easy handle refers to the list during the exchange.
    curl.slist_free_all(headers);
    if (multi)
        curl.multi_cleanup(multi);
    if (easy)
        curl.easy_cleanup(easy);
    return outcome;
}
