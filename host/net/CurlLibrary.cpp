/*
 * Loads libcurl at run time with dlopen and fills the function pointers through which callers then
 * use it. Open hands out an object only when the library, the listed functions and the global
 * set-up are all there. On a failure the half-filled object is destroyed as Open returns, and the
 * destructor undoes just the steps that mHandle and mSetUp record.
 */
#include "host/net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

// The library's name with its interface's version, as the build linked it
// before: the one the headers describe.
constexpr const char* kLibrary = "libcurl.so.4";

template <typename Function> bool Find(void* handle, const char* name, Function& function)
{
    // The cast's type comes from the member passed in, which the header takes from curl's own
    // declaration.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function)
        std::fprintf(stderr, "%s has no %s\n", kLibrary, name);
    return function != nullptr;
}

}  // namespace

std::unique_ptr<TCurlLibrary> TCurlLibrary::Open()
{
    std::unique_ptr<TCurlLibrary> curl(new TCurlLibrary);
    curl->mHandle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!curl->mHandle) {
        std::fprintf(stderr, "HTTP is not available: %s\n", dlerror());
        return nullptr;
    }
    void* handle = curl->mHandle;
    // The chain stops at the first missing name, so one line at most is printed.
    const bool found =
        Find(handle, "curl_global_init", curl->global_init) &&
        Find(handle, "curl_global_cleanup", curl->global_cleanup) && Find(handle, "curl_easy_init", curl->easy_init) &&
        Find(handle, "curl_easy_cleanup", curl->easy_cleanup) && Find(handle, "curl_easy_setopt", curl->easy_setopt) &&
        Find(handle, "curl_easy_getinfo", curl->easy_getinfo) &&
        Find(handle, "curl_slist_append", curl->slist_append) &&
        Find(handle, "curl_slist_free_all", curl->slist_free_all) &&
        Find(handle, "curl_multi_init", curl->multi_init) && Find(handle, "curl_multi_cleanup", curl->multi_cleanup) &&
        Find(handle, "curl_multi_add_handle", curl->multi_add_handle) &&
        Find(handle, "curl_multi_remove_handle", curl->multi_remove_handle) &&
        Find(handle, "curl_multi_perform", curl->multi_perform) && Find(handle, "curl_multi_poll", curl->multi_poll) &&
        Find(handle, "curl_multi_info_read", curl->multi_info_read);
    if (!found)
        return nullptr;
    // Left false on a failure, so the destructor skips global_cleanup but still closes the
    // library.
    curl->mSetUp = curl->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curl->mSetUp) {
        std::fprintf(stderr, "HTTP is not available: %s's set-up failed\n", kLibrary);
        return nullptr;
    }
    return curl;
}

TCurlLibrary::~TCurlLibrary()
{
    // global_cleanup is code inside the library, so it has to run before dlclose.
    if (mSetUp)
        global_cleanup();
    if (mHandle)
        dlclose(mHandle);
}
