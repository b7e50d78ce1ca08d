#pragma once
// libcurl, opened when the first exchange needs it rather than as the
// program starts: most runs post nothing before the player has long been
// playing, and the library with what it brings (TLS, Kerberos, LDAP and
// more) would cost every start the loading of some thirty libraries.

#include <curl/curl.h>

#include <memory>

struct TCurlLibrary {
    // Opens the library and sets it up (its global set-up); null, with a
    // line on stderr, when it or one of its functions is not found or the
    // set-up fails.
    static std::unique_ptr<TCurlLibrary> Open();
    // The global clean-up, then the library let go: after the last
    // exchange has returned.
    ~TCurlLibrary();
    TCurlLibrary(const TCurlLibrary&) = delete;
    TCurlLibrary& operator=(const TCurlLibrary&) = delete;

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;

private:
    TCurlLibrary() = default;

    void* mHandle = nullptr;
    bool mSetUp = false;
};
