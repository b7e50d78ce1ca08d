#include "core/files/ScriptFileSource.h"

#include <cerrno>
#include <cstdint>

#include "core/files/File.h"
#include "lua/lfilesource.h"

namespace {

class TScriptFile : public luaL_File {
public:
    explicit TScriptFile(std::unique_ptr<TFile> file) : mFile(std::move(file)) {}

    size_t read(char* buf, size_t n) override
    {
        const auto count = static_cast<uint32_t>(n < UINT32_MAX ? n : UINT32_MAX);
        const uint32_t got = mFile->Read(buf, count);
        // Nothing delivered before the end of the file is a read error.
        if (got == 0 && count > 0 && !mFile->IsEof())
            mFailed = true;
        return got;
    }

    bool failed() const override { return mFailed; }

private:
    std::unique_ptr<TFile> mFile;
    bool mFailed = false;
};

class TScriptFileSource : public luaL_FileSource {
public:
    std::unique_ptr<luaL_File> open(const char* name, bool text) override
    {
        auto file = std::make_unique<TFile>();
        errno = 0;
        if (!file->Open(name, text ? kReadText : kReadBinary)) {
            // A name the file layer does not know fails without a system
            // call, so nothing has said why.
            if (errno == 0)
                errno = ENOENT;
            return nullptr;
        }
        return std::make_unique<TScriptFile>(std::move(file));
    }
};

TScriptFileSource gSource;

}  // namespace

void InstallScriptFileSource() { luaL_setfilesource(&gSource); }

void RemoveScriptFileSource()
{
    if (&luaL_getfilesource() == &gSource)
        luaL_setfilesource(nullptr);
}
